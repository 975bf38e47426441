/*
 * Plants a link of the chosen kind under a name in the install folder, aimed at a file in a
 * separate temporary folder with known content and mode. Afterwards it checks whether that outside
 * file is untouched and whether the name now holds a file of its own.
 */
#include "tests/support/planted_link.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A mode no program here gives a file of its own.
constexpr mode_t OutsideMode = 0604;

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

} // namespace

void PrintTo(LinkKind kind, std::ostream* out) {
    switch (kind) {
    case LinkKind::Symbolic:
        *out << "Symbolic";
        break;
    case LinkKind::Dangling:
        *out << "Dangling";
        break;
    case LinkKind::Hard:
        *out << "Hard";
        break;
    }
}

PlantedLink::PlantedLink(const TempInstallFolder& folder, const QString& name, LinkKind kind)
    : m_target(m_outside.file(QStringLiteral("hedef"))), m_name(folder.file(name)), m_kind(kind) {
    // link and symlink fail on an existing name, so whatever is there is removed first.
    QFile::remove(m_name);
    if (kind != LinkKind::Dangling) {
        m_outside.writeBytes(QStringLiteral("hedef"), OutsideContent);
        EXPECT_EQ(::chmod(native(m_target).constData(), OutsideMode), 0);
    }
    const int linked = kind == LinkKind::Hard
                           ? ::link(native(m_target).constData(), native(m_name).constData())
                           : ::symlink(native(m_target).constData(), native(m_name).constData());
    EXPECT_EQ(linked, 0) << "cannot plant " << name.toStdString();
}

bool PlantedLink::targetUnchanged() const {
    struct stat st {};
    if (m_kind == LinkKind::Dangling)
        return ::lstat(native(m_target).constData(), &st) != 0;
    QFile target(m_target);
    // Masking with 07777 compares permission and special bits exactly, so any chmod of the target
    // counts as a change.
    return ::lstat(native(m_target).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           (st.st_mode & 07777) == OutsideMode && target.open(QIODevice::ReadOnly) &&
           target.readAll() == OutsideContent;
}

bool PlantedLink::nameIsFileOfItsOwn(QByteArray* content) const {
    struct stat st {};
    // lstat does not follow a link, and a link count of 1 rules out a name still shared with the
    // outside file.
    if (::lstat(native(m_name).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1)
        return false;
    QFile file(m_name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (content)
        *content = file.readAll();
    return true;
}
