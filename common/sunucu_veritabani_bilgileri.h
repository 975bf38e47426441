#pragma once

#include <QString>

// The four connection settings of a program, kept exactly as typed or read.
struct SunucuVeriTabaniBilgileri {
    QString BaglantiServer;
    QString BaglantiVeritabani;
    QString BaglantiKullanicikodu;
    QString BaglantiSifre;

    bool operator==(const SunucuVeriTabaniBilgileri&) const = default;
};
