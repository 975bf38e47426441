#pragma once

#include "common/data_environment.h"
#include "common/sunucu_veritabani_bilgileri.h"

#include <QString>

// The registration's database step: on environment.Cnn1, opened from BaglantiCumlesi of
// the settings alone, deletes the rows of HAREKET whose PCIP is the address or whose
// PCISIM is the name, inserts one row (address, name), both trimmed of blanks, and
// closes. The two statements are one unit that takes effect whole or not at all, so a
// refused insert leaves HAREKET as it was instead of leaving the PC without a row; on SQL
// Server the unit is one round trip under the statement time-out. Fails with the
// connection's Failure; Cnn1 is closed on every return.
void registerPc(DataEnvironment1& environment, const SunucuVeriTabaniBilgileri& settings,
                const QString& address, const QString& name);
