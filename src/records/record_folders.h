#pragma once

#include <QString>
#include <QStringList>

namespace records {

// The record folders below the program folder, in the order they are created at start-up.
const QStringList& RecordFolderNames();

// Creates each record folder below `programFolder` that does not exist yet, in order.
// Returns false when a folder could not be created; `problem` then names the first such folder
// with the system's reason.
bool CreateRecordFolders(const QString& programFolder, QString* problem = nullptr);

}  // namespace records
