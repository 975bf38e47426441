#include "common/baglanti_cumlesi.h"

QString BaglantiCumlesi(const SunucuVeriTabaniBilgileri&) { return {}; }
