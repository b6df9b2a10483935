#pragma once

#include <QString>
#include <QStringList>

namespace records {

// The record folders below the program folder, in the order they are created at start-up.
const QStringList& RecordFolderNames();

// Creates each record folder below `programFolder` that does not exist yet, in order.
// Returns false when a folder could not be created.
bool CreateRecordFolders(const QString& programFolder);

}  // namespace records
