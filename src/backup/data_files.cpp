#include "backup/data_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "records/record_folders.h"
#include "settings/display_options.h"
#include "settings/race_settings.h"
#include "settings/settings_file.h"

namespace backup {

bool IsSettingsFile(const QString& relative) {
    return relative == settings::kSettingsFileName || relative == settings::kRaceSettingsFileName ||
           relative == settings::kDisplayOptionsFileName;
}

bool IsProgramDataFile(const QString& relative) {
    return records::IsCommitFileName(relative) || IsSettingsFile(relative);
}

QStringList ProgramDataFiles(const QString& root) {
    const QDir dir(QFileInfo(root).absoluteFilePath());
    QStringList files;
    auto take = [&](const QString& path) {
        const QFileInfo info(path);
        if (info.isSymLink() || !info.isFile()) return;
        const QString relative = dir.relativeFilePath(path);
        if (IsProgramDataFile(relative)) files << relative;
    };
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) take(dir.filePath(name));
    for (const QString& folder : records::RecordFolderNames()) {
        const QDir sub(dir.filePath(folder));
        const QFileInfo info(sub.path());
        if (info.isSymLink() || !info.isDir()) continue;
        for (const QString& name : sub.entryList(QDir::Files | QDir::Hidden)) {
            take(sub.filePath(name));
        }
    }
    files.sort();
    files.removeDuplicates();
    return files;
}

}  // namespace backup
