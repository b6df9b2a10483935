/*
 * Decides which files of a program folder a backup holds and a restore may write, and lists those
 * present. It also prepares the practice log: the coach's copy into a temporary, a check, then a
 * read as bytes. Archive bytes are checked the same way through a TemporaryFile.
 */
#include "backup/data_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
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
    return records::IsCommitFileName(relative) || IsSettingsFile(relative) ||
           relative == kPracticeLogPath;
}

QStringList ProgramDataFiles(const QString& root) {
    // Made absolute so relative paths come out from the folder itself, however root was written.
    const QDir dir(QFileInfo(root).absoluteFilePath());
    QStringList files;
    auto take = [&](const QString& path) {
        const QFileInfo info(path);
        if (info.isSymLink() || !info.isFile()) return;
        const QString relative = dir.relativeFilePath(path);
        if (IsProgramDataFile(relative)) files << relative;
    };
    // Only the top level and each record folder one level down are scanned; hidden files are
    // included as well.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) take(dir.filePath(name));
    for (const QString& folder : records::RecordFolderNames()) {
        const QDir sub(dir.filePath(folder));
        const QFileInfo info(sub.path());
        // A linked record folder is skipped rather than followed.
        if (info.isSymLink() || !info.isDir()) continue;
        for (const QString& name : sub.entryList(QDir::Files | QDir::Hidden)) {
            take(sub.filePath(name));
        }
    }
    files.sort();
    files.removeDuplicates();
    return files;
}

TemporaryFile::TemporaryFile(const QByteArray& bytes) {
    if (!dir_.isValid()) return;
    path_ = dir_.filePath(kPracticeLogPath);
    QFile f(path_);
    // Ok only when every byte was written and flushed; the file is named like the practice log.
    ok_ = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

bool ReadPracticeLog(const QString& path, QByteArray& bytes, QString* error) {
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(kPracticeLogPath);
    if (!scratch.isValid()) {
        if (error) *error = QStringLiteral("no temporary folder for its copy");
        return false;
    }
    if (!coach::CopyPracticeLog(path, copy, error)) return false;
    // The copy, not the live file, is checked and then read.
    if (const coach::LogFileCheck check = coach::CheckPracticeLogFile(copy);
        !check.Problem.isEmpty()) {
        if (error) *error = check.Problem;
        return false;
    }
    QFile f(copy);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    bytes = f.readAll();
    return true;
}

coach::LogFileCheck CheckPracticeLogBytes(const QByteArray& bytes) {
    const TemporaryFile copy(bytes);
    // Returns 0 runs with the problem when no copy could be written.
    if (!copy.Ok()) return {QStringLiteral("no temporary copy could be written"), 0};
    return coach::CheckPracticeLogFile(copy.Path());
}

}  // namespace backup
