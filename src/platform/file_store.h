#pragma once

// The one way the program replaces its data files. A file is replaced only when every byte of
// its new content reached the disk: the content goes to a temporary beside it ("<name>.hk-tmp"),
// is written unbuffered and checked, synced, then renamed over the file, and the folder is
// synced. Any failure leaves the old file as it was and is returned with the system's reason
// (and written to standard error).
//
// Several files that must change together (the files of one finished run) are replaced as one
// commit: every temporary is written and synced, their folders are synced, then a journal naming
// them (with the length and checksum of each new content, and its own length and checksum) is
// put in the data folder, then they are renamed and the journal removed once every file is in
// place. RecoverCommit, run when the data folder is opened and before every commit, finishes a
// commit whose journal was left behind, or rolls it back when it cannot be finished whole, so
// after a crash or a power loss either every file of the set is new or none is. The journal's
// format is described in src/records/README.md.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <vector>

namespace platform {

struct WriteResult {
    bool ok = true;
    QString error;  // for the user, when !ok: the file and the system's reason
};

// The outcome of a commit. When !ok, either nothing changed (`Written` and `Pending` empty,
// `error` names the file that could not be written), or the commit was made but some renames
// failed: `Written` holds the files replaced, `Pending` the texts "<file>: <reason>" of those
// whose new content waits in its temporary; the journal stays, and the next RecoverCommit tries
// them again.
struct CommitResult : WriteResult {
    QStringList Written;
    QStringList Pending;
};

// The outcome of RecoverCommit: texts for the user, and whether a journal still waits because a
// file of its set cannot be replaced (the save is then kept and tried again).
struct RecoveryResult {
    QStringList Messages;
    bool Pending = false;
};

// The whole new content of one file.
struct FileChange {
    QString Path;
    QByteArray Bytes;
};

// Tells whether a path relative to the data folder ("/" separators) names a file a commit may
// write. A journal naming anything else is not followed.
using CommitNames = std::function<bool(const QString& relative)>;

inline const QString kTemporarySuffix = QStringLiteral(".hk-tmp");
inline const QString kJournalFileName = QStringLiteral("Records.journal");
inline const QString kDamagedJournalFileName = QStringLiteral("Records.journal.damaged");

// The temporary a new content of `path` is written to before it replaces the file.
inline QString TemporaryPathOf(const QString& path) { return path + kTemporarySuffix; }

// Reads bytes, replaces a file, commits a set of files. The base class is the real disk; a test
// store overrides the steps below to fail, to stop dead ("crash") at a chosen step, or to record
// their order.
class FileStore {
 public:
    virtual ~FileStore() = default;

    // The first `maxBytes` bytes of the file (all of it when negative); empty when the file is
    // missing or unreadable.
    QByteArray Read(const QString& path, qint64 maxBytes = -1);
    // Replaces the file at `path` whole with `bytes`.
    WriteResult Replace(const QString& path, const QByteArray& bytes);
    // Replaces every file of `changes` (each inside the folder `root`) as one commit, its journal
    // in `root`. When a path occurs twice the later content wins. On a failure before the journal
    // is in place no file has changed; the failure names the file whose temporary could not be
    // written.
    CommitResult Commit(const QString& root, std::span<const FileChange> changes);
    // Finishes or rolls back a commit left behind in `root` (see above) and removes stray
    // temporaries of the program's own naming from `root` and its folders two levels down. Only
    // files `names` accepts are ever renamed; a journal naming any other, or failing its
    // checksum, is kept aside as "Records.journal.damaged".
    RecoveryResult RecoverCommit(const QString& root, const CommitNames& names);

 protected:
    // The steps return 0 or the system's error number (errno).
    // Creates (or truncates) `path` and writes all of `bytes`, then syncs it to the disk.
    virtual int WriteNewFile(const QString& path, const QByteArray& bytes);
    // Renames `from` over `to` (the folder is not synced: SyncFolder does that).
    virtual int RenameFile(const QString& from, const QString& to);
    virtual int RemoveFile(const QString& path);
    // Syncs the folder `folder`, so that the names created, renamed or removed in it are on the
    // disk. Folders that cannot be synced (some file systems refuse) count as synced.
    virtual int SyncFolder(const QString& folder);

 private:
    struct JournalEntry;
    void RemoveTemporaries(std::span<const FileChange> changes);
    bool Holds(const QString& path, const JournalEntry& entry);
    int SyncFolders(const QStringList& paths, QString* failed = nullptr);
    RecoveryResult RollForward(const QString& root, const std::vector<JournalEntry>& entries);
    RecoveryResult Rebuild(const QString& root, const QByteArray& damaged,
                           const std::vector<JournalEntry>& entries);
    RecoveryResult SetAside(const QString& root);
    void RemoveStrays(const QString& root, std::span<const JournalEntry> keep,
                      QStringList& messages);
};

// The real disk.
FileStore& DiskFiles();

// DiskFiles().RecoverCommit(root, names).
RecoveryResult RecoverCommit(const QString& root, const CommitNames& names);

}  // namespace platform
