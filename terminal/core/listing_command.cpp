/*
 * Builds the listing's shell line: the program in single quotes, each ' inside written as '\'', so
 * a'b gives 'a'\''b'.
 */
#include "terminal/core/listing_command.h"

QString shellQuoted(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString listingCommandLine(const QString& listingProgram, const QString& scratchName) {
    return shellQuoted(listingProgram) + QStringLiteral(" >") + scratchName;
}
