/*
 * Runs a restore: it refuses early on a failed read, unopenable record folders, an unfinished
 * journal, or a backup already merged or wholly present. It then builds the change set, either as
 * a byte diff against the archive (Replace) or as MergeRecords plus a ledger line (Merge). Only
 * after the automatic backup succeeds is anything written. The write order is the practice-log
 * merge, then one commit of the record files, removal of leaving files, settings files one by one,
 * and finally the practice-log swap for Replace. The ledger helpers read and write one
 * tab-separated line per merged backup.
 */
#include "backup/restore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "backup/data_files.h"
#include "backup/merge.h"
#include "coach/practice_log.h"
#include "records/record_folders.h"

namespace backup {

namespace {

QString LedgerPath(const QString& root) { return QDir(root).filePath(kMergeLedgerFileName); }

// The ledger: one line per merged backup, "<id>\t<merged at>\t<created>\t<machine>".
QByteArray LedgerLine(const Manifest& m, const QDateTime& now) {
    // The machine name has its tabs and newlines replaced with spaces, so the line keeps four
    // fields and stays one line for MergedOn's split. The time is converted to a fixed UTC offset
    // so the ISO text carries that offset.
    const QString line =
        QStringLiteral("%1\t%2\t%3\t%4\n")
            .arg(m.Id, now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate), m.Created,
                 QString(m.Machine).replace(u'\t', u' ').replace(u'\n', u' '));
    return line.toUtf8();
}

}  // namespace

// The practice log is left out because Restore treats it separately. A file that cannot be opened
// is left out too, so it reads as missing.
FileContents ReadProgramFiles(const QString& root) {
    FileContents files;
    for (const QString& relative : ProgramDataFiles(root)) {
        if (relative == kPracticeLogPath) continue;
        QFile f(QDir(root).filePath(relative));
        if (f.open(QIODevice::ReadOnly)) files[relative] = f.readAll();
    }
    return files;
}

// Returns empty for an empty id or an unreadable ledger. Ids match case-insensitively on the first
// field, and the first matching line with at least two fields wins.
QString MergedOn(const QString& root, const QString& id) {
    QFile f(LedgerPath(root));
    if (id.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() >= 2 &&
            QString::fromUtf8(fields[0]).compare(id, Qt::CaseInsensitive) == 0) {
            return QString::fromUtf8(fields[1]);
        }
    }
    return {};
}

CreateResult BackUpBeforeRestore(const QString& root, const QDateTime& now,
                                 const std::function<bool(qint64, qint64)>& progress) {
    QDir folder(QDir(root).filePath(kBackupsFolderName));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        CreateResult failed;
        failed.error = QStringLiteral("%1: the folder cannot be created").arg(folder.path());
        return failed;
    }
    // Names carry the time to the second; a second backup in the same second becomes "<stem>_2"
    // plus the suffix, then "_3", and so on.
    const QString stem =
        QStringLiteral("hoshikaze-%1").arg(now.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString name = stem + kBackupSuffix;
    for (int n = 2; folder.exists(name); ++n)
        name = QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(kBackupSuffix);
    CreateOptions options;
    options.Created = now;
    options.Progress = progress;
    CreateResult made = CreateArchive(root, folder.filePath(name), options);
    // A failed or cancelled backup returns before pruning, so no older backup is removed.
    if (!made.ok) return made;
    // The newest kept: names sort by the time they tell.
    QStringList all = folder.entryList({QLatin1Char('*') + kBackupSuffix}, QDir::Files, QDir::Name);
    while (all.size() > kBackupsKept) folder.remove(all.takeFirst());
    return made;
}

RestoreResult Restore(const QString& root, const ReadResult& archive, RestoreMode mode,
                      platform::FileStore& files, const RestoreOptions& options) {
    RestoreResult result;
    if (!archive.ok) {
        result.error = archive.error;
        return result;
    }
    QString problem;
    // Opening the record folders comes first because it finishes a save left behind; a journal
    // still present afterwards was not finished.
    if (!records::CreateRecordFolders(root, &problem)) {
        result.error = problem;
        return result;
    }
    if (QFileInfo::exists(QDir(root).filePath(platform::kJournalFileName))) {
        result.error = QStringLiteral("an earlier save is still waiting to be finished (%1)")
                           .arg(platform::kJournalFileName);
        return result;
    }
    if (mode == RestoreMode::Merge) {
        // Refused before any write if the ledger already lists this backup's id.
        const QString when = MergedOn(root, archive.ReadManifest.Id);
        if (!when.isEmpty()) {
            result.error = QStringLiteral(
                               "this backup (%1) was already merged on %2; merging it "
                               "again would count its practice twice")
                               .arg(archive.ReadManifest.Id, when);
            return result;
        }
    }
    // The archive's practice log as a file SQLite can open.
    const auto archiveLog = archive.Files.find(kPracticeLogPath);
    // Lives until Restore returns, because both the duplicate check and AddRunsOf read it by path.
    std::optional<TemporaryFile> archiveLogFile;
    if (archiveLog != archive.Files.end()) {
        archiveLogFile.emplace(archiveLog->second);
        if (!archiveLogFile->Ok()) {
            result.error = QStringLiteral("the backup's practice log could not be unpacked");
            return result;
        }
    }
    const QString logPath = QDir(root).filePath(kPracticeLogPath);
    // Checked only when the archive's log has runs and the folder's log exists and passes its
    // check. A count of 0 lacked runs means the archive adds nothing new.
    if (mode == RestoreMode::Merge && archiveLogFile && archive.PracticeLogRuns > 0 &&
        QFileInfo::exists(logPath) && coach::CheckPracticeLogFile(logPath).Problem.isEmpty()) {
        QString notice;
        const auto log = coach::PracticeLog::Open(logPath, options.Now.date(), &notice);
        if (log && log->CountRunsLacked(archiveLogFile->Path()) == 0) {
            result.error = QStringLiteral(
                "every run of this backup's practice log is already in this folder's (a backup "
                "of this folder, or of records merged here before); merging it would count its "
                "practice twice");
            return result;
        }
    }
    // Read only after every refusal check, so a refused restore never reads the folder's files.
    const FileContents current = ReadProgramFiles(root);

    // The new contents, and the files that go (Replace: the program's files the archive lacks;
    // committed empty, which reads the same as missing, then removed).
    FileContents changes;
    QStringList leaving;
    if (mode == RestoreMode::Replace) {
        for (const auto& [path, bytes] : archive.Files) {
            if (path == kPracticeLogPath) continue;  // replaced by itself, below
            const auto old = current.find(path);
            // Only files that are new or whose bytes differ are written; equal files are left
            // alone.
            if (old == current.end() || old->second != bytes) changes[path] = bytes;
        }
        for (const auto& [path, bytes] : current) {
            if (archive.Files.count(path) != 0) continue;
            leaving << path;
            // A file already empty is not committed again but is still removed after the commit.
            if (!bytes.isEmpty()) changes[path] = QByteArray();
        }
    } else {
        changes = MergeRecords(current, archive.Files);
        const QByteArray ledger = current.count(kMergeLedgerFileName) != 0
                                      ? current.at(kMergeLedgerFileName)
                                      : QByteArray();
        // A newline is inserted when the existing ledger ends without one, so the new line starts
        // on its own line.
        changes[kMergeLedgerFileName] = ledger +
                                        (ledger.isEmpty() || ledger.endsWith('\n') ? "" : "\n") +
                                        LedgerLine(archive.ReadManifest, options.Now);
    }

    // Taken after the change set is built but before any write, so a failed or cancelled backup
    // leaves the folder unchanged.
    const CreateResult saved = BackUpBeforeRestore(root, options.Now, options.Progress);
    if (!saved.ok) {
        result.error =
            saved.Cancelled
                ? QStringLiteral("cancelled")
                : QStringLiteral("the records could not be backed up first: %1").arg(saved.error);
        return result;
    }
    result.AutomaticBackup = saved.ArchivePath;

    // Merge: the practice log first, in one transaction of its own; repeated after a failure
    // below, it adds nothing twice.
    if (mode == RestoreMode::Merge && archiveLogFile) {
        QString notice;
        QString problem = QStringLiteral("it cannot be opened");
        const auto log = coach::PracticeLog::Open(logPath, options.Now.date(), &notice);
        // -1 stands for a log that cannot be opened, reported with the default problem text.
        const int added = log ? log->AddRunsOf(archiveLogFile->Path(), &problem) : -1;
        if (added < 0) {
            result.error = QStringLiteral("the practice log could not be merged: %1").arg(problem);
            return result;
        }
        // Runs added to the practice log are reported here, not in ChangedFiles.
        result.AddedRuns = added;
    }

    // The records (and the merge ledger) as one commit; the settings files after it, each
    // replaced whole, since a commit journal never names them.
    std::vector<platform::FileChange> set;
    std::vector<platform::FileChange> settingsFiles;
    const QDir dir(root);
    for (const auto& [path, bytes] : changes) {
        if (IsSettingsFile(path)) {
            // A settings file that is leaving is not replaced; the removal loop after the commit
            // deletes it.
            if (!leaving.contains(path)) settingsFiles.push_back({dir.filePath(path), bytes});
        } else {
            set.push_back({dir.filePath(path), bytes});
        }
    }
    // Every record file and the ledger go in this single commit; settings files are not part of
    // it.
    const platform::CommitResult written = files.Commit(root, set);
    if (!written.ok) {
        // Either nothing changed, or the commit was made and the files still waiting are
        // replaced by the next start-up (the journal stays).
        result.error = written.Pending.isEmpty() ? written.error
                                                 : QStringLiteral("%1 (finished at the next start)")
                                                       .arg(written.Pending.join(u"; "));
        return result;
    }
    // These files were committed empty above, so they already read as missing before they are
    // deleted.
    for (const QString& path : leaving) QFile::remove(dir.filePath(path));
    for (const platform::FileChange& change : settingsFiles) {
        const platform::WriteResult replaced = files.Replace(change.Path, change.Bytes);
        if (!replaced.ok) {
            result.error =
                QStringLiteral("the records were restored, but a settings file was not: %1")
                    .arg(replaced.error);
            return result;
        }
    }
    int logChanged = 0;
    if (mode == RestoreMode::Replace && (archiveLogFile || QFileInfo::exists(logPath))) {
        // The write-ahead log belongs to the file it was written for: merged into it, then
        // removed, before the file is replaced or removed.
        if (QFileInfo::exists(logPath)) coach::CheckpointPracticeLog(logPath);
        // The write-ahead and shared-memory files belong to the old log and must be gone before
        // another log takes its place.
        for (const char* suffix : {"-wal", "-shm"}) QFile::remove(logPath + QLatin1String(suffix));
        if (archiveLogFile) {
            const platform::WriteResult replaced = files.Replace(logPath, archiveLog->second);
            if (!replaced.ok) {
                result.error =
                    QStringLiteral("the records were restored, but the practice log was not: %1")
                        .arg(replaced.error);
                return result;
            }
        } else {
            QFile::remove(logPath);
        }
        logChanged = 1;
    }
    result.ok = true;
    // The practice log counts as one changed file only for Replace; a merge's log change shows in
    // AddedRuns instead.
    result.ChangedFiles = static_cast<int>(set.size() + settingsFiles.size()) + logChanged;
    return result;
}

}  // namespace backup
