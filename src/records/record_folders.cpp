#include "records/record_folders.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <system_error>

#include "platform/file_store.h"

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

bool CreateRecordFolders(const QString& programFolder, QString* problem) {
    QDir root(programFolder);
    bool ok = true;
    for (const QString& name : RecordFolderNames()) {
        if (root.exists(name)) continue;
        const QString path = root.filePath(name);
        std::error_code ec;
        std::filesystem::create_directories(QFile::encodeName(path).toStdString(), ec);
        if (!ec) continue;
        if (ok && problem != nullptr) {
            *problem = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(ec.message()));
        }
        ok = false;
    }
    platform::RecoverCommit(programFolder);
    return ok;
}

}  // namespace records
