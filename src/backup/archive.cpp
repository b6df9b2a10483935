/*
 * Writes and verifies the backup archive: a ZIP built with libzip from the program's data files
 * plus a JSON manifest of their sizes and SHA-256 sums. CreateArchive reads the files from disk
 * and hands them to CreateArchiveOf, which builds the manifest, writes everything into a temporary
 * beside the target, syncs it and renames it into place. ReadArchive checks each entry's name and
 * type, validates the manifest, reads every listed file at its exact size and hash, and refuses
 * unlisted entries or an unusable practice log, returning no contents on any refusal.
 */
#include "backup/archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUuid>
#include <cerrno>
#include <cstring>
#include <memory>

#include "backup/data_files.h"
#include "platform/file_store.h"

#ifndef HK_PROGRAM_VERSION
#define HK_PROGRAM_VERSION "0"
#endif

namespace backup {

namespace {

// Lower-case hex, the form the manifest stores and ParseManifest's pattern accepts.
QByteArray Sha256Hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString ZipReason(zip_t* za) { return QString::fromLocal8Bit(zip_strerror(za)); }

QString ZipOpenReason(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Syncs a file or a folder to the disk; 0 or errno. Folders that refuse a sync are let be.
int Sync(const QString& path, bool folder) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return errno;
    int result = ::fsync(fd) == 0 ? 0 : errno;
    if (folder && (result == EINVAL || result == EROFS)) result = 0;
    ::close(fd);
    return result;
}

// Discarding, not closing: a handle dropped on an early return leaves nothing written; only an
// explicit zip_close writes the archive.
struct ZipCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

// Shared with libzip's progress and cancel callbacks through a void pointer, so it must live until
// zip_close returns. With 1000 input bytes, Done is 1000 and Total 2000; halfway through
// compression the callback reports 1500 of 2000.
struct ProgressState {
    const CreateOptions* Options = nullptr;
    qint64 Done = 0;   // bytes before the compression phase
    qint64 Total = 0;  // input bytes read, plus as much again for the compression
    bool Cancelled = false;
};

// Without a Progress callback this only returns whether the run is cancelled; once the callback
// has returned false it is not called again, and every later call returns false.
bool Report(ProgressState& state, qint64 done) {
    if (!state.Options->Progress || state.Cancelled) return !state.Cancelled;
    if (!state.Options->Progress(done, state.Total)) state.Cancelled = true;
    return !state.Cancelled;
}

// True when a path may name a file below the program folder: relative, '/' separated, no
// empty, "." or ".." part.
QString PathProblem(const QString& path) {
    // Empty when the path is acceptable, otherwise a message for the user naming the problem.
    if (path.isEmpty()) return QStringLiteral("an entry without a name");
    // A ':' as the second character refuses drive-letter paths like "C:x" as absolute.
    if (path.startsWith(u'/') || path.contains(u'\\') || QDir::isAbsolutePath(path) ||
        (path.size() >= 2 && path[1] == u':')) {
        return QStringLiteral("an absolute path: %1").arg(path);
    }
    // Splitting on '/' also catches doubled or trailing slashes, which yield empty parts, e.g.
    // "a//b" or "a/".
    for (const QString& part : path.split(u'/')) {
        if (part == u"..") return QStringLiteral("a path with \"..\": %1").arg(path);
        if (part.isEmpty() || part == u".") return QStringLiteral("a malformed path: %1").arg(path);
    }
    return {};
}

}  // namespace

// Sizes go in as doubles, the only number type of QJsonValue; ParseManifest refuses any that does
// not convert back to the same whole number.
QByteArray ManifestJson(const Manifest& manifest) {
    QJsonArray files;
    for (const ManifestFile& f : manifest.Files) {
        files.append(QJsonObject{{QStringLiteral("path"), f.Path},
                                 {QStringLiteral("size"), static_cast<double>(f.Size)},
                                 {QStringLiteral("sha256"), QString::fromLatin1(f.Sha256)}});
    }
    const QJsonObject root{
        {QStringLiteral("format"), kManifestFormat},
        {QStringLiteral("version"), manifest.Version},
        {QStringLiteral("program"), manifest.Program},
        {QStringLiteral("created"), manifest.Created},
        {QStringLiteral("machine"), manifest.Machine},
        {QStringLiteral("id"), manifest.Id},
        {QStringLiteral("files"), files},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

CreateResult CreateArchive(const QString& root, const QString& archivePath,
                           const CreateOptions& options) {
    FileContents files;
    for (const QString& relative : ProgramDataFiles(root)) {
        // The practice log is never read directly: ReadPracticeLog copies and checks it, and
        // files[relative] is created empty for it to fill.
        if (relative == kPracticeLogPath) {
            QString problem;
            if (!ReadPracticeLog(QDir(root).filePath(relative), files[relative], &problem)) {
                CreateResult failed;
                failed.error = QStringLiteral("%1: %2").arg(QDir(root).filePath(relative), problem);
                return failed;
            }
            continue;
        }
        QFile f(QDir(root).filePath(relative));
        if (!f.open(QIODevice::ReadOnly)) {
            CreateResult failed;
            failed.error = QStringLiteral("%1: %2").arg(f.fileName(), f.errorString());
            return failed;
        }
        files[relative] = f.readAll();
    }
    return CreateArchiveOf(files, archivePath, options);
}

CreateResult CreateArchiveOf(const FileContents& files, const QString& archivePath,
                             const CreateOptions& options) {
    CreateResult result;
    Manifest& manifest = result.WrittenManifest;
    manifest.Program = QStringLiteral(HK_PROGRAM_VERSION);
    // Re-expressed at its own UTC offset, so the ISO text carries that offset.
    manifest.Created = options.Created.toOffsetFromUtc(options.Created.offsetFromUtc())
                           .toString(Qt::ISODate);
    manifest.Machine = options.Machine.isEmpty() ? QSysInfo::machineHostName() : options.Machine;
    manifest.Id = options.Id.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces)
                                       : options.Id;
    ProgressState state;
    state.Options = &options;
    // std::map iterates in path order, so the manifest lists files sorted, and the same order is
    // used below when adding entries.
    for (const auto& [path, bytes] : files) {
        state.Total += bytes.size();
        manifest.Files.push_back({path, bytes.size(), Sha256Hex(bytes)});
    }
    state.Done = state.Total;
    state.Total *= 2;
    const QByteArray manifestBytes = ManifestJson(manifest);
    // The first report, at the halfway mark, comes before any file is created, so cancelling here
    // leaves nothing on disk.
    if (!Report(state, state.Done)) {
        result.Cancelled = true;
        return result;
    }

    const QString temporary = platform::TemporaryPathOf(archivePath);
    const QByteArray temporaryName = QFile::encodeName(temporary);
    // Every failure after this point removes the temporary; a cancelled run returns no error text,
    // only Cancelled.
    auto fail = [&](const QString& reason) {
        ::unlink(temporaryName.constData());
        result.ok = false;
        result.Cancelled = state.Cancelled;
        result.error = state.Cancelled ? QString() : QStringLiteral("%1: %2").arg(archivePath, reason);
        return result;
    };
    int code = 0;
    ZipHandle za(zip_open(temporaryName.constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!za) return fail(ZipOpenReason(code));
    auto add = [&](const QString& name, const QByteArray& bytes) {
        // With freep 0, libzip reads the caller's buffer at zip_close without owning it, so
        // manifestBytes and every value in files must stay alive until then, which they do as a
        // local and the caller's map.
        zip_source_t* source = zip_source_buffer(za.get(), bytes.constData(),
                                                 static_cast<zip_uint64_t>(bytes.size()), 0);
        if (source == nullptr) return false;
        const zip_int64_t index = zip_file_add(za.get(), name.toUtf8().constData(), source,
                                               ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        // Marks each entry a Unix regular file with mode 0644 in the upper 16 bits, the field
        // ReadArchive inspects to refuse links and other types.
        return zip_file_set_external_attributes(za.get(), static_cast<zip_uint64_t>(index), 0,
                                                ZIP_OPSYS_UNIX,
                                                static_cast<zip_uint32_t>(S_IFREG | 0644) << 16) == 0;
    };
    if (!add(kManifestEntryName, manifestBytes)) return fail(ZipReason(za.get()));
    for (const auto& [path, bytes] : files) {
        if (!add(path, bytes)) return fail(ZipReason(za.get()));
    }
    // Progress during zip_close, the compression phase, is mapped onto the second half: fraction
    // 0.25 with Done 1000 reports 1250 of 2000.
    zip_register_progress_callback_with_state(
        za.get(), 0.01,
        [](zip_t*, double fraction, void* ud) {
            auto* s = static_cast<ProgressState*>(ud);
            Report(*s, s->Done + static_cast<qint64>(fraction * static_cast<double>(s->Done)));
        },
        nullptr, &state);
    // Returning 1 asks libzip to abort zip_close once the user has cancelled through Report.
    zip_register_cancel_callback_with_state(
        za.get(), [](zip_t*, void* ud) { return static_cast<ProgressState*>(ud)->Cancelled ? 1 : 0; },
        nullptr, &state);
    // On failure here za still owns the handle, and ZipHandle discards it when fail returns.
    if (zip_close(za.get()) != 0) return fail(ZipReason(za.get()));
    za.release();  // closed: the handle is freed
    // A cancel that zip_close did not turn into an error still discards the written temporary.
    if (state.Cancelled) return fail(QString());
    // The data is synced before the rename so the final name never points to a partly written
    // file; the folder is synced after it so the rename itself persists.
    if (const int error = Sync(temporary, false)) return fail(SystemReason(error));
    if (::rename(temporaryName.constData(), QFile::encodeName(archivePath).constData()) != 0) {
        return fail(SystemReason(errno));
    }
    // The folder sync's result is not checked: the archive is already complete under its name.
    Sync(QFileInfo(archivePath).absolutePath(), true);
    result.ok = true;
    result.FileCount = static_cast<int>(files.size());
    result.ArchiveBytes = QFileInfo(archivePath).size();
    result.ArchivePath = archivePath;
    Report(state, state.Total);
    return result;
}

// ---- Reading ---------------------------------------------------------------------------------

namespace {

struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// The manifest from its JSON, or the problem with it.
QString ParseManifest(const QByteArray& json, Manifest& manifest) {
    // Empty on success; manifest is filled field by field as checks pass, so after a failure it
    // may be partly set.
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject()) return QStringLiteral("the manifest is not valid JSON");
    const QJsonObject o = doc.object();
    if (o.value(QStringLiteral("format")).toString() != kManifestFormat) {
        return QStringLiteral("the manifest is not of a backup of this program");
    }
    const QJsonValue version = o.value(QStringLiteral("version"));
    // Compared as a double, since JSON numbers are; the message prints the value as JSON, e.g. [2]
    // or ["1"], so a wrong type shows too.
    if (!version.isDouble() || version.toDouble() != kManifestVersion) {
        return QStringLiteral("the backup's version is not known: %1")
            .arg(QString::fromUtf8(QJsonDocument(QJsonArray{version}).toJson(QJsonDocument::Compact)));
    }
    manifest.Version = kManifestVersion;
    manifest.Program = o.value(QStringLiteral("program")).toString();
    manifest.Created = o.value(QStringLiteral("created")).toString();
    manifest.Machine = o.value(QStringLiteral("machine")).toString();
    manifest.Id = o.value(QStringLiteral("id")).toString();
    // QUuid::fromString yields a null UUID for text it cannot parse, so a missing or malformed id
    // is refused.
    if (QUuid::fromString(manifest.Id).isNull()) return QStringLiteral("the manifest has no valid id");
    const QJsonValue files = o.value(QStringLiteral("files"));
    if (!files.isArray()) return QStringLiteral("the manifest has no file list");
    for (const QJsonValue& v : files.toArray()) {
        const QJsonObject f = v.toObject();
        const QJsonValue path = f.value(QStringLiteral("path"));
        const QJsonValue size = f.value(QStringLiteral("size"));
        const QString sha = f.value(QStringLiteral("sha256")).toString();
        // Static so the pattern is compiled once; it accepts exactly 64 lower-case hex digits, the
        // form Sha256Hex writes.
        static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
        // The size must be a non-negative whole number that survives conversion to qint64, so 12.5
        // or -1 is refused.
        if (!path.isString() || !size.isDouble() || size.toDouble() < 0 ||
            size.toDouble() != static_cast<double>(static_cast<qint64>(size.toDouble())) ||
            !hex.match(sha).hasMatch()) {
            return QStringLiteral("the manifest has a malformed file record");
        }
        manifest.Files.push_back(
            {path.toString(), static_cast<qint64>(size.toDouble()), sha.toLatin1()});
    }
    return {};
}

}  // namespace

ReadResult ReadArchive(const QString& archivePath, const ArchiveLimits& limits) {
    ReadResult result;
    auto refuse = [&](const QString& problem) {
        result.ok = false;
        result.error = problem;
        result.Files.clear();
        return result;
    };
    const QFileInfo info(archivePath);
    if (info.isSymLink() || !info.isFile()) {
        return refuse(QStringLiteral("%1: not a regular file").arg(archivePath));
    }
    int code = 0;
    ZipHandle za(zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS,
                          &code));
    if (!za) {
        return refuse(QStringLiteral("%1: not a readable archive (%2)")
                          .arg(archivePath, ZipOpenReason(code)));
    }
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    // One more than MaxFiles leaves room for the manifest entry itself.
    if (count < 0 || count > limits.MaxFiles + 1) {
        return refuse(QStringLiteral("the archive has too many entries (%1)").arg(count));
    }

    // Every entry: a safe name, a regular file, listed once.
    std::map<QString, zip_uint64_t> entries;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(za.get(), index, ZIP_FL_ENC_GUESS);
        const QString name = raw == nullptr ? QString() : QString::fromUtf8(raw);
        if (const QString problem = PathProblem(name); !problem.isEmpty()) return refuse(problem);
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // Types are checked only for entries recorded as Unix; an entry with no type bits (0)
        // passes as a plain file.
        if (zip_file_get_external_attributes(za.get(), index, 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX) {
            const mode_t type = (attributes >> 16) & S_IFMT;
            if (type == S_IFLNK) return refuse(QStringLiteral("a link: %1").arg(name));
            if (type != 0 && type != S_IFREG) {
                return refuse(QStringLiteral("not a regular file: %1").arg(name));
            }
        }
        if (!entries.emplace(name, index).second) {
            return refuse(QStringLiteral("an entry twice: %1").arg(name));
        }
    }

    // Reads an entry of exactly size bytes into out, returning an empty string or the problem;
    // both the directory's stated size and the actual data must match the manifest's size.
    auto readEntry = [&](zip_uint64_t index, const QString& name, qint64 size,
                         QByteArray& out) -> QString {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            return QStringLiteral("an unreadable entry: %1").arg(name);
        }
        if (static_cast<qint64>(st.size) != size) {
            return QStringLiteral("a size that differs from the manifest: %1").arg(name);
        }
        std::unique_ptr<zip_file_t, ZipFileCloser> f(zip_fopen_index(za.get(), index, 0));
        if (!f) return QStringLiteral("an unreadable entry: %1 (%2)").arg(name, ZipReason(za.get()));
        // One byte more than expected is requested so a longer entry shows: with size 10 the
        // buffer holds 11, and if 11 bytes arrive, got ends at 11 and the entry is refused.
        out.resize(size + 1);
        qint64 got = 0;
        while (got <= size) {
            const zip_int64_t n = zip_fread(f.get(), out.data() + got,
                                            static_cast<zip_uint64_t>(size + 1 - got));
            if (n < 0) {
                return QStringLiteral("a damaged entry: %1 (%2)")
                    .arg(name, QString::fromLocal8Bit(zip_file_strerror(f.get())));
            }
            // zip_fread returns 0 at the end of the data; a shorter entry ends the loop with got
            // below size.
            if (n == 0) break;
            got += n;
        }
        if (got != size) return QStringLiteral("a size that differs from the manifest: %1").arg(name);
        out.resize(size);
        return {};
    };

    const auto manifestEntry = entries.find(kManifestEntryName);
    if (manifestEntry == entries.end()) return refuse(QStringLiteral("the archive has no manifest"));
    {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), manifestEntry->second, 0, &st) != 0 ||
            static_cast<qint64>(st.size) > limits.MaxManifestBytes) {
            return refuse(QStringLiteral("the manifest is too large or unreadable"));
        }
        QByteArray json;
        if (const QString problem =
                readEntry(manifestEntry->second, kManifestEntryName, static_cast<qint64>(st.size), json);
            !problem.isEmpty()) {
            return refuse(problem);
        }
        if (const QString problem = ParseManifest(json, result.ReadManifest); !problem.isEmpty()) {
            return refuse(problem);
        }
    }
    const Manifest& manifest = result.ReadManifest;
    if (static_cast<qint64>(manifest.Files.size()) > limits.MaxFiles) {
        return refuse(QStringLiteral("the backup lists too many files"));
    }
    qint64 total = 0;
    for (const ManifestFile& f : manifest.Files) {
        if (const QString problem = PathProblem(f.Path); !problem.isEmpty()) return refuse(problem);
        if (!IsProgramDataFile(f.Path)) {
            return refuse(QStringLiteral("a file that is not one of the program's: %1").arg(f.Path));
        }
        // result.Files is filled as each file passes, so a path listed twice is found here on its
        // second listing.
        if (result.Files.count(f.Path) != 0) {
            return refuse(QStringLiteral("a file listed twice: %1").arg(f.Path));
        }
        // The total grows only while each file is within its own limit; with the defaults, five
        // files of 256 MiB each pass the file check, but the fifth pushes the total past 1 GiB.
        if (f.Size > limits.MaxFileBytes || (total += f.Size) > limits.MaxTotalBytes) {
            return refuse(QStringLiteral("a file too large: %1").arg(f.Path));
        }
        const auto entry = entries.find(f.Path);
        if (entry == entries.end()) return refuse(QStringLiteral("a missing file: %1").arg(f.Path));
        QByteArray bytes;
        if (const QString problem = readEntry(entry->second, f.Path, f.Size, bytes);
            !problem.isEmpty()) {
            return refuse(problem);
        }
        if (Sha256Hex(bytes) != f.Sha256) {
            return refuse(QStringLiteral("a checksum that does not match: %1").arg(f.Path));
        }
        result.Files[f.Path] = std::move(bytes);
    }
    // Every entry besides the manifest must be one of the listed files; nothing unlisted can ride
    // along.
    for (const auto& [name, index] : entries) {
        if (name != kManifestEntryName && result.Files.count(name) == 0) {
            return refuse(QStringLiteral("an entry the manifest does not list: %1").arg(name));
        }
    }
    // The practice log is opened as a database only through a temporary copy; its run count goes
    // to the result for the caller.
    if (const auto log = result.Files.find(kPracticeLogPath); log != result.Files.end()) {
        const coach::LogFileCheck check = CheckPracticeLogBytes(log->second);
        if (!check.Problem.isEmpty()) {
            return refuse(QStringLiteral("a practice log that cannot be used: %1 (%2)")
                              .arg(kPracticeLogPath, check.Problem));
        }
        result.PracticeLogRuns = check.Runs;
    }
    result.ok = true;
    return result;
}

}  // namespace backup
