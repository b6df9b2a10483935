#pragma once

// Which files of the program folder belong to the program's records and settings: what a backup
// holds and what a restore may write. Paths are relative to the program folder, with '/'.

#include <QString>
#include <QStringList>

#include "records/record_folders.h"

namespace backup {

// The automatic backups made before a restore, below the program folder.
inline const QString kBackupsFolderName = QStringLiteral("Backups");
// The backups merged into this folder (one line each), beside the settings file.
using records::kMergeLedgerFileName;
inline const QString kBackupSuffix = QStringLiteral(".hkbackup");

// True for the relative path of a record file (rank tables, run files, history), a settings file
// or the merge ledger; false for everything else (the lock, "Temp.txt", backups, temporaries,
// the journal, stray files, any path with "..", a leading '/', a backslash or an empty part).
bool IsProgramDataFile(const QString& relative);
// True for the settings files ("ComHK.hkz", "Race.ini", "Display.ini"): a restore replaces them
// one by one after the records' commit, since a commit journal never names them.
bool IsSettingsFile(const QString& relative);

// The program's files present below `root` (regular files only, links left out), sorted.
QStringList ProgramDataFiles(const QString& root);

}  // namespace backup
