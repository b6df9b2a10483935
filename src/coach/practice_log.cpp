/*
 * Stores practice runs in an SQLite table, one row per run, with the keystrokes packed into a blob
 * and a text key built from the mode, the range and a hash of those keystrokes. OpenDatabase
 * checks the schema version, turns on WAL, creates the table and runs an integrity check;
 * PracticeLog::Open moves an unusable file aside and starts a fresh log in its place. Add and
 * AddRunsOf insert with OR IGNORE on the unique run key, so a run already stored is left as it is.
 * Every read goes through Query, which turns rows into LoggedRun values with one KeystrokeDecoder
 * shared by all rows. Free functions copy, check and checkpoint a log file without an open
 * PracticeLog.
 */
#include "coach/practice_log.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <span>

#include "coach/flat_map.h"
#include "platform/binary_file.h"
#include "platform/standard_error.h"

namespace coach {

using engine::KeystrokeRecord;

namespace {

// run_key is UNIQUE so that a run added twice, or imported from another log, is stored once. The
// (mode, day) index serves both the WHERE and the ORDER BY of RunsOf.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS runs ("
    " id INTEGER PRIMARY KEY,"
    " run_key TEXT NOT NULL UNIQUE,"
    " mode INTEGER NOT NULL,"
    " chapter INTEGER NOT NULL,"
    " section INTEGER NOT NULL,"
    " spelling TEXT NOT NULL,"
    " day INTEGER NOT NULL,"
    " finished INTEGER NOT NULL,"
    " strokes BLOB NOT NULL);"
    "CREATE INDEX IF NOT EXISTS runs_by_mode_day ON runs(mode, day);";

// The order of these columns fixes the column indices 0 to 7 that RowToRun reads. AddRunsOf uses
// the same list on both sides of its INSERT … SELECT.
constexpr const char* kColumns = "run_key, mode, chapter, section, spelling, day, finished, strokes";

// Gives the first part of a run key. Romaji, and any value not listed, gives 'R'.
QChar ModeLetter(corpus::InputMode mode) {
    switch (mode) {
        case corpus::InputMode::Kana:
            return u'K';
        case corpus::InputMode::English:
            return u'E';
        case corpus::InputMode::Romaji:
            break;
    }
    return u'R';
}

// Writes the six spelling choices as comma-separated integers, in the order that SpellingOf reads
// them back.
QString SpellingText(const corpus::RomajiSpelling& s) {
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(s.JiSpelling)
        .arg(s.FuSpelling)
        .arg(s.ShaSpelling)
        .arg(s.ChaSpelling)
        .arg(s.NSpelling)
        .arg(s.KaSpelling);
}

// A field that is missing or not a number reads as 0, so a shorter or damaged text still yields a
// spelling.
corpus::RomajiSpelling SpellingOf(const QString& text) {
    const QStringList f = text.split(u',');
    const auto at = [&f](int i) { return i < f.size() ? f[i].toInt() : 0; };
    return {at(0), at(1), at(2), at(3), at(4), at(5)};
}

QString ErrorText(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// Gives only success or failure; callers take the message from ErrorText, which reads the
// connection's last error.
bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A prepared statement that finalizes itself.
class Statement {
 public:
    // If preparing fails, stmt_ stays null and Ok() reports it. The destructor's sqlite3_finalize
    // accepts null.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void Bind(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary such as run.Key.toUtf8() may be
    // destroyed right after the call.
    void Bind(int i, const QByteArray& utf8) {
        sqlite3_bind_text(stmt_, i, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
    }
    void BindBlob(int i, const QByteArray& bytes) {
        sqlite3_bind_blob(stmt_, i, bytes.constData(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
    }
    int Step() { return sqlite3_step(stmt_); }

 private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Schema version of the open database, -1 when it cannot be read.
int UserVersion(sqlite3* db) {
    // A newly created file reads 0 here, and OpenDatabase then raises it to kSchemaVersion.
    Statement s(db, "PRAGMA user_version");
    if (!s.Ok() || s.Step() != SQLITE_ROW) return -1;
    return sqlite3_column_int(s.get(), 0);
}

// Opens and prepares a log; null (and `error`) when the file is no usable log.
sqlite3* OpenDatabase(const QString& path, QString* error) {
    sqlite3* db = nullptr;
    const QByteArray name = QFile::encodeName(path);
    // On failure db may still hold a handle that carries the message, so it is read and then
    // closed.
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        if (error) *error = db ? ErrorText(db) : QStringLiteral("out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    // Another connection's lock is waited on for up to 2000 ms before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    const int version = UserVersion(db);
    // A version above kSchemaVersion fails here; each later step runs only while ok holds, so the
    // first failure stops the chain.
    bool ok = version >= 0 && version <= kSchemaVersion;
    ok = ok && Exec(db, "PRAGMA journal_mode=WAL");
    ok = ok && Exec(db, "PRAGMA synchronous=NORMAL");
    ok = ok && Exec(db, kSchema);
    // The version is only ever raised, after the table and index exist.
    if (ok && version < kSchemaVersion) {
        ok = Exec(db, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    }
    // A damaged page shows itself on reading; the check reads every page of the tables.
    if (ok) {
        Statement check(db, "PRAGMA quick_check");
        // quick_check returns the single row "ok" for an intact file; any other first row counts
        // as damage.
        ok = check.Ok() && check.Step() == SQLITE_ROW &&
             QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0))) ==
                 "ok";
    }
    if (!ok) {
        // A too-new version is named in the error; any other failure carries SQLite's message.
        if (error) *error = version > kSchemaVersion
                                ? QStringLiteral("a newer program's log (version %1)").arg(version)
                                : ErrorText(db);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Decodes the `strokes` of many runs. The same few keys come back millions of times: a short
// key's text is made once and shared. Bytes past the end read as zeros, as a run file's do.
class KeystrokeDecoder {
 public:
    // Each record is read as a 4-byte little-endian time, a 2-byte little-endian signed length,
    // that many UTF-8 key bytes and one kind byte. A one-byte key takes 8 bytes, which is what the
    // reserve estimate assumes.
    std::vector<KeystrokeRecord> Decode(QByteArrayView bytes) {
        std::vector<KeystrokeRecord> log;
        log.reserve(static_cast<size_t>(bytes.size() / 8 + 1));
        const char* data = bytes.data();
        const qsizetype size = bytes.size();
        qsizetype pos = 0;
        const auto byteAt = [&](qsizetype at) -> std::uint8_t {
            return at < size ? static_cast<std::uint8_t>(data[at]) : 0;
        };
        while (pos < size) {
            KeystrokeRecord k;
            std::uint32_t time = 0;
            for (int i = 0; i < 4; ++i) time |= std::uint32_t{byteAt(pos + i)} << (8 * i);
            k.Time = static_cast<std::int32_t>(time);
            // A negative length is treated as zero bytes, so every record still moves pos on by at
            // least 7 and the loop ends.
            const auto length = static_cast<std::int16_t>(byteAt(pos + 4) | byteAt(pos + 5) << 8);
            pos += 6;
            const qsizetype n = std::max<qsizetype>(length, 0);
            // Only keys of at most 7 bytes that lie wholly inside the buffer are shared, because
            // Pack fits 7 bytes in the low 56 bits. Longer or cut-off keys are built for each
            // record, with bytes past the end read as zeros.
            if (n <= 7 && pos + n <= size) {
                k.Key = Shared(QByteArrayView(data + pos, n));
            } else {
                QByteArray key(n, '\0');
                if (pos < size) std::memcpy(key.data(), data + pos, size_t(std::min(n, size - pos)));
                k.Key = QString::fromUtf8(key);
            }
            pos += n;
            // A kind byte past the end reads as 0.
            k.Kind = static_cast<engine::StrokeKind>(byteAt(pos));
            pos += 1;
            log.push_back(std::move(k));
        }
        return log;
    }

 private:
    // The reference points into texts_, which a later insert may reallocate. The caller uses it
    // only in the assignment that follows at once.
    const QString& Shared(QByteArrayView utf8) {
        // The byte count goes in the top byte, so "a" and "a" followed by a zero byte pack to
        // different keys. An empty key packs to 0, never to FlatMap's reserved ~0.
        const std::uint64_t packed =
            FlatMap::Pack(std::span(reinterpret_cast<const std::uint8_t*>(utf8.data()),
                                    static_cast<size_t>(utf8.size())),
                          8);
        int at = index_.Find(packed);
        if (at < 0) {
            at = static_cast<int>(texts_.size());
            index_.Insert(packed, at);
            texts_.push_back(QString::fromUtf8(utf8));
        }
        return texts_[static_cast<size_t>(at)];
    }

    FlatMap index_;
    std::vector<QString> texts_;
};

// Column indices follow kColumns. SectionMode is not stored; it is worked out from the section
// index, as MakeLoggedRun does.
LoggedRun RowToRun(sqlite3_stmt* s, KeystrokeDecoder& decoder) {
    LoggedRun run;
    run.Key = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    run.Range.Mode = static_cast<corpus::InputMode>(sqlite3_column_int(s, 1));
    run.Range.ChapterIndex = sqlite3_column_int(s, 2);
    run.Range.SectionIndex = sqlite3_column_int(s, 3);
    run.Range.SectionMode = run.Range.SectionIndex != corpus::kWholeChapter;
    run.Spelling =
        SpellingOf(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 4))));
    run.Day = sqlite3_column_int(s, 5);
    run.Finished = sqlite3_column_int(s, 6) != 0;
    const void* blob = sqlite3_column_blob(s, 7);
    run.Keystrokes =
        decoder.Decode(QByteArrayView(static_cast<const char*>(blob), sqlite3_column_bytes(s, 7)));
    return run;
}

}  // namespace

// The key is the mode letter, "chapter-section" (or "chapter-T" for a whole chapter) and the first
// 16 hex digits of the SHA-1 of the encoded keystrokes, e.g. chapter 3, section 2 in kana gives
// "K:3-2:" plus 16 digits. The same keystrokes in the same range always give the same key.
QString RunKeyOf(const engine::RunRange& range, std::span<const KeystrokeRecord> log) {
    const QString rangeName =
        range.SectionIndex == corpus::kWholeChapter
            ? QStringLiteral("%1-T").arg(range.ChapterIndex)
            : QStringLiteral("%1-%2").arg(range.ChapterIndex).arg(range.SectionIndex);
    const QByteArray digest =
        QCryptographicHash::hash(EncodeKeystrokes(log), QCryptographicHash::Sha1);
    return QStringLiteral("%1:%2:%3")
        .arg(ModeLetter(range.Mode))
        .arg(rangeName)
        .arg(QString::fromLatin1(digest.toHex().left(16)));
}

// SectionMode is set from the section index before the key is made, so the in-memory run matches
// what RowToRun will rebuild.
LoggedRun MakeLoggedRun(const engine::RunRange& range, const corpus::RomajiSpelling& spelling,
                        std::int32_t day, bool finished, std::vector<KeystrokeRecord> keystrokes) {
    LoggedRun run;
    run.Range = range;
    run.Range.SectionMode = range.SectionIndex != corpus::kWholeChapter;
    run.Spelling = spelling;
    run.Day = day;
    run.Finished = finished;
    run.Keystrokes = std::move(keystrokes);
    run.Key = RunKeyOf(run.Range, run.Keystrokes);
    return run;
}

// Each record takes 7 bytes plus its key. Keys longer than INT16_MAX bytes are cut so that their
// length fits the 16-bit field.
QByteArray EncodeKeystrokes(std::span<const KeystrokeRecord> log) {
    platform::BinaryWriter w;
    for (const KeystrokeRecord& k : log) {
        QByteArray key = k.Key.toUtf8();
        if (key.size() > INT16_MAX) key.truncate(INT16_MAX);
        w.WriteInt32(k.Time);
        w.WriteInt16(static_cast<std::int16_t>(key.size()));
        w.WriteBytes(key);
        w.WriteBytes(QByteArray(1, static_cast<char>(k.Kind)));
    }
    return w.Bytes();
}

std::vector<KeystrokeRecord> DecodeKeystrokes(QByteArrayView bytes) {
    return KeystrokeDecoder().Decode(bytes);
}

// If the file cannot be used, it is renamed aside and a new log is created at the same path. Null
// is returned only when the rename or the second open fails.
std::unique_ptr<PracticeLog> PracticeLog::Open(const QString& path, const QDate& today,
                                               QString* notice) {
    QString error;
    if (sqlite3* db = OpenDatabase(path, &error)) {
        return std::unique_ptr<PracticeLog>(new PracticeLog(path, db));
    }
    // Keep the unusable file (and its write-ahead log) aside under a name of its own.
    const QString stem = path + QStringLiteral(".damaged-") + today.toString(Qt::ISODate);
    // The aside name is the path plus ".damaged-" and today's ISO date. If that name exists, "-2",
    // "-3" and so on are added until one is free.
    QString aside = stem;
    for (int n = 2; QFileInfo::exists(aside); ++n) aside = stem + QStringLiteral("-%1").arg(n);
    const bool existed = QFileInfo::exists(path);
    // If the damaged file cannot be moved, nothing is created over it; the error goes to standard
    // error.
    if (existed && !QFile::rename(path, aside)) {
        platform::ReportToStandardError(QStringLiteral("%1: %2").arg(path, error));
        return nullptr;
    }
    // The -wal and -shm files go along with the main file so the fresh log does not open beside
    // the old journal. A failed rename here is not checked.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            QFile::rename(path + QLatin1String(suffix), aside + QLatin1String(suffix));
    }
    if (sqlite3* db = OpenDatabase(path, &error)) {
        // The notice is set only when a file was moved aside; a missing file just yields a new,
        // empty log without one.
        if (notice && existed) *notice = DamagedLogMessage(QFileInfo(aside).fileName());
        return std::unique_ptr<PracticeLog>(new PracticeLog(path, db));
    }
    platform::ReportToStandardError(QStringLiteral("%1: %2").arg(path, error));
    return nullptr;
}

PracticeLog::~PracticeLog() { sqlite3_close(db_); }

// BEGIN IMMEDIATE takes the write lock before the insert. OR IGNORE makes a run whose key is
// already stored return true without a change.
bool PracticeLog::Add(const LoggedRun& run, QString* error) {
    Statement insert(db_,
                     "INSERT OR IGNORE INTO runs (run_key, mode, chapter, section, spelling, day,"
                     " finished, strokes) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    bool ok = insert.Ok() && Exec(db_, "BEGIN IMMEDIATE");
    if (ok) {
        insert.Bind(1, run.Key.toUtf8());
        insert.Bind(2, static_cast<std::int64_t>(run.Range.Mode));
        insert.Bind(3, run.Range.ChapterIndex);
        insert.Bind(4, run.Range.SectionIndex);
        insert.Bind(5, SpellingText(run.Spelling).toUtf8());
        insert.Bind(6, run.Day);
        insert.Bind(7, run.Finished ? 1 : 0);
        insert.BindBlob(8, EncodeKeystrokes(run.Keystrokes));
        ok = insert.Step() == SQLITE_DONE;
        ok = ok && Exec(db_, "COMMIT");
        // A failed step or COMMIT rolls the transaction back after its message is saved, since
        // ROLLBACK would replace it.
        if (!ok) {
            if (error) *error = ErrorText(db_);
            Exec(db_, "ROLLBACK");
            return false;
        }
    }
    // This is reached with ok false only when preparing or BEGIN failed.
    if (!ok && error) *error = ErrorText(db_);
    return ok;
}

bool PracticeLog::Contains(const QString& key) const {
    Statement s(db_, "SELECT 1 FROM runs WHERE run_key = ?");
    if (!s.Ok()) return false;
    s.Bind(1, key.toUtf8());
    return s.Step() == SQLITE_ROW;
}

int PracticeLog::RunCount() const {
    Statement s(db_, "SELECT count(*) FROM runs");
    return s.Ok() && s.Step() == SQLITE_ROW ? sqlite3_column_int(s.get(), 0) : 0;
}

// Arguments are bound as 64-bit integers from parameter 1 on. One decoder serves every row, so key
// texts are shared across all runs of the result.
std::vector<LoggedRun> PracticeLog::Query(const char* sql,
                                          const std::vector<std::int64_t>& args) const {
    std::vector<LoggedRun> runs;
    Statement s(db_, sql);
    if (!s.Ok()) return runs;
    for (size_t i = 0; i < args.size(); ++i) s.Bind(static_cast<int>(i + 1), args[i]);
    KeystrokeDecoder decoder;
    while (s.Step() == SQLITE_ROW) runs.push_back(RowToRun(s.get(), decoder));
    return runs;
}

// The limit picks the newest runs. For example, a limit of 500 keeps the 500 newest runs with day
// >= fromDay, which the reversal then puts oldest first.
std::vector<LoggedRun> PracticeLog::RunsOf(corpus::InputMode mode, std::int32_t fromDay,
                                           int limit) const {
    // Newest first, straight along the (mode, day) index, then turned round: sorting oldest
    // first in SQL would copy every keystroke blob through a temporary b-tree.
    const std::string sql = std::string("SELECT ") + kColumns +
                            " FROM runs WHERE mode = ? AND day >= ?"
                            " ORDER BY day DESC, id DESC LIMIT ?";
    std::vector<LoggedRun> runs =
        Query(sql.c_str(), {static_cast<std::int64_t>(mode), fromDay, limit});
    std::reverse(runs.begin(), runs.end());
    return runs;
}

// Returns the runs in the order they were inserted.
std::vector<LoggedRun> PracticeLog::AllRuns() const {
    const std::string sql = std::string("SELECT ") + kColumns + " FROM runs ORDER BY id";
    return Query(sql.c_str(), {});
}

namespace {

// Attaches the log file `path` to `db` as "other"; false when it cannot be.
bool AttachOther(sqlite3* db, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // The path is bound as a parameter rather than pasted into the SQL.
    Statement attach(db, "ATTACH DATABASE ? AS other");
    if (!attach.Ok()) return false;
    sqlite3_bind_text(attach.get(), 1, name.constData(), static_cast<int>(name.size()),
                      SQLITE_TRANSIENT);
    return attach.Step() == SQLITE_DONE;
}

}  // namespace

// Returns the number of runs actually inserted (keys already present are skipped and not counted),
// or -1 with error set. The other log is detached on every path once it is attached.
int PracticeLog::AddRunsOf(const QString& otherPath, QString* error) {
    if (!AttachOther(db_, otherPath)) {
        if (error) *error = ErrorText(db_);
        return -1;
    }
    // ORDER BY id keeps the other log's insertion order, so the new rows get ids in that same
    // order.
    const std::string insert = std::string("INSERT OR IGNORE INTO main.runs (") + kColumns +
                               ") SELECT " + kColumns + " FROM other.runs ORDER BY id";
    int added = -1;
    if (Exec(db_, "BEGIN IMMEDIATE")) {
        if (Exec(db_, insert.c_str())) added = sqlite3_changes(db_);
        if (added < 0 || !Exec(db_, "COMMIT")) {
            added = -1;
            if (error) *error = ErrorText(db_);
            Exec(db_, "ROLLBACK");
        }
    } else if (error) {
        *error = ErrorText(db_);
    }
    Exec(db_, "DETACH DATABASE other");
    return added;
}

// Counts the other log's runs whose key this log lacks, which is the number AddRunsOf would insert
// from it. Returns -1 with error set on failure.
int PracticeLog::CountRunsLacked(const QString& otherPath, QString* error) const {
    int lacked = -1;
    if (AttachOther(db_, otherPath)) {
        // Finalized before the log is detached (a statement still open would keep it).
        Statement count(db_,
                        "SELECT count(*) FROM other.runs WHERE run_key NOT IN"
                        " (SELECT run_key FROM main.runs)");
        if (count.Ok() && count.Step() == SQLITE_ROW) lacked = sqlite3_column_int(count.get(), 0);
        if (lacked < 0 && error) *error = ErrorText(db_);
    } else if (error) {
        *error = ErrorText(db_);
    }
    Exec(db_, "DETACH DATABASE other");
    return lacked;
}

// The SQLite backup API overwrites the target's main database with the source's pages. The source
// is opened without CREATE, so a missing source fails instead of copying an empty file.
bool CopyPracticeLog(const QString& source, const QString& target, QString* error) {
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    const auto fail = [&](sqlite3* db) {
        if (error) *error = db ? ErrorText(db) : QStringLiteral("out of memory");
        sqlite3_close(from);
        sqlite3_close(to);
        return false;
    };
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK) {
        return fail(from);
    }
    sqlite3_busy_timeout(from, 2000);
    if (sqlite3_open_v2(QFile::encodeName(target).constData(), &to,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        return fail(to);
    }
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) return fail(to);
    // All pages in one step; a writer holding the log makes the step wait and try again.
    int rc = SQLITE_OK;
    // Up to 100 tries, 50 ms apart, so roughly five seconds of waiting on a busy source before
    // giving up.
    for (int attempt = 0; attempt < 100; ++attempt) {
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
        sqlite3_sleep(50);
    }
    // The backup must be finished before either connection is closed. Only the last step's code
    // decides success.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        if (error) *error = QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(from);
        sqlite3_close(to);
        return false;
    }
    sqlite3_close(from);
    // A failed close of the target still counts as a failure.
    return sqlite3_close(to) == SQLITE_OK || fail(nullptr);
}

// Opens without creating. Version 0 (never set) or one above kSchemaVersion is refused. Runs is
// filled in only when the file is intact and holds a runs table with every column; otherwise
// Problem says why.
LogFileCheck CheckPracticeLogFile(const QString& path) {
    LogFileCheck check;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK) {
        check.Problem = db ? ErrorText(db) : QStringLiteral("out of memory");
        sqlite3_close(db);
        return check;
    }
    const int version = UserVersion(db);
    if (version < 0) {
        check.Problem = ErrorText(db);
    } else if (version < 1 || version > kSchemaVersion) {
        check.Problem = QStringLiteral("a practice log of an unknown version (%1)").arg(version);
    } else {
        Statement quick(db, "PRAGMA quick_check");
        const bool intact =
            quick.Ok() && quick.Step() == SQLITE_ROW &&
            QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(quick.get(), 0))) == "ok";
        Statement kind(db, "SELECT type FROM sqlite_schema WHERE name = 'runs'");
        const bool isTable =
            kind.Ok() && kind.Step() == SQLITE_ROW &&
            QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(kind.get(), 0))) ==
                "table";
        // Preparing with LIMIT 0 reads no rows but fails if any listed column is missing.
        Statement table(db, (std::string("SELECT ") + kColumns + " FROM runs LIMIT 0").c_str());
        Statement count(db, "SELECT count(*) FROM runs");
        if (!intact) {
            check.Problem = QStringLiteral("a damaged practice log");
        } else if (!isTable || !table.Ok() || !count.Ok() || count.Step() != SQLITE_ROW) {
            check.Problem = QStringLiteral("not a practice log (no table of runs)");
        } else {
            check.Runs = sqlite3_column_int(count.get(), 0);
        }
    }
    sqlite3_close(db);
    return check;
}

// TRUNCATE copies the write-ahead log into the main file and empties it. A version read is needed
// first so the file is known to open as a database.
bool CheckpointPracticeLog(const QString& path) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                              nullptr) == SQLITE_OK;
    ok = ok && UserVersion(db) >= 0 && Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    // Closing the last connection of a WAL database checkpoints it and removes its -wal file.
    sqlite3_close(db);
    return ok;
}

// Builds the notice shown after a damaged log was set aside, naming the file it was kept as.
QString DamagedLogMessage(const QString& keptAs) {
    return QStringLiteral(
               "練習ログ（Practice.sqlite）が壊れていたため、%1 として残し、新しい練習ログを"
               "始めました。")
        .arg(keptAs);
}

}  // namespace coach
