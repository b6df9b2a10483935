#include "platform/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <tuple>

namespace platform {

// One file of a journal: the file, and the length and checksum of its new content.
struct FileStore::JournalEntry {
    QString Path;  // absolute
    qint64 Size = 0;
    QByteArray Hash;  // SHA-256, lower-case hex
};

namespace {

const QByteArray kJournalHead = "hoshikaze commit 2";
const QByteArray kJournalEnd = "end ";
constexpr qint64 kLargestJournal = 1 << 20;

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

void ReportToStandardError(const QString& text) {
    QString program = QCoreApplication::applicationName();
    if (program.isEmpty()) program = QStringLiteral("hoshikaze-kenpo");
    std::fprintf(stderr, "%s: %s\n", program.toLocal8Bit().constData(),
                 text.toLocal8Bit().constData());
    std::fflush(stderr);
}

QString FailureText(const QString& path, int error) {
    return QStringLiteral("%1: %2").arg(Native(path), Reason(error));
}

// The failure of a write of `path`: the file and the system's reason, also on standard error.
WriteResult Failure(const QString& path, int error) {
    WriteResult result{false, FailureText(path, error)};
    ReportToStandardError(result.error);
    return result;
}

CommitResult CommitFailure(const QString& path, int error) {
    CommitResult result;
    static_cast<WriteResult&>(result) = Failure(path, error);
    return result;
}

QByteArray Checksum(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QString FolderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

// Every change once, the later content of a path winning, in the order of first appearance.
std::vector<FileChange> Distinct(std::span<const FileChange> changes) {
    std::vector<FileChange> out;
    for (const FileChange& c : changes) {
        auto same = std::find_if(out.begin(), out.end(),
                                 [&](const FileChange& o) { return o.Path == c.Path; });
        if (same != out.end()) {
            same->Bytes = c.Bytes;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// A path relative to the data folder that stays inside it: not empty, not absolute, "/"
// separators, no empty, "." or ".." part.
bool InsideFolder(const QString& relative) {
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) ||
        relative.contains(QLatin1Char('\\')) || relative.contains(QChar(0))) {
        return false;
    }
    for (const QString& part : relative.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) {
            return false;
        }
    }
    return true;
}

bool Nameable(const QString& relative, const CommitNames& names) {
    return InsideFolder(relative) && (!names || names(relative));
}

// Files named like our temporaries in `folder` and the folders `depth` levels below it.
void FindTemporaries(const QString& folder, int depth, QStringList& found) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QLatin1Char('*') + kTemporarySuffix},
                                             QDir::Files | QDir::Hidden | QDir::System)) {
        found << dir.filePath(name);
    }
    if (depth == 0) return;
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        FindTemporaries(dir.filePath(name), depth - 1, found);
    }
}

QString TargetOf(const QString& temporary) {
    return temporary.left(temporary.size() - kTemporarySuffix.size());
}

}  // namespace

// ---- The steps -------------------------------------------------------------------------------

int FileStore::WriteNewFile(const QString& path, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    int error = 0;
    while (left > 0 && error == 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            if (errno != EINTR) error = errno;
        } else if (n == 0) {
            error = ENOSPC;
        } else {
            data += n;
            left -= n;
        }
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(name.constData());
    return error;
}

int FileStore::RenameFile(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0
               ? 0
               : errno;
}

int FileStore::RemoveFile(const QString& path) {
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT ? 0 : errno;
}

int FileStore::SyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    const int result = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
    ::close(fd);
    return result;
}

// ---- Read, replace, commit -------------------------------------------------------------------

QByteArray FileStore::Read(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (maxBytes == 0 || !file.open(QIODevice::ReadOnly)) return {};
    return maxBytes < 0 ? file.readAll() : file.read(maxBytes);
}

void FileStore::RemoveTemporaries(std::span<const FileChange> changes) {
    for (const FileChange& c : changes) RemoveFile(TemporaryPathOf(c.Path));
}

// Syncs the folder of every path once; the first error, its folder in `failed`.
int FileStore::SyncFolders(const QStringList& paths, QString* failed) {
    QStringList folders;
    for (const QString& path : paths) {
        const QString folder = FolderOf(path);
        if (!folders.contains(folder)) folders << folder;
    }
    int first = 0;
    for (const QString& folder : folders) {
        const int error = SyncFolder(folder);
        if (error != 0 && first == 0) {
            first = error;
            if (failed != nullptr) *failed = folder;
        }
    }
    return first;
}

WriteResult FileStore::Replace(const QString& path, const QByteArray& bytes) {
    const QString temporary = TemporaryPathOf(path);
    int error = WriteNewFile(temporary, bytes);
    if (error == 0) error = RenameFile(temporary, path);
    if (error == 0) error = SyncFolder(FolderOf(path));
    if (error == 0) return {};
    RemoveFile(temporary);
    return Failure(path, error);
}

namespace {

QByteArray JournalText(const QDir& root, const QList<std::tuple<QString, qint64, QByteArray>>& files) {
    QByteArray text = kJournalHead + '\n' + QByteArray::number(files.size()) + '\n';
    for (const auto& [path, size, hash] : files) {
        text += QByteArray::number(size) + ' ' + hash + ' ' + root.relativeFilePath(path).toUtf8() +
                '\n';
    }
    return text + kJournalEnd + QByteArray::number(text.size()) + ' ' + Checksum(text) + '\n';
}

}  // namespace

CommitResult FileStore::Commit(const QString& root, std::span<const FileChange> changes) {
    const std::vector<FileChange> set = Distinct(changes);
    const QDir folder(root);
    for (const FileChange& c : set) {
        if (!InsideFolder(folder.relativeFilePath(c.Path))) return CommitFailure(c.Path, EINVAL);
    }
    if (set.empty()) return {};
    if (set.size() == 1) {
        CommitResult result;
        static_cast<WriteResult&>(result) = Replace(set[0].Path, set[0].Bytes);
        if (result.ok) result.Written << set[0].Path;
        return result;
    }

    // 1. Every new content beside its file, synced, and the names of the temporaries synced in
    // their folders. Nothing has changed yet.
    QStringList temporaries;
    for (size_t i = 0; i < set.size(); ++i) {
        if (const int error = WriteNewFile(TemporaryPathOf(set[i].Path), set[i].Bytes)) {
            RemoveTemporaries(std::span(set).first(i));
            return CommitFailure(set[i].Path, error);
        }
        temporaries << TemporaryPathOf(set[i].Path);
    }
    QString unsynced;
    if (const int error = SyncFolders(temporaries, &unsynced)) {
        RemoveTemporaries(set);
        return CommitFailure(unsynced, error);
    }
    // 2. The journal, with the length and checksum of every new content: from the moment it is
    // in place the commit is made. The data folder is synced so that it stays there.
    QList<std::tuple<QString, qint64, QByteArray>> named;
    for (const FileChange& c : set) named.append({c.Path, c.Bytes.size(), Checksum(c.Bytes)});
    const QString journal = folder.filePath(kJournalFileName);
    int error = WriteNewFile(TemporaryPathOf(journal), JournalText(folder, named));
    if (error == 0) error = RenameFile(TemporaryPathOf(journal), journal);
    if (error != 0) {
        RemoveFile(TemporaryPathOf(journal));
        RemoveTemporaries(set);
        return CommitFailure(journal, error);
    }
    SyncFolder(root);
    // 3. The renames. The commit is made: a rename that fails does not stop the others, and its
    // temporary and the journal stay so that it is tried again.
    CommitResult result;
    QStringList failed;
    for (const FileChange& c : set) {
        error = RenameFile(TemporaryPathOf(c.Path), c.Path);
        if (error == 0) {
            result.Written << c.Path;
        } else {
            result.Pending << FailureText(c.Path, error);
            failed << c.Path;
        }
    }
    // 4. Every renamed file's folder synced, then the journal removed once all are in place.
    SyncFolders(result.Written);
    if (!result.Pending.isEmpty()) {
        result.ok = false;
        QStringList written;
        for (const QString& path : result.Written) written << Native(path);
        result.error =
            result.Pending.join(QLatin1Char('\n')) +
            QStringLiteral("\n置き換えたファイル: %1\n置き換えられなかったファイルの新しい内容は"
                           "一時ファイル（%2）に残してあり、起動のたびと次の保存の前に置き換え直します。")
                .arg(written.isEmpty() ? QStringLiteral("なし") : written.join(QStringLiteral("、")),
                     kTemporarySuffix);
        ReportToStandardError(result.error);
        return result;
    }
    RemoveFile(journal);
    SyncFolder(root);
    return result;
}

FileStore& DiskFiles() {
    static FileStore store;
    return store;
}

// ---- Recovery --------------------------------------------------------------------------------

namespace {

// A journal as read: its files, and whether it is intact (its length, checksum, count and
// every name correct). The files of a journal that is not intact are those of its lines that
// still read as a file entry with an acceptable name.
struct ParsedJournal {
    bool Intact = false;
    std::vector<std::tuple<QString, qint64, QByteArray>> Files;
};

bool IsHexHash(const QByteArray& text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

ParsedJournal ParseJournal(const QDir& root, const QByteArray& text, const CommitNames& names) {
    ParsedJournal parsed;
    QList<QByteArray> lines = text.split('\n');
    // The end line: the length and checksum of everything before it.
    bool intact = lines.size() >= 4 && lines.last().isEmpty() &&
                  lines[lines.size() - 2].startsWith(kJournalEnd);
    if (intact) {
        lines.removeLast();
        const QByteArray end = lines.takeLast();
        const QByteArray body = text.left(text.size() - end.size() - 1);
        const QList<QByteArray> fields = end.split(' ');
        bool ok = false;
        intact = fields.size() == 3 && fields[1].toLongLong(&ok) == body.size() && ok &&
                 fields[2] == Checksum(body);
    }
    // The head and the count; whatever else is left must read as file entries.
    if (!lines.isEmpty() && lines.first() == kJournalHead) {
        lines.removeFirst();
    } else {
        intact = false;
    }
    bool counted = false;
    const qint64 count = lines.isEmpty() ? -1 : lines.first().toLongLong(&counted);
    if (counted) lines.removeFirst();
    intact = intact && counted && count == lines.size();
    QStringList seen;
    for (const QByteArray& line : lines) {
        const qsizetype first = line.indexOf(' ');
        const qsizetype second = first < 0 ? -1 : line.indexOf(' ', first + 1);
        bool ok = false;
        const qint64 size = second < 0 ? -1 : line.left(first).toLongLong(&ok);
        const QByteArray hash = second < 0 ? QByteArray() : line.mid(first + 1, second - first - 1);
        const QString relative = QString::fromUtf8(line.mid(second + 1));
        if (!ok || size < 0 || !IsHexHash(hash) || !Nameable(relative, names) ||
            seen.contains(relative)) {
            intact = false;
            continue;
        }
        seen << relative;
        parsed.Files.push_back({root.filePath(relative), size, hash});
    }
    parsed.Intact = intact && !parsed.Files.empty();
    return parsed;
}

}  // namespace

RecoveryResult RecoverCommit(const QString& root, const CommitNames& names) {
    return DiskFiles().RecoverCommit(root, names);
}

// Whether the file at `path` holds exactly the content `entry` names.
bool FileStore::Holds(const QString& path, const JournalEntry& entry) {
    const QFileInfo info(path);
    return info.isFile() && info.size() == entry.Size && Checksum(Read(path)) == entry.Hash;
}

RecoveryResult FileStore::RecoverCommit(const QString& root, const CommitNames& names) {
    const QDir folder(root);
    const QString journal = folder.filePath(kJournalFileName);
    if (!QFileInfo::exists(journal)) {
        RecoveryResult result;
        RemoveStrays(root, {}, result.Messages);
        return result;
    }
    const QByteArray text = Read(journal, kLargestJournal);
    const ParsedJournal parsed = ParseJournal(folder, text, names);
    std::vector<JournalEntry> entries;
    for (const auto& [path, size, hash] : parsed.Files) entries.push_back({path, size, hash});
    // Per file: its new content waits in its temporary, or is already in place, or neither.
    std::vector<JournalEntry> waiting, placed, lost;
    for (const JournalEntry& e : entries) {
        if (Holds(TemporaryPathOf(e.Path), e)) {
            waiting.push_back(e);
        } else if (Holds(e.Path, e)) {
            placed.push_back(e);
        } else {
            lost.push_back(e);
        }
    }
    const QString aside = kDamagedJournalFileName;
    if (parsed.Intact) {
        if (lost.empty()) return RollForward(root, entries);
        QStringList lostNames;
        for (const JournalEntry& e : lost) lostNames << Native(e.Path);
        if (placed.empty()) {
            // Nothing renamed yet, and one new content missing: the set goes back whole.
            RecoveryResult result = SetAside(root);
            result.Messages.prepend(
                QStringLiteral("前回の記録の保存の途中で、次のファイルの新しい内容が失われていました"
                               "（一時ファイルがないか壊れています）。\n%1\nその保存は取り消し、"
                               "記録ファイルはすべて保存前の内容のままです。保存の控えは %2 "
                               "として残しました。")
                    .arg(lostNames.join(QLatin1Char('\n')), aside));
            return result;
        }
        // Some files are new already and one new content is gone: no whole set can be had. The
        // others are completed, and the user is told which file kept its old content.
        std::vector<JournalEntry> rest = waiting;
        rest.insert(rest.end(), placed.begin(), placed.end());
        RecoveryResult result = Rebuild(root, text, rest);
        result.Messages.prepend(
            QStringLiteral("前回の記録の保存の途中で、次のファイルの新しい内容が失われていました。"
                           "このファイルは保存前の内容のままです。\n%1\nほかのファイルは新しい"
                           "内容にしました。保存の控えは %2 として残しました。")
                .arg(lostNames.join(QLatin1Char('\n')), aside));
        return result;
    }

    // A damaged journal. The temporaries of files a commit may write are the set's new content:
    // they were synced before the journal was put in place, so they are renamed (the set rolled
    // forward). Only when no file of the set has changed yet and the journal's readable lines show
    // a temporary that is not what they name does the set go back whole instead.
    QStringList found;
    FindTemporaries(root, 2, found);
    std::vector<JournalEntry> present;
    bool anyTorn = false;
    for (const QString& temporary : found) {
        const QString target = TargetOf(temporary);
        if (target == journal || !Nameable(folder.relativeFilePath(target), names)) continue;
        anyTorn = anyTorn || std::any_of(lost.begin(), lost.end(), [&](const JournalEntry& e) {
                      return e.Path == target;
                  });
        const QByteArray bytes = Read(temporary);
        present.push_back({target, bytes.size(), Checksum(bytes)});
    }
    const QString damaged =
        QStringLiteral("記録の保存の控え（%1）が壊れていたため、%2 として残しました。")
            .arg(kJournalFileName, aside);
    if (present.empty() || (anyTorn && placed.empty())) {
        RecoveryResult result = SetAside(root);
        result.Messages.prepend(damaged + (present.empty() && !anyTorn
                                               ? QStringLiteral("記録ファイルに変更はありません。")
                                               : QStringLiteral("途中だった保存は取り消し、記録ファイルは"
                                                                "すべて保存前の内容のままです。")));
        return result;
    }
    RecoveryResult result = Rebuild(root, text, present);
    result.Messages.prepend(damaged +
                            QStringLiteral("途中だった保存は一時ファイルから最後まで行いました。"));
    return result;
}

// Renames every waiting temporary of `entries` over its file; the journal goes once all are in
// place, otherwise it stays with the temporaries and the user is told which file and why.
RecoveryResult FileStore::RollForward(const QString& root, const std::vector<JournalEntry>& entries) {
    RecoveryResult result;
    QStringList renamed, failed;
    for (const JournalEntry& e : entries) {
        const QString temporary = TemporaryPathOf(e.Path);
        if (!Holds(temporary, e)) continue;  // in place already
        if (const int error = RenameFile(temporary, e.Path)) {
            failed << FailureText(e.Path, error);
        } else {
            renamed << e.Path;
        }
    }
    SyncFolders(renamed);
    if (!failed.isEmpty()) {
        ReportToStandardError(failed.join(QLatin1Char('\n')));
        result.Pending = true;
        result.Messages << QStringLiteral(
                               "前回の記録の保存を完了できませんでした。次のファイルを置き換え"
                               "られません。\n%1\n新しい内容は一時ファイル（%2）に残してあり、"
                               "起動のたびと次の保存の前に置き換え直します。")
                               .arg(failed.join(QLatin1Char('\n')), kTemporarySuffix);
        RemoveStrays(root, entries, result.Messages);
        return result;
    }
    const QString journal = QDir(root).filePath(kJournalFileName);
    if (const int error = RemoveFile(journal)) result.Messages << FailureText(journal, error);
    SyncFolder(root);
    RemoveStrays(root, {}, result.Messages);
    return result;
}

// Keeps the damaged journal's text aside, puts an intact journal naming `entries` in its place
// and rolls that forward. A crash in between leaves either journal, and either leads here again
// or to the same end.
RecoveryResult FileStore::Rebuild(const QString& root, const QByteArray& damaged,
                                  const std::vector<JournalEntry>& entries) {
    const QDir folder(root);
    RecoveryResult result;
    const QString aside = folder.filePath(kDamagedJournalFileName);
    if (const int error = WriteNewFile(aside, damaged)) {
        result.Messages << FailureText(aside, error);
    }
    QList<std::tuple<QString, qint64, QByteArray>> named;
    for (const JournalEntry& e : entries) named.append({e.Path, e.Size, e.Hash});
    const QString journal = folder.filePath(kJournalFileName);
    int error = WriteNewFile(TemporaryPathOf(journal), JournalText(folder, named));
    if (error == 0) error = RenameFile(TemporaryPathOf(journal), journal);
    if (error != 0) {
        RemoveFile(TemporaryPathOf(journal));
        result.Pending = true;
        result.Messages << FailureText(journal, error);
        return result;
    }
    SyncFolder(root);
    RecoveryResult forward = RollForward(root, entries);
    forward.Messages = result.Messages + forward.Messages;
    return forward;
}

// Rolls the set back: the journal is put aside as damaged (or removed when that fails), so
// every temporary is a stray, and the strays are removed. The old files stand.
RecoveryResult FileStore::SetAside(const QString& root) {
    const QDir folder(root);
    RecoveryResult result;
    const QString journal = folder.filePath(kJournalFileName);
    if (RenameFile(journal, folder.filePath(kDamagedJournalFileName)) != 0) {
        if (const int error = RemoveFile(journal)) {
            // The journal stays: its set is rolled back again at the next start.
            result.Messages << FailureText(journal, error);
        }
    }
    SyncFolder(root);
    RemoveStrays(root, {}, result.Messages);
    return result;
}

// Removes every temporary of the program's naming below `root` except those of `keep`.
void FileStore::RemoveStrays(const QString& root, std::span<const JournalEntry> keep,
                             QStringList& messages) {
    QStringList found;
    FindTemporaries(root, 2, found);
    for (const QString& path : found) {
        const bool kept = std::any_of(keep.begin(), keep.end(), [&](const JournalEntry& e) {
            return TemporaryPathOf(e.Path) == path;
        });
        if (kept) continue;
        if (const int error = RemoveFile(path)) messages << FailureText(path, error);
    }
}

}  // namespace platform
