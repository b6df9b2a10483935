#include "backup/data_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include "records/record_folders.h"
#include "settings/race_settings.h"
#include "settings/settings_file.h"

namespace backup {

namespace {

// Record files by folder; a mode folder's letter must match its folder's (TimeR.log in Rome).
const QRegularExpression& RecordFilePattern() {
    static const QRegularExpression pattern(QStringLiteral(
        "^(?:(?<mode>Rome|Kana|Engl)/(?:Time(?<letter>[RKE])|Chapt[TJ](?:[0-9]|1[01]))\\.log"
        "|(?:(?:Rome|Kana|Engl)/Last|Replay[RKE])/(?:[0-9]|1[01])-(?:T|[0-9]|[1-9][0-9])\\.log"
        "|(?:Rome|Kana|Engl)/Past/(?:Sogo| 1[0-9]{4,8})\\.log)$"));
    return pattern;
}

bool RootFile(const QString& name) {
    return name == settings::kSettingsFileName || name == settings::kRaceSettingsFileName ||
           name == kMergeLedgerFileName;
}

}  // namespace

bool IsProgramDataFile(const QString& relative) {
    if (RootFile(relative)) return true;
    const QRegularExpressionMatch m = RecordFilePattern().match(relative);
    if (!m.hasMatch()) return false;
    const QString letter = m.captured(QStringLiteral("letter"));
    if (letter.isEmpty()) return true;
    return m.captured(QStringLiteral("mode")).startsWith(letter);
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
