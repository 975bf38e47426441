#pragma once

#include "tests/support/temp_install_folder.h"

#include <QByteArray>
#include <QString>

#include <ostream>

// How another account plants a name in the install folder.
enum class LinkKind {
    Symbolic, // a symbolic link to a file outside the folder
    Dangling, // a symbolic link to a name outside the folder where nothing is
    Hard,     // a second name of a file outside the folder
};

void PrintTo(LinkKind kind, std::ostream* out);

// A file outside the install folder, with its own content and mode, and a link to it
// planted under a name in the folder. Fails the test when it cannot be planted.
class PlantedLink {
  public:
    static inline const QByteArray OutsideContent = "başka birinin dosyası\n";

    PlantedLink(const TempInstallFolder& folder, const QString& name, LinkKind kind);

    // The outside file as planted: content and mode, or still nothing for a dangling link.
    bool targetUnchanged() const;
    // The name now holds a regular file, not a link, of one name; its content in content.
    bool nameIsFileOfItsOwn(QByteArray* content = nullptr) const;

  private:
    TempInstallFolder m_outside;
    QString m_target;
    QString m_name;
    LinkKind m_kind;
};
