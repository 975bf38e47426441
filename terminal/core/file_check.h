#pragma once

#include "common/ilk_kurulum.h"

inline const QString IntervalScratchName = QStringLiteral("onemsiz2");
inline const QString RangeScratchName = QStringLiteral("onemsiz3");
inline const QString DefaultInterval = QStringLiteral("2");

// Makes sure the settings file (through IlkKurulum, which here fails on an old
// "onemsiz"), the interval file ("2") and the range file (rangeText) exist, then
// deletes the scratch files. The file it created last stays held until it creates the
// next one or returns, so deleting that one fails with 70. The first failure ends the
// check and reaches the caller, the held file closed; what was done before it stays.
void checkSettingsFiles(const IlkKurulumContext& context, SunucuVeriTabaniBilgileri& record,
                        const QString& rangeText);
