#pragma once

// What the record-detail window FormD shows of one stored run, computed without any widget:
// the caption, the summary list (List1), the keystroke list (List2) of the current view, the
// figure labels, the character grid Label1(0..299) with its colours, and the replay that
// re-enacts the run on the grid tick by tick. Time enters as an argument (`now`, milliseconds).

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "corpus/corpus.h"
#include "engine/run_records.h"
#include "records/completion.h"
#include "records/run_file.h"
#include "scoring/moving_speed.h"

namespace views {

using records::DetailSource;

// Reads the best-run or last-run file of `range` below the program folder `root`, in the form
// the range asks for (whole chapter or section). A missing file reads as no run.
records::RunFile ReadDetailRun(const QString& root, const engine::RunRange& range,
                               DetailSource source);

// Kana mode: turns each logged key code, from record 0 up to the first record whose Time is 0,
// into its kana. A code that has no kana shows the kana of the previous lookup (nothing before
// the first kana).
void TurnKeysIntoKana(std::vector<engine::KeystrokeRecord>& records);

// Whether a record completes a display character in the lists and the replay: Completed, or an
// Extra / Ignored "n" (the doubled n of ん, whose completion the log moved to it).
bool CompletesCharacter(const engine::KeystrokeRecord& record);

// The title column of a summary line: the Japanese ListTitle's first 8 characters and one blank,
// the English ListTitle, or for the whole chapter "Thru Preamble  　" / "第１章　通し　　 " forms.
QString SummaryTitle(corpus::InputMode mode, int chapter, int section);

// One summary line: title, speed "#0.000" in 8, " spm ", grade in 3, gap, rank ("--" from 100),
// "位  ", miss rate "#0.0" in 4, "% ms". A time that is not positive shows "-" for speed and grade.
QString SummaryLine(corpus::InputMode mode, const QString& title, float seconds, std::int32_t rank,
                    std::int32_t misses, const corpus::SectionInfo& counts);

// One view of the run: the whole chapter, or one section.
struct DetailView {
    int Section = corpus::kWholeChapter;  // kWholeChapter for the whole chapter
    QString DisplayChars;                 // the view's lines, one character per grid cell
    std::vector<int> LineStart;           // per line of the view, into DisplayChars
    std::vector<int> LineLength;
    int FirstRecord = 1;  // records FirstRecord..LastRecord (none when Last < First)
    int LastRecord = 0;
    corpus::SectionInfo Counts;   // catalogue entry of the view
    float Seconds = 0;            // run seconds, or the section's lap seconds
    QStringList Keystrokes;       // List2
    std::vector<bool> MissMarks;  // per display position of DisplayChars
    double MissSeconds = 0;
};

// Loads a view of `run`: the whole chapter (section = kWholeChapter) of a chapter record, one
// section of a chapter record, or the section of a section record (chapterRecord false).
DetailView LoadDetailView(corpus::InputMode mode, int chapter, bool chapterRecord, int section,
                          const records::RunFile& run);

enum class CellColour { Black, Red, Blue, LightGrey };

struct GridCell {
    QString Text;
    CellColour Colour = CellColour::Black;
    bool operator==(const GridCell&) const = default;
};

inline constexpr int kGridCells = 300;

// Texts of the figure labels.
struct DetailLabels {
    QString Speed;        // Label2(0): speed of the view, the replay's speed while replaying
    QString MovingSpeed;  // Label2(1): "CS", moving speed during the replay
    QString Top;          // Label22(0): "TS"
    QString Worst;        // Label22(1): "WS"
    QString NoMissSpeed;  // Label22(2): "Case NoMiss"
    QString MissLoss;     // Label22(3): "Miss"
    QString NoMissGrade;  // Label22(4)
    bool operator==(const DetailLabels&) const = default;
};

// The moving speed over the accepted keystrokes of a view, as the replay shows it: the times
// fed so far and the speed over them (trackers starting at 0 and 2000).
struct ReplaySpeed {
    ReplaySpeed(int speedWindow, std::int32_t startTime);
    // Adds the Time of the next accepted record; returns the shown "#0.0" text, or an empty text
    // while fewer than `speedWindow` records are in.
    QString Add(std::int32_t time);

    std::vector<std::int32_t> Times;
    scoring::MovingSpeed Speed;
};

// The open window's model: built from the range and the run read from its file.
class RecordDetail {
 public:
    RecordDetail(const engine::RunRange& range, DetailSource source, records::RunFile run);

    QString Caption() const;
    const QStringList& SummaryLines() const { return summary_; }
    const DetailView& View() const { return view_; }
    const std::array<GridCell, kGridCells>& Cells() const { return cells_; }
    int UsedCells() const;    // 300 in English, 228 otherwise
    int CellsPerRow() const;  // 50 in English, 38 otherwise
    const DetailLabels& Labels() const { return labels_; }
    const QString& ReplayCaption() const { return replayCaption_; }
    bool Replaying() const { return replaying_; }
    // The grid cell the replay types next, -1 outside a replay.
    int ReplayCell() const { return replaying_ ? cell_ : -1; }
    bool ChapterRecord() const { return !range_.SectionMode; }
    const records::RunFile& Run() const { return run_; }

    // A click on summary line `line`: the whole chapter (0) or section k (2 + k) of a chapter
    // record becomes the view. Returns false when the click is ignored.
    bool SelectSummaryLine(int line);
    // Command2 or R: starts the replay, or cancels a running one.
    void ToggleReplay(std::int64_t now);
    void StartReplay(std::int64_t now);
    void CancelReplay();
    // Timer1 (every 20 ms while replaying): shows at most one record.
    void ReplayTick(std::int64_t now);
    // The window closes: a running replay ends with it.
    void Close();

 private:
    void ShowView(int section);
    void PaintLine(int line);  // the view's line in the grid, marked cells red
    void FillFigures();
    void ShowRecord();
    void EndReplay();
    void RestoreGrid();
    bool Marked(int position) const;
    std::int32_t TimeOf(int record) const;

    engine::RunRange range_;
    DetailSource source_;
    records::RunFile run_;
    QStringList summary_;
    DetailView view_;
    std::array<GridCell, kGridCells> cells_;
    DetailLabels labels_;
    QString replayCaption_;

    // Replay state.
    bool replaying_ = false;
    int next_ = 0;
    std::int32_t base_ = 0;
    std::int64_t startTick_ = 0;
    int cell_ = 0;
    int line_ = 0;
    int accepted_ = 0;
    ReplaySpeed tracker_{20, 0};
    QString savedSpeed_;
    QString savedTop_;
    QString savedWorst_;
    std::array<QString, kGridCells> savedCells_;
};

}  // namespace views
