#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {
QString& OverridePath() {
    static QString path;
    return path;
}
}  // namespace

QString ProgramFolder::Path() {
    if (!OverridePath().isEmpty()) return OverridePath();
    return QCoreApplication::applicationDirPath();
}

QString ProgramFolder::FilePath(const QString& relative) {
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rel.startsWith(QLatin1Char('/'))) rel.remove(0, 1);
    return QDir(Path()).filePath(rel);
}

void ProgramFolder::SetForTesting(const QString& path) { OverridePath() = path; }

}  // namespace platform
