/*
 * Builds an OLE DB connection string for SQL Server from the four settings, password first and
 * server last, with no quoting or escaping.
 */
#include "common/baglanti_cumlesi.h"

QString BaglantiCumlesi(const SunucuVeriTabaniBilgileri& settings) {
    return QStringLiteral("Provider=SQLOLEDB.1;Password=") + settings.BaglantiSifre +
           QStringLiteral(";Persist Security Info=true;User ID=") + settings.BaglantiKullanicikodu +
           QStringLiteral(";Initial Catalog=") + settings.BaglantiVeritabani +
           QStringLiteral(";Data Source=") + settings.BaglantiServer;
}
