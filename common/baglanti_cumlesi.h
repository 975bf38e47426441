#pragma once

#include "common/sunucu_veritabani_bilgileri.h"

#include <QString>

// The connection string both programs build from the settings, values put in as they stand.
QString BaglantiCumlesi(const SunucuVeriTabaniBilgileri& settings);
