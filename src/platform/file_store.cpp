#include "platform/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace platform {

namespace {

const QByteArray kJournalHead = "hoshikaze commit 1";
const QByteArray kJournalEnd = "end";

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

void ReportToStandardError(const QString& text) {
    QString program = QCoreApplication::applicationName();
    if (program.isEmpty()) program = QStringLiteral("hoshikaze-kenpo");
    std::fprintf(stderr, "%s: %s\n", program.toLocal8Bit().constData(),
                 text.toLocal8Bit().constData());
    std::fflush(stderr);
}

// The failure of a write of `path`: the file and the system's reason, also on standard error.
WriteResult Failure(const QString& path, int error) {
    WriteResult result{false,
                       QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), Reason(error))};
    ReportToStandardError(result.error);
    return result;
}

// Syncs the folder holding `path`, so that a rename or removal in it is on the disk. Folders
// that cannot be synced (some file systems refuse) are left as they are.
int SyncFolderOf(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    const int result = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
    ::close(fd);
    return result;
}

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

QByteArray JournalText(const QDir& root, std::span<const FileChange> changes) {
    QByteArray text = kJournalHead + '\n' + QByteArray::number(changes.size()) + '\n';
    for (const FileChange& c : changes) text += root.relativeFilePath(c.Path).toUtf8() + '\n';
    return text + kJournalEnd + '\n';
}

// The files a journal names, or nothing when the journal is damaged.
std::optional<QStringList> ParseJournal(const QDir& root, const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    if (lines.size() < 4 || lines.takeLast() != QByteArray() || lines.takeLast() != kJournalEnd ||
        lines.takeFirst() != kJournalHead) {
        return std::nullopt;
    }
    bool ok = false;
    const qsizetype count = lines.takeFirst().toLongLong(&ok);
    if (!ok || count != lines.size()) return std::nullopt;
    QStringList files;
    for (const QByteArray& line : lines) {
        const QString relative = QString::fromUtf8(line);
        if (relative.isEmpty() || QDir::isAbsolutePath(relative)) return std::nullopt;
        files << root.filePath(relative);
    }
    return files;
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
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        return errno;
    }
    return SyncFolderOf(to);
}

void FileStore::RemoveFile(const QString& path) { ::unlink(QFile::encodeName(path).constData()); }

// ---- Read, replace, commit -------------------------------------------------------------------

QByteArray FileStore::Read(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (maxBytes == 0 || !file.open(QIODevice::ReadOnly)) return {};
    return maxBytes < 0 ? file.readAll() : file.read(maxBytes);
}

void FileStore::RemoveTemporaries(std::span<const FileChange> changes) {
    for (const FileChange& c : changes) RemoveFile(TemporaryPathOf(c.Path));
}

WriteResult FileStore::Replace(const QString& path, const QByteArray& bytes) {
    const QString temporary = TemporaryPathOf(path);
    int error = WriteNewFile(temporary, bytes);
    if (error == 0) error = RenameFile(temporary, path);
    if (error == 0) return {};
    RemoveFile(temporary);
    return Failure(path, error);
}

WriteResult FileStore::Commit(const QString& root, std::span<const FileChange> changes) {
    const std::vector<FileChange> set = Distinct(changes);
    if (set.empty()) return {};
    if (set.size() == 1) return Replace(set[0].Path, set[0].Bytes);

    // 1. Every new content beside its file. Nothing has changed yet.
    for (size_t i = 0; i < set.size(); ++i) {
        if (const int error = WriteNewFile(TemporaryPathOf(set[i].Path), set[i].Bytes)) {
            RemoveTemporaries(std::span(set).first(i));
            return Failure(set[i].Path, error);
        }
    }
    // 2. The journal: from the moment it is in place the commit is made.
    const QDir folder(root);
    const QString journal = folder.filePath(kJournalFileName);
    int error = WriteNewFile(TemporaryPathOf(journal), JournalText(folder, set));
    if (error == 0) error = RenameFile(TemporaryPathOf(journal), journal);
    if (error != 0) {
        RemoveFile(TemporaryPathOf(journal));
        RemoveTemporaries(set);
        return Failure(journal, error);
    }
    // 3. The renames, in the set's order. The commit is made: a rename that fails does not stop
    // the others, and the journal stays so that the next start-up tries it again.
    WriteResult result;
    for (const FileChange& c : set) {
        error = RenameFile(TemporaryPathOf(c.Path), c.Path);
        if (error != 0 && result.ok) result = Failure(c.Path, error);
    }
    if (!result.ok) return result;
    // 4. Done.
    RemoveFile(journal);
    SyncFolderOf(journal);
    return {};
}

FileStore& DiskFiles() {
    static FileStore store;
    return store;
}

// ---- Recovery --------------------------------------------------------------------------------

namespace {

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

}  // namespace

QStringList RecoverCommit(const QString& root) {
    QStringList errors;
    auto note = [&](const QString& path, int error) { errors << Failure(path, error).error; };
    const QDir folder(root);
    const QString journal = folder.filePath(kJournalFileName);
    if (QFileInfo::exists(journal)) {
        const std::optional<QStringList> files = ParseJournal(folder, DiskFiles().Read(journal));
        for (const QString& file : files.value_or(QStringList())) {
            const QString temporary = TemporaryPathOf(file);
            if (!QFileInfo::exists(temporary)) continue;  // renamed before the crash
            if (::rename(QFile::encodeName(temporary).constData(),
                         QFile::encodeName(file).constData()) != 0) {
                note(file, errno);
                continue;
            }
            SyncFolderOf(file);
        }
        if (::unlink(QFile::encodeName(journal).constData()) != 0) note(journal, errno);
        SyncFolderOf(journal);
    }
    // Temporaries no journal names: a save that had not reached its journal, or a single file
    // whose rename never happened. The old files stand.
    QStringList strays;
    FindTemporaries(root, 2, strays);
    for (const QString& path : strays) {
        if (::unlink(QFile::encodeName(path).constData()) != 0) note(path, errno);
    }
    return errors;
}

}  // namespace platform
