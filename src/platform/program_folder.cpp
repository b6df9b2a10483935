/*
 * Finds where the program keeps its data and its documents. DocumentPath tries the program folder,
 * then the folder beside the executable, then the installed share folder. ChooseDataFolder prefers
 * the program folder for a copy that is not installed and otherwise the per-user folder. It asks a
 * probe, such as ProbeWritableFolder, which returns an empty string on success and the failure
 * reason otherwise.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

namespace platform {

QString FilePathIn(const QString& folder, const QString& relative) {
    QString rel = relative;
    // Backslashes become slashes and leading slashes are dropped, so "\docs\a.txt" stays inside
    // folder instead of becoming an absolute path.
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rel.startsWith(QLatin1Char('/'))) rel.remove(0, 1);
    return QDir(folder).filePath(rel);
}

QString DocumentPath(const DocumentFolders& folders, const QString& name) {
    const QString local = FilePathIn(folders.Program, name);
    if (QFileInfo::exists(local)) return local;
    // A copy run from a folder it cannot write keeps its data in the per-user folder, and its
    // documents where they came, beside the executable.
    const QString shipped = folders.Shipped.isEmpty() ? ExecutableFolder() : folders.Shipped;
    const QString beside = QDir(shipped).filePath(name);
    if (QFileInfo::exists(beside)) return beside;
    const QString installed =
        QDir(shipped)
            .filePath(QStringLiteral("../share/%1/%2").arg(QLatin1String(kPackageName), name));
    if (QFileInfo::exists(installed)) return QDir::cleanPath(installed);
    // When no copy exists anywhere, the program-folder path is returned, and callers' existence
    // checks fail on it.
    return local;
}

QString ExecutableFolder() { return QCoreApplication::applicationDirPath(); }

QString PerUserDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool IsInstalledProgram(const QString& executableFolder) {
    const QString entry =
        QStringLiteral("../share/applications/%1.desktop").arg(QLatin1String(kPackageName));
    // A program counts as installed only when its executable sits in a folder named bin and the
    // package's .desktop entry exists at ../share/applications.
    return QFileInfo(executableFolder).fileName() == QLatin1String("bin") &&
           QFileInfo::exists(QDir(executableFolder).filePath(entry));
}

QString ProbeWritableFolder(const QString& folder) {
    if (folder.isEmpty()) return QStringLiteral("No such file or directory");
    std::error_code ec;
    std::filesystem::create_directories(
        std::filesystem::path(QFile::encodeName(folder).toStdString()), ec);
    if (ec) return QString::fromLocal8Bit(ec.message());
    QFile probe(QDir(folder).filePath(QStringLiteral(".%1-probe-%2")
                                          .arg(QLatin1String(kPackageName))
                                          .arg(QCoreApplication::applicationPid())));
    probe.remove();  // left by a crash of a process with the same id
    // NewOnly makes the open fail on an existing file, which is why any leftover probe is removed
    // first. On failure the error string is the reason returned.
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return probe.errorString();
    probe.close();
    probe.remove();
    return QString();
}

DataFolderChoice ChooseDataFolder(const QString& programFolder, const QString& perUserFolder,
                                  bool installed, const FolderProbe& probe) {
    DataFolderChoice choice;
    if (!installed) {
        const QString reason = probe(programFolder);
        if (reason.isEmpty()) {
            choice.Path = programFolder;
            return choice;
        }
        // The program folder's failure is kept so the caller can say why the per-user folder was
        // used.
        choice.PassedOverReason = QStringLiteral("%1: %2").arg(programFolder, reason);
    }
    const QString reason = probe(perUserFolder);
    if (!reason.isEmpty()) {
        // When neither folder is writable, Path stays empty and Problem names the per-user folder
        // with its reason.
        choice.Problem = QStringLiteral("%1: %2").arg(perUserFolder, reason);
        return choice;
    }
    choice.Path = perUserFolder;
    choice.PerUser = true;
    return choice;
}

}  // namespace platform
