#pragma once

#include <QString>
#include <QStringList>

namespace records {

// The record folders below the program folder, in the order they are created at start-up.
const QStringList& RecordFolderNames();

// Opens the record store below `programFolder` for use, as start-up does: creates each record
// folder that does not exist yet, in order, then finishes or discards a save a crash left
// behind and removes stray temporaries (platform::RecoverCommit). Returns false when a folder
// could not be created; `problem` then names the first such folder with the system's reason.
bool CreateRecordFolders(const QString& programFolder, QString* problem = nullptr);

}  // namespace records
