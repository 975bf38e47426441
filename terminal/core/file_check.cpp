/*
 * Brings the install folder's files into place: IlkKurulum, with a scratch file already present
 * made a failure, checks the settings file, then makeValueFile adds the interval and range files
 * where they are missing, each followed by a scratch file of its own, and the loop deletes
 * whichever scratch files exist.
 */
#include "terminal/core/file_check.h"
#include "terminal/core/value_files.h"

namespace {

// Creates a value file when it is missing, then its scratch file, then writes its line.
void makeValueFile(const QString& folder, const QString& name, const QString& scratchName,
                   const QString& line, HeldFile& held) {
    const QString path = installFilePath(folder, name);
    // An existing value file is kept as it is, and no scratch file is made for it.
    if (FileSystem::fileExists(path))
        return;
    held = FileSystem::createTextFile(path, SettingsFileSharing);
    held = FileSystem::createTextFile(installFilePath(folder, scratchName));
    FileSystem::writeLines(path, {line}, SettingsFileSharing);
}

} // namespace

void checkSettingsFiles(const IlkKurulumContext& context, SunucuVeriTabaniBilgileri& record,
                        const QString& rangeText) {
    IlkKurulumContext setup = context;
    setup.existingScratch = ExistingScratchFile::Fail;
    HeldFile held = IlkKurulum(setup, record);

    const QString& folder = context.installFolder;
    makeValueFile(folder, IntervalFileName, IntervalScratchName, DefaultInterval, held);
    makeValueFile(folder, RangeFileName, RangeScratchName, rangeText, held);

    for (const QString& name : {ScratchFileName, IntervalScratchName, RangeScratchName}) {
        const QString path = installFilePath(folder, name);
        if (FileSystem::fileExists(path))
            FileSystem::deleteFile(path);
    }
}
