#pragma once

// Export of every record of the three input modes into files that spreadsheets and scripts
// read: per mode a folder ("romaji", "kana", "english") with
//   best.csv     every stored time of every rank table,
//   history.csv  the practice history, day by day and range by range,
//   runs.json    every stored run with its keystroke log.
// UTF-8; CSV with a header row, fields quoted where needed. Each file is written atomically.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "progress/record_store.h"

namespace progress {

// The folder name of a mode in an export.
QString ExportFolderName(InputMode mode);

// One CSV line (with CR LF): fields quoted when they hold a comma, a quote or a line break.
QByteArray CsvLine(const QStringList& fields);

// Which rank table a best.csv row comes from: "chapter" (whole-chapter runs), "practice"
// (section practice runs) or "through" (section laps inside whole-chapter runs).
enum class TableKind { Chapter, Practice, Through };
QString TableKindName(TableKind kind);

// The date of slot `slot` of a range's table, where the store knows it: slot 0's BestDate, or
// for the other slots of chapter and practice tables the first practice day whose best run of
// the range had exactly that time (rank tables keep no date of their own for them).
std::optional<std::int32_t> DateOfSlot(const ModeStore& store, TableKind kind, const Range& range,
                                       int slot);

// Speed and grade text of a time of a range ("" for both when the range has no keys).
QString SpeedText(InputMode mode, const Range& range, double seconds);
QString GradeText(InputMode mode, const Range& range, double seconds);

// Columns: range, table, rank, seconds, misses, date, speed, grade. Misses are given where the
// table keeps them (slot 0, and every slot of a through table), the date where it is known.
QByteArray BestCsv(const ModeStore& store);
// Columns: date, range, practice_seconds, runs, interruptions, lost_seconds, best_seconds. One
// row per practice day with the day's totals (range "all"), then one per range practised that
// day.
QByteArray HistoryCsv(const ModeStore& store);
// {"mode": ..., "runs": [{"range", "chapter", "section", "kind": "best"|"last", "seconds",
// "rank", "misses", "top_speed", "worst_speed", "records": [{"time_ms", "key", "kind"}]}]}
// time_ms counts from the start record (" GO!"); kind is accepted, completed, missed, extra or
// ignored; section is null for a whole chapter.
QByteArray RunsJson(const ModeStore& store);

struct ExportResult {
    bool ok = true;
    QString error;        // for the user, when !ok: the file or folder and the reason
    QStringList written;  // the files written, in order
};

// Reads the stores of all three modes below the program folder `root` and writes them into
// `outDir` (created when missing). Everything is read and formatted before the first file is
// written; every file is replaced atomically, and writing stops at the first failure.
ExportResult ExportRecords(const QString& root, const QString& outDir);

}  // namespace progress
