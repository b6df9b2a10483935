#pragma once

// The backup archive ("*.hkbackup"): a ZIP file holding "manifest.json" and the program's files
// of one program folder (backup/data_files.h), each under its relative path with '/'. The
// manifest lists every file with its size and SHA-256; an archive is read only when it matches
// its manifest exactly.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace backup {

inline const QString kManifestEntryName = QStringLiteral("manifest.json");
inline const QString kManifestFormat = QStringLiteral("hoshikaze-backup");
inline constexpr int kManifestVersion = 1;

struct ManifestFile {
    QString Path;  // relative to the program folder, '/' separators
    qint64 Size = 0;
    QByteArray Sha256;  // lower-case hex
};

struct Manifest {
    int Version = kManifestVersion;
    QString Program;  // the program's version that wrote the archive
    QString Created;  // ISO 8601 local time with its offset
    QString Machine;  // host name
    QString Id;       // a random UUID without braces, one per archive
    std::vector<ManifestFile> Files;
};

QByteArray ManifestJson(const Manifest& manifest);

// What an archive may hold at most before it is refused unread.
struct ArchiveLimits {
    qint64 MaxFiles = 20000;
    qint64 MaxFileBytes = qint64{256} << 20;
    qint64 MaxTotalBytes = qint64{1} << 30;
    qint64 MaxManifestBytes = qint64{8} << 20;
};

// The files of a verified archive by relative path.
using FileContents = std::map<QString, QByteArray>;

struct CreateOptions {
    QDateTime Created = QDateTime::currentDateTime();
    QString Machine;  // empty: this machine's host name
    QString Id;       // empty: a new random UUID
    // Called now and then with the work done so far and the whole; returning false cancels.
    std::function<bool(qint64 done, qint64 total)> Progress;
};

struct CreateResult {
    bool ok = false;
    bool Cancelled = false;
    QString error;  // when !ok and not cancelled
    int FileCount = 0;
    qint64 ArchiveBytes = 0;
    QString ArchivePath;
    Manifest WrittenManifest;
};

// Writes the program's files below `root` to `archivePath` (the practice log as one consistent
// state: backup/data_files.h, ReadPracticeLog): first to a temporary beside it,
// synced, then renamed over it, so a failed or cancelled backup leaves no archive behind (and
// an older file of that name as it was).
CreateResult CreateArchive(const QString& root, const QString& archivePath,
                           const CreateOptions& options = {});
// The same for files already in memory (paths relative, as in the archive).
CreateResult CreateArchiveOf(const FileContents& files, const QString& archivePath,
                             const CreateOptions& options = {});

struct ReadResult {
    bool ok = false;
    QString error;  // the first problem found, for the user
    Manifest ReadManifest;
    FileContents Files;
    int PracticeLogRuns = -1;  // the runs of the archive's practice log; -1 without one
};

// Opens and verifies an archive completely: the manifest present and of a known format and
// version; every listed path relative, without "..", one of the program's files and listed once;
// every listed file present as a regular entry with its size and SHA-256; no entry that is not
// listed; no link; sizes and counts within `limits`; a practice log an SQLite database of a known
// schema version, intact (checked on a temporary copy).
ReadResult ReadArchive(const QString& archivePath, const ArchiveLimits& limits = {});

}  // namespace backup
