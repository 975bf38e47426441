#pragma once

#include "common/sunucu_veritabani_bilgileri.h"

#include <QByteArray>
#include <QString>

// What the settings writer takes on its standard input: UTF-8 text, one value a line,
// each line ended by LF (the last one's LF may be left out). A value that its file would
// split (one with a CR, where the file's line rules end a line at a CR) is refused, so
// that what is written reads back as given. Every refusal throws Failure 5 with the
// reason in Turkish; nothing is to be written then.

// The four lines of the settings file: server, database, user code, password. Refuses
// input of other than four lines and a CR in the first three; the password may hold
// anything, since it is written protected.
SunucuVeriTabaniBilgileri serverSettingsFromInput(const QByteArray& input);

// The terminal's range text and interval.
struct TerminalValues {
    QString range;
    QString interval;
};

// The two lines: the range text, then the interval. Refuses input of other than two
// lines, a CR in the range, and an interval that is not a whole number from 1 to 999
// written in digits alone, without a leading zero.
TerminalValues terminalValuesFromInput(const QByteArray& input);
