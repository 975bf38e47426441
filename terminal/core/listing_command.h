#pragma once

#include <QString>

// The scratch file's name, relative to the shell's current directory.
inline const QString ScratchListingName = QStringLiteral("tmp.txt");

// Quotes a text for /bin/sh so that it stays one word, taken literally.
QString shellQuoted(const QString& text);

// The command line that runs the listing program into the scratch file: the quoted
// program, " >" and the scratch name, with no blank after ">".
QString listingCommandLine(const QString& listingProgram, const QString& scratchName);
