#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The network listing as the terminal reads it from its scratch file.

// The scratch file's name, relative to the shell's current directory.
inline const QString ScratchListingName = QStringLiteral("tmp.txt");

// The log's first line, written once the listing has run.
inline const QString ListingLogHeader = QStringLiteral(" ipconfig /all \r\n");

// Shown when a second address line is accepted.
inline const QString SeveralAddressesMessage = QStringLiteral(
    "PC Birden fazla IP kullanıyor !! \r\nip    araliğini giriniz !!( örnek: 172.16. )");

// The lines of the scratch file: each ends at a LF, which is not part of it (a CR before
// it stays); a last line without a LF is read; empty content gives no line. Decoded as
// UTF-8, an invalid byte becoming a replacement character. Never fails.
QStringList splitListingLines(const QByteArray& content);

// The value on a labelled (trimmed) line: from the 36th character on, blanks removed at
// both ends, then without its last character. Characters are Unicode code points.
// Fails with 5 when nothing is left before that last character is dropped.
QString cutValue(const QString& line);

// The log line of a value taken: the line's first 36 characters, "*", the value, "*", CR LF.
QString markedLogLine(const QString& line, const QString& value);

// What the listing gave so far.
struct ListingFindings {
    QString name;    // the last host name cut
    QString address; // the one address in range
    QString log;     // every log line appended since the listing ran
};

enum class ListingStep {
    Next,             // go on with the next line
    SeveralAddresses, // a second address line in range: stop; the address is the first
};

// Handles one line of the listing (without its line end) against the range text (empty
// means any address). On an empty value the finding being cut is left empty, the line
// is not logged, and the failure of cutValue reaches the caller.
ListingStep readListingLine(const QString& rawLine, const QString& range,
                            ListingFindings& findings);
