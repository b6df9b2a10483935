#pragma once

// Restoring a verified backup into a program folder: Replace (the folder's records and settings
// become the archive's) or Merge (backup/merge.h). Either way the current files are first backed
// up into "Backups/" (the newest kBackupsKept kept), then every file that changes is replaced as
// one commit through the record store's journal (platform::FileStore::Commit), so a crash leaves
// the old files or the new ones, never a mix. A merge is remembered by the backup's id in the
// merge ledger, and the same backup is not merged twice.

#include <QDateTime>
#include <QString>
#include <functional>

#include "backup/archive.h"
#include "platform/file_store.h"

namespace backup {

inline constexpr int kBackupsKept = 10;

enum class RestoreMode { Replace, Merge };

struct RestoreOptions {
    QDateTime Now = QDateTime::currentDateTime();  // names the automatic backup, dates a merge
    std::function<bool(qint64 done, qint64 total)> Progress;  // of the automatic backup
};

struct RestoreResult {
    bool ok = false;
    QString error;            // why nothing changed (or, after the commit, what failed)
    QString AutomaticBackup;  // the backup of the files as they were
    int ChangedFiles = 0;
    int AddedRuns = 0;  // Merge: the runs of the archive's practice log the folder's log lacked
};

// The program's record and settings files below `root` by relative path (not the practice log,
// which a restore handles by itself).
FileContents ReadProgramFiles(const QString& root);

// When `id` was merged into the folder `root` (its ledger line's date and time), or empty.
QString MergedOn(const QString& root, const QString& id);

// Restores the verified `archive` into `root`. The record folders are opened first (a save a
// crash left behind is finished). Refused without a change: a merge of a backup already merged,
// a merge of a backup whose practice log holds runs and none this folder's log lacks (a backup
// of this folder), an automatic backup that cannot be written, a commit that cannot be made.
// The practice log ("Practice.sqlite"; no connection to it may be open):
// - Replace: after the records' commit and the settings files, the archive's log replaces the
//   folder's (its write-ahead log merged into it and removed first), or the folder's log goes
//   when the archive has none;
// - Merge: before the records' commit, the archive's runs the folder's log lacks are added by
//   run key in one transaction (idempotent: a merge repeated after a failure adds nothing twice).
// Every file is written through `files` (platform::DiskFiles() for the real disk).
RestoreResult Restore(const QString& root, const ReadResult& archive, RestoreMode mode,
                      platform::FileStore& files, const RestoreOptions& options = {});

// The automatic backup of `root` into its "Backups/" folder, named after `now`; the oldest
// beyond kBackupsKept are removed.
CreateResult BackUpBeforeRestore(const QString& root, const QDateTime& now,
                                 const std::function<bool(qint64, qint64)>& progress = {});

}  // namespace backup
