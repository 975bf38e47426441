#pragma once

#include <QString>

// True when text is an IPv4 address in dotted-decimal form: four decimal numbers from
// 0 to 255, each of one to three digits, joined by single dots, nothing before or after.
bool isDottedDecimalIpv4(const QString& text);

// The web address of a PC's address: "http://" followed by the address as given.
QString webAddress(const QString& address);
