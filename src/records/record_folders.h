#pragma once

#include <QString>
#include <QStringList>

#include "platform/file_store.h"

namespace records {

// The record folders below the program folder, in the order they are created at start-up.
const QStringList& RecordFolderNames();

// Whether `relative` (a path relative to the program folder, "/" separators) names a record file
// a save writes: a rank file, a best-run or last-run file, the history totals or a day file of
// one mode, under its own name in its own folder. The only names a commit journal may hold.
bool IsRecordFileName(const QString& relative);

// The list of backups merged into the program folder (src/backup/), beside the settings file.
inline const QString kMergeLedgerFileName = QStringLiteral("MergedBackups.txt");

// Whether a commit journal may name `relative`: a record file, or the merge ledger that a merge
// of a backup commits together with them. What recovery follows; the settings files never.
bool IsCommitFileName(const QString& relative);

// Opens the record store below `programFolder` for use, as start-up does: creates each record
// folder that does not exist yet, in order, then finishes or rolls back a save left behind and
// removes stray temporaries (platform::FileStore::RecoverCommit). Returns false when a folder
// could not be created; `problem` then names the first such folder with the system's reason.
// `recovery` receives what the user must be told about a save left behind (a file that cannot be
// replaced and why, a damaged journal).
bool CreateRecordFolders(const QString& programFolder, QString* problem = nullptr,
                         QStringList* recovery = nullptr);

// Finishes or rolls back a save left behind below `programFolder` through `files`.
platform::RecoveryResult RecoverRecords(const QString& programFolder, platform::FileStore& files);

}  // namespace records
