#pragma once

// The practice log: every finished and every abandoned run with its whole keystroke log, kept in
// the SQLite database "Practice.sqlite" in the program folder (see README.md for its tables).
// It is the coach's memory: the record files keep only the best and the last run of a range.

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "corpus/corpus.h"
#include "engine/run_records.h"

struct sqlite3;

namespace coach {

inline constexpr const char* kPracticeLogFileName = "Practice.sqlite";
inline constexpr int kSchemaVersion = 1;  // PRAGMA user_version of the database

// One run as the log keeps it.
struct LoggedRun {
    QString Key;  // RunKeyOf(Range, Keystrokes)
    engine::RunRange Range;
    corpus::RomajiSpelling Spelling;
    std::int32_t Day = 0;   // records::DayNumber of the practice day
    bool Finished = false;  // false: abandoned (Esc, miss limit, range change)
    std::vector<engine::KeystrokeRecord> Keystrokes;  // records 0..StrokeCount, as a run file's
    bool operator==(const LoggedRun&) const = default;
};

// The key that identifies a run wherever it is found (the log, a last-run file, a best-run file,
// another computer's log): "<mode letter>:<range>:<16 hex digits>", e.g. "R:3-T:0123456789abcdef"
// (R, K, E for romaji, kana, English; the range named as its run files are, "3-T" or "3-10";
// the digits begin the SHA-1 of the keystroke records).
QString RunKeyOf(const engine::RunRange& range, std::span<const engine::KeystrokeRecord> log);

// A run ready for the log, its key filled in.
LoggedRun MakeLoggedRun(const engine::RunRange& range, const corpus::RomajiSpelling& spelling,
                        std::int32_t day, bool finished,
                        std::vector<engine::KeystrokeRecord> keystrokes);

// Runs' records as stored in the database: per record the time (int32), the key's length (int16)
// and bytes (UTF-8) and the kind (one byte), little-endian, as in a run file.
QByteArray EncodeKeystrokes(std::span<const engine::KeystrokeRecord> log);
std::vector<engine::KeystrokeRecord> DecodeKeystrokes(QByteArrayView bytes);

class PracticeLog {
 public:
    // Opens the log at `path`, creating it when missing. A file that cannot be read as a practice
    // log (damaged, not a database) is renamed to "<path>.damaged-<today, yyyy-MM-dd>" and a new
    // log is started; `notice` then gets the one message for the user. Null when not even a new
    // log can be created (the folder cannot be written): practice goes on without one, and the
    // reason goes to standard error only, the folder's own failure being the user's message.
    static std::unique_ptr<PracticeLog> Open(const QString& path, const QDate& today,
                                             QString* notice);
    ~PracticeLog();
    PracticeLog(const PracticeLog&) = delete;
    PracticeLog& operator=(const PracticeLog&) = delete;

    const QString& Path() const { return path_; }

    // Adds a run in one transaction. A run whose key is already there is left as it is (true).
    // False with `error` when the database refused the write.
    bool Add(const LoggedRun& run, QString* error = nullptr);
    bool Contains(const QString& key) const;
    int RunCount() const;

    // The runs of `mode` from day `fromDay` on, the newest `limit` (by day, then by the order
    // they were logged), oldest first.
    std::vector<LoggedRun> RunsOf(corpus::InputMode mode, std::int32_t fromDay, int limit) const;
    // Every run, in the order they were logged.
    std::vector<LoggedRun> AllRuns() const;

    // Adds every run of another log file (`otherPath`, checked with CheckPracticeLogFile) that
    // this log lacks, by run key, in one transaction; how many were added, or -1 with `error`
    // when refused (nothing added). Adding the same runs again adds nothing.
    int AddRunsOf(const QString& otherPath, QString* error = nullptr);
    // How many runs of the log file `otherPath` this log lacks; -1 with `error` when unreadable.
    int CountRunsLacked(const QString& otherPath, QString* error = nullptr) const;

 private:
    PracticeLog(QString path, sqlite3* db) : path_(std::move(path)), db_(db) {}
    std::vector<LoggedRun> Query(const char* sql, const std::vector<std::int64_t>& args) const;

    QString path_;
    sqlite3* db_ = nullptr;
};

// Copies the log at `source` to the new file `target` with SQLite's backup API: a log being
// written meanwhile (its write-ahead log included) is copied as one consistent state, never as
// the bytes of the file. False with `error` when it cannot be read or `target` written.
bool CopyPracticeLog(const QString& source, const QString& target, QString* error);

// What a log file from elsewhere (a backup) holds: `Problem` is empty when it is an SQLite
// database of a schema version this program reads, every page intact, with the runs table;
// `Runs` is its number of runs. The file is opened as it is, so check a temporary copy.
struct LogFileCheck {
    QString Problem;
    int Runs = 0;
};
LogFileCheck CheckPracticeLogFile(const QString& path);

// Merges the write-ahead log of the log at `path` into the file and removes it, so that the file
// alone holds the log (no connection may be open); false when the file is no usable database.
bool CheckpointPracticeLog(const QString& path);

// The message when a damaged log was kept aside as `keptAs` (its file name).
QString DamagedLogMessage(const QString& keptAs);

}  // namespace coach
