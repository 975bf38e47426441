#pragma once

#include "common/settings_file.h"

#include <QString>

#include <optional>

inline const QString IntervalFileName = QStringLiteral("BaglantiZamani.txt");
inline const QString RangeFileName = QStringLiteral("IPAraligi.txt");

// What a one-value file gives its box: its last line (by the settings file's line
// rules, nothing trimmed), or nothing when the file has no line. Fails as
// FileSystem::readLines does.
std::optional<QString> readLastLine(const QString& path);

// Replaces a one-value file's content with the value as its one line, shared with the
// group as the settings file is. Fails as FileSystem::writeLines does.
void writeValueFile(const QString& path, const QString& value);
