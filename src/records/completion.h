#pragma once

// What happens when a run is finished (CompleteRun and its steps) or abandoned
// (RecordInterruption): the run's place in its best-100 table, its section laps, the run files,
// the practice history, and the window's part through CompletionUi.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/run_records.h"
#include "platform/file_store.h"
#include "records/record_files.h"
#include "records/run_file.h"
#include "scoring/scoring.h"

namespace records {

inline constexpr int kBestTimeRows = 15;

// The rank tables of the current practice range, held by the main window and updated by
// CompleteRun.
struct RangeTables {
    ChapterRankTables ChapterTables{};  // the mode's chapter tables (whole-chapter range)
    SectionRankTables SectionTables{};  // the chapter's through tables (whole chapter) or
                                        // practice tables (SectionMode)
    RankTable CurrentRankTable;         // the chapter's table, or the section's practice table
};

// Reads the tables of `range` as the main window does on choosing it: the ChapterRankFile and
// the ThroughRankFile for a whole chapter, the PracticeRankFile for a section.
RangeTables LoadRangeTables(const QString& root, const engine::RunRange& range);

// The history slot of a range.
int SectionSlotOf(const engine::RunRange& range);

// Which run file the record-detail window reads.
enum class DetailSource { BestRun, LastRun };

// One row of the best-times panel: Label14 (speed "#0.00") and Label16 (grade code in its font);
// both "-" for an empty slot.
struct BestTimeRow {
    QString SpeedText;
    QString GradeCode;
    QString GradeFont;
    bool operator==(const BestTimeRow&) const = default;
};
using BestTimeRows = std::array<BestTimeRow, kBestTimeRows>;

// Rows 0..14 of the best-times panel from slots 0..14 of `table`.
BestTimeRows BestTimesPanel(const RankTable& table, InputMode mode,
                            const corpus::SectionInfo& section);

// The window's part of run completion. The main window implements it; calls arrive in the order
// of the completion steps, the two Show* windows being modal.
class CompletionUi {
 public:
    virtual ~CompletionUi() = default;
    // Goal lamp Indicator(0): yellow (&H0FFFFF) when the goal time was missed, blue otherwise.
    virtual void ShowGoalLamp(bool goalMissed) = 0;
    // Row `row` (0..14) of the best-times panel turns red.
    virtual void MarkBestTimeRow(int row) = 0;
    // Label10 shows the grade code in its font, KeikaTime the speed text ("#0.0" and a blank).
    virtual void ShowRunResult(const scoring::Grade& grade, const QString& speedText) = 0;
    // Label14(0..14) and Label16(0..14).
    virtual void ShowBestTimes(const BestTimeRows& rows) = 0;
    // LowerDisplayMode other than 0: the status area back to its place, its labels visible.
    virtual void RestoreStatusArea() = 0;
    // The rank-in dialog frmDialog, modal; returns when it is closed.
    virtual void ShowRankIn(int finishRank) = 0;
    // Busy pointer, then the record-detail window at the main window's left and top, modal;
    // returns when it is closed.
    virtual void ShowRunDetail(DetailSource source) = 0;
};

struct CompletionResult {
    int FinishRank = kNotEntered;  // 0-based slot, 100 when the run did not enter
    DetailSource Detail = DetailSource::LastRun;
    RunHeader Header;
    std::vector<SectionLapResult> Laps;  // by section; SectionMode: only SectionIndex is set
    QStringList WriteErrors;             // the file that could not be written and why
    bool Saved() const { return WriteErrors.isEmpty(); }
};

// The record files one event changes, gathered and then replaced together as one commit of
// `files` (its journal in the program folder `root`): after a failure or a crash either all of
// them are new or none is. A save left behind by an earlier commit is finished first, when the
// set is made, before any file is read for it; when that save still cannot be finished, nothing
// is written and Commit says why.
class RecordSet {
 public:
    explicit RecordSet(QString root, platform::FileStore& files);

    const QString& Root() const { return root_; }
    // The whole new content of a record file: what its layout holds, no more. (A longer old file
    // loses the tail that belongs to no record.)
    void Write(const QString& path, const QByteArray& bytes);
    // Replaces every gathered file; the texts for the user when not every file was written (what
    // was and was not written, and why), empty when all were.
    QStringList Commit();

 private:
    QString root_;
    platform::FileStore& files_;
    std::vector<platform::FileChange> changes_;
    QStringList blocked_;  // why an earlier save left behind stops this one
};

// Places a finished run in its table (`tables`, updated), shows its grade, speed and the best
// times, writes every record file it touches below the program folder `root` as one commit,
// then shows the rank-in dialog and the run's detail. `today` is the current DayNumber. A failed
// write leaves every record file as it was; the failure is returned for the window to report.
CompletionResult CompleteRun(const engine::FinishedRun& run, RangeTables& tables,
                             const QString& root, std::int32_t today, CompletionUi& ui,
                             platform::FileStore& files);

// Whole-chapter run: the lap of every section of the chapter (English lines merged into their
// sections), each entered into its through table in `throughTables`. Returns the laps with their
// ranks (100 when not entered).
std::vector<SectionLapResult> SplitChapterRun(const engine::FinishedRun& run,
                                              SectionRankTables& throughTables, std::int32_t today);

// The run file of `run` (header, line blocks or stroke count, keystroke records) in the best-run
// or last-run folder.
void WriteRunFile(RecordSet& set, RunFileKind kind, const engine::FinishedRun& run,
                  const RunHeader& header, std::span<const SectionLapResult> laps);

// Whole-chapter range: raises by one every lap rank of the stored best run that this run's lap
// (`laps`) reached or passed, in place, leaving its keystrokes untouched. Nothing happens for a
// section range.
void UpdateBestLapRanks(RecordSet& set, const engine::RunRange& range,
                        std::span<const SectionLapResult> laps);

// The history totals and day file with a finished run of `seconds`, or with an abandoned run
// of `seconds` since "GO!".
void RecordPractice(RecordSet& set, const engine::RunRange& range, float seconds,
                    std::int32_t today);
void RecordInterruption(RecordSet& set, const engine::RunRange& range, float seconds,
                        std::int32_t today);
// An abandoned run on its own: its history files as one commit; the texts of the failure.
QStringList RecordInterruption(const QString& root, const engine::RunRange& range, float seconds,
                               std::int32_t today, platform::FileStore& files);

}  // namespace records
