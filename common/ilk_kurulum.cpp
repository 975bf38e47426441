/*
 * First-run setup. When the settings file is absent, it creates that file and the scratch file,
 * prompts for server, database, user code and password, writes them, and hands the scratch file
 * back held. The default password is worked out before any file is made, and the context decides
 * whether an existing scratch file is kept or is a failure.
 */
#include "common/ilk_kurulum.h"
#include "common/settings_file.h"
#include "platform/dialogs.h"
#include "platform/failure.h"
#include "platform/install_settings.h"

namespace {

HeldFile createScratchFile(const IlkKurulumContext& context) {
    try {
        return FileSystem::createTextFile(installFilePath(context.installFolder, ScratchFileName));
    } catch (const Failure& failure) {
        // The scratch file plays no part in the setup; an old one may stay.
        if (failure.number() == Failure::FileAlreadyExists &&
            context.existingScratch == ExistingScratchFile::Keep)
            return {};
        // Any other failure, or an existing file under Fail, reaches the caller with the settings
        // file already created.
        throw;
    }
}

} // namespace

HeldFile IlkKurulum(const IlkKurulumContext& context, SunucuVeriTabaniBilgileri& record) {
    const QString path = settingsFilePath(context.installFolder);
    // The file exists: no prompt is shown, the record is left untouched, and an empty HeldFile
    // comes back.
    if (FileSystem::fileExists(path))
        return {};
    // Before anything is created: a default password this machine cannot read stops the
    // setup with nothing half-written.
    const QString defaultPassword = context.installation.defaultPassword(context.protection);

    // Created empty and closed at once, and only filled by writeSettingsFile after the four
    // prompts.
    FileSystem::createTextFile(path, SettingsFileSharing).close();
    HeldFile scratch = createScratchFile(context);

    Dialogs& dialogs = context.dialogs;
    record.BaglantiServer = dialogs.inputBox(QStringLiteral("Sunucu IP veya ismi :"),
                                             IlkKurulumTitle, QStringLiteral("LOCALHOST"), false);
    record.BaglantiVeritabani = dialogs.inputBox(
        QStringLiteral("Veri Tabanı ismi :"), IlkKurulumTitle, QStringLiteral("LumivarDB"), false);
    record.BaglantiKullanicikodu =
        dialogs.inputBox(QStringLiteral("VeriTabanı Bağlantı Kullanıcıkodu :"), IlkKurulumTitle,
                         context.installation.defaultUserCode, false);
    record.BaglantiSifre = dialogs.inputBox(QStringLiteral("VeriTabanı Bağlantı Şifresi :"),
                                            IlkKurulumTitle, defaultPassword, true);

    // The record is written with the context's protection, after all four values are asked.
    writeSettingsFile(path, record, context.protection);
    return scratch;
}
