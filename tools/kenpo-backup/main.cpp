// kenpo-backup: the backup archive from the command line, through the same code as the
// program's menu items. Exit 0 on success, 1 when refused (the reason on stderr; nothing
// changed), 2 on bad arguments.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "backup/archive.h"
#include "backup/restore.h"
#include "platform/single_instance.h"

namespace {

// Prints the three accepted forms and gives status 2.
int Usage(QTextStream& err) {
    err << "usage: kenpo-backup create DIR ARCHIVE\n"
           "       kenpo-backup verify ARCHIVE\n"
           "       kenpo-backup restore ARCHIVE DIR [--merge]\n";
    return 2;
}

// Prefixes the reason with the program name and gives status 1.
int Refused(QTextStream& err, const QString& reason) {
    err << "kenpo-backup: " << reason << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kenpo-backup"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);

    // create needs exactly DIR and ARCHIVE, and DIR must already be a folder. On success it prints
    // the file count, the archive size and the archive path.
    if (command == u"create" && args.size() == 3) {
        if (!QFileInfo(args[1]).isDir())
            return Refused(err, args[1] + QStringLiteral(": not a folder"));
        const backup::CreateResult made = backup::CreateArchive(args[1], args[2]);
        if (!made.ok) return Refused(err, made.error);
        out << made.FileCount << " files, " << made.ArchiveBytes << " bytes: " << args[2] << "\n";
        return 0;
    }
    // verify reads the whole archive and prints its manifest. The practice-log run count is
    // printed only when it is non-negative.
    if (command == u"verify" && args.size() == 2) {
        const backup::ReadResult read = backup::ReadArchive(args[1]);
        if (!read.ok) return Refused(err, read.error);
        const backup::Manifest& m = read.ReadManifest;
        out << "ok: " << m.Files.size() << " files, id " << m.Id << ", created " << m.Created
            << " on " << m.Machine << " by " << m.Program;
        if (read.PracticeLogRuns >= 0) out << "; practice log: " << read.PracticeLogRuns << " runs";
        out << "\n";
        return 0;
    }
    // restore takes three arguments (Replace) or four ending in --merge (Merge). Any other shape
    // falls through to the usage text.
    const bool merge = args.size() == 4 && args[3] == u"--merge";
    if (command == u"restore" && (args.size() == 3 || merge)) {
        const QString root = args[2];
        // The archive is read before the target folder is created, so an unreadable archive leaves
        // no new folder behind.
        const backup::ReadResult read = backup::ReadArchive(args[1]);
        if (!read.ok) return Refused(err, read.error);
        if (!QDir().mkpath(root)) return Refused(err, root + QStringLiteral(": cannot be created"));
        // The lock lives until main returns, covering the whole restore. If another holder has it
        // or acquiring fails, nothing is restored.
        platform::SingleInstance lock(root);
        switch (lock.Acquire()) {
            case platform::SingleInstance::Outcome::Acquired:
                break;
            case platform::SingleInstance::Outcome::HeldByAnother:
                return Refused(err,
                               root + QStringLiteral(": the program is running on this folder"));
            case platform::SingleInstance::Outcome::Failed:
                return Refused(err, lock.Problem());
        }
        const backup::RestoreResult done = backup::Restore(
            root, read, merge ? backup::RestoreMode::Merge : backup::RestoreMode::Replace,
            platform::DiskFiles());
        if (!done.ok) return Refused(err, done.error);
        out << (merge ? "merged" : "restored") << " " << done.ChangedFiles << " files";
        // Added runs are reported only for a merge when the archive has a practice log.
        if (merge && read.PracticeLogRuns >= 0) out << " and " << done.AddedRuns << " logged runs";
        // The path of the automatic backup of the records as they were before the restore.
        out << "; the records as they were: " << done.AutomaticBackup << "\n";
        return 0;
    }
    return Usage(err);
}
