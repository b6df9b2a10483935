#pragma once

// The one way the program replaces its data files. A file is replaced only when every byte of
// its new content reached the disk: the content goes to a temporary beside it ("<name>.hk-tmp"),
// is written unbuffered and checked, synced, then renamed over the file, and the folder is
// synced. Any failure leaves the old file as it was and is returned with the system's reason
// (and written to standard error).
//
// Several files that must change together (the files of one finished run) are replaced as one
// commit: every temporary is written first, then a journal naming them is put in the program
// folder, then they are renamed in order and the journal removed. RecoverCommit, run when the
// program folder is opened, finishes a commit whose journal was left behind by a crash and
// removes stray temporaries, so after a crash either every file of the set is new or none is.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <span>

namespace platform {

struct WriteResult {
    bool ok = true;
    QString error;  // for the user, when !ok: the file and the system's reason
};

// The whole new content of one file.
struct FileChange {
    QString Path;
    QByteArray Bytes;
};

inline const QString kTemporarySuffix = QStringLiteral(".hk-tmp");
inline const QString kJournalFileName = QStringLiteral("Records.journal");

// The temporary a new content of `path` is written to before it replaces the file.
inline QString TemporaryPathOf(const QString& path) { return path + kTemporarySuffix; }

// Reads bytes, replaces a file, commits a set of files. The base class is the real disk; a test
// store overrides the three steps below to fail or to stop dead ("crash") at a chosen step.
class FileStore {
 public:
    virtual ~FileStore() = default;

    // The first `maxBytes` bytes of the file (all of it when negative); empty when the file is
    // missing or unreadable.
    QByteArray Read(const QString& path, qint64 maxBytes = -1);
    // Replaces the file at `path` whole with `bytes`.
    WriteResult Replace(const QString& path, const QByteArray& bytes);
    // Replaces every file of `changes` as one commit, its journal in the folder `root`. When a
    // path occurs twice the later content wins. On a failure before the journal is in place no
    // file has changed; the failure names the file whose temporary could not be written.
    WriteResult Commit(const QString& root, std::span<const FileChange> changes);

 protected:
    // The steps return 0 or the system's error number (errno).
    // Creates (or truncates) `path` and writes all of `bytes`, then syncs it to the disk.
    virtual int WriteNewFile(const QString& path, const QByteArray& bytes);
    // Renames `from` over `to`, then syncs the folder.
    virtual int RenameFile(const QString& from, const QString& to);
    virtual void RemoveFile(const QString& path);

 private:
    void RemoveTemporaries(std::span<const FileChange> changes);
};

// The real disk.
FileStore& DiskFiles();

// Finishes or discards a commit left behind below `root` and removes stray temporaries of the
// program's own naming from `root` and its folders two levels down. A complete journal is rolled
// forward (every temporary it names that is still there is renamed over its file); a damaged
// one is discarded with its temporaries. Returns the texts of the steps that failed.
QStringList RecoverCommit(const QString& root);

}  // namespace platform
