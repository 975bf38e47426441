#pragma once

#include "common/sunucu_veritabani_bilgileri.h"
#include "platform/file_system.h"

#include <QString>

class Dialogs;
class MachineProtection;
struct InstallSettings;

inline const QString IlkKurulumTitle = QStringLiteral("İlk kurulum İşlemleri !!!");
inline const QString ScratchFileName = QStringLiteral("onemsiz");

// What to do when the scratch file "onemsiz" is already in the folder.
enum class ExistingScratchFile {
    Keep, // leave it and go on to the prompts
    Fail, // fail with 58 before any prompt
};

struct IlkKurulumContext {
    QString installFolder;
    Dialogs& dialogs;
    const InstallSettings& installation;
    const MachineProtection& protection;
    ExistingScratchFile existingScratch = ExistingScratchFile::Keep;
};

// First-run setup: when the settings file is missing, creates it and the scratch file,
// asks the four values and writes them; when the file exists, does nothing at all.
// Returns the scratch file still held (closed and empty when nothing was created),
// so a caller may keep it held. File-layer failures reach the caller; what was done
// before them stays.
HeldFile IlkKurulum(const IlkKurulumContext& context, SunucuVeriTabaniBilgileri& record);
