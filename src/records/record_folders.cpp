#include "records/record_folders.h"

#include <QDir>

namespace records {

const QStringList& RecordFolderNames() {
    static const QStringList names = {
        QStringLiteral("Rome"),      QStringLiteral("Kana"),      QStringLiteral("Engl"),
        QStringLiteral("ReplayR"),   QStringLiteral("ReplayK"),   QStringLiteral("ReplayE"),
        QStringLiteral("Rome/Last"), QStringLiteral("Kana/Last"), QStringLiteral("Engl/Last"),
        QStringLiteral("Rome/Past"), QStringLiteral("Kana/Past"), QStringLiteral("Engl/Past"),
    };
    return names;
}

bool CreateRecordFolders(const QString& programFolder) {
    QDir root(programFolder);
    bool ok = true;
    for (const QString& name : RecordFolderNames()) {
        if (!root.exists(name) && !root.mkpath(name)) ok = false;
    }
    return ok;
}

}  // namespace records
