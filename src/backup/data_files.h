#pragma once

// Which files of the program folder belong to the program's records and settings: what a backup
// holds and what a restore may write. Paths are relative to the program folder, with '/'.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "coach/practice_log.h"
#include "records/record_folders.h"

namespace backup {

// The automatic backups made before a restore, below the program folder.
inline const QString kBackupsFolderName = QStringLiteral("Backups");
// The backups merged into this folder (one line each), beside the settings file.
using records::kMergeLedgerFileName;
inline const QString kBackupSuffix = QStringLiteral(".hkbackup");
// The practice log, in the program folder and in an archive.
inline const QString kPracticeLogPath = QString::fromLatin1(coach::kPracticeLogFileName);

// True for the relative path of a record file (rank tables, run files, history), a settings file,
// the merge ledger or the practice log; false for everything else (the lock, "Temp.txt",
// backups, temporaries, the journal, stray files, any path with "..", a leading '/', a backslash
// or an empty part).
bool IsProgramDataFile(const QString& relative);
// True for the settings files ("ComHK.hkz", "Race.ini", "Display.ini"): a restore replaces them
// one by one after the records' commit, since a commit journal never names them.
bool IsSettingsFile(const QString& relative);

// The program's files present below `root` (regular files only, links left out), sorted.
QStringList ProgramDataFiles(const QString& root);

// The practice log at `path` as the bytes of one consistent state (SQLite's backup API into a
// temporary file, never the live file's bytes), checked as a restore checks it. False with
// `error` when it cannot be copied or the copy is no usable log.
bool ReadPracticeLog(const QString& path, QByteArray& bytes, QString* error);

// Bytes written to a file in a temporary folder of its own, removed with it.
class TemporaryFile {
 public:
    explicit TemporaryFile(const QByteArray& bytes);
    bool Ok() const { return ok_; }
    const QString& Path() const { return path_; }

 private:
    QTemporaryDir dir_;
    QString path_;
    bool ok_ = false;
};

// A practice log's bytes checked on a temporary copy (coach::CheckPracticeLogFile).
coach::LogFileCheck CheckPracticeLogBytes(const QByteArray& bytes);

}  // namespace backup
