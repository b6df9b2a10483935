/*
 * Builds the model behind the record-detail window from one stored run file: the display
 * characters of each view, the range of keystroke records it covers, the listed keystrokes with
 * their miss marks, the summary lines, the speed figures and a timed replay. The RecordDetail
 * constructor turns Kana keys into kana, writes the summary lines and calls ShowView. ShowView
 * loads a DetailView through LoadDetailView, paints its first line into cells_ and fills the
 * labels. A replay runs as StartReplay, then repeated ReplayTick calls (each may call ShowRecord
 * and PaintLine), then EndReplay or CancelReplay. StartReplay saves the labels and cell texts, and
 * both endings restore them from those saved copies.
 */
#include "views/record_detail/record_detail_rows.h"

#include <algorithm>
#include <utility>

#include "records/record_files.h"
#include "scoring/scoring.h"

namespace views {

using corpus::InputMode;
using engine::KeystrokeRecord;
using engine::StrokeKind;

namespace {

// A full-width blank, used as the blank character in Kana and Romaji lines and as the gap before a
// rank.
const QString kIdeographicSpace = QStringLiteral("　");

struct KeystrokeColumns {
    QString Prefix;
    QString Separator;
    QString Blank;  // the blank display character
};

// Romaji, and any mode the switch does not name, gets no prefix, a two-space separator and the
// full-width blank.
KeystrokeColumns KeystrokeColumnsOf(InputMode mode) {
    switch (mode) {
        case InputMode::English:
            return {QStringLiteral(" "), QStringLiteral("  "), QStringLiteral(" ")};
        case InputMode::Kana:
            return {QString(), QStringLiteral(" "), kIdeographicSpace};
        case InputMode::Romaji:
            break;
    }
    return {QString(), QStringLiteral("  "), kIdeographicSpace};
}

bool IsWaste(StrokeKind kind) { return kind == StrokeKind::Extra || kind == StrokeKind::Ignored; }

bool IsAccepted(StrokeKind kind) {
    return kind == StrokeKind::Accepted || kind == StrokeKind::Completed;
}

// Needs i ≥ 1; LoadDetailView keeps FirstRecord at least 1. The subtraction is done in 64 bits so
// two large 32-bit times cannot overflow.
std::int64_t Interval(const std::vector<KeystrokeRecord>& records, int i) {
    return static_cast<std::int64_t>(records[i].Time) -
           static_cast<std::int64_t>(records[i - 1].Time);
}

// The lines of a chapter that make up a section in the mode.
std::vector<int> LinesOfSection(InputMode mode, int chapter, int section) {
    // English sections span several lines as given by corpus; in other modes the section index is
    // the line index.
    if (mode == InputMode::English) return corpus::EnglishLinesOfSection(chapter, section);
    return {section};
}

// An out-of-range line yields one shared default block, so callers read zero stroke ends and empty
// laps instead of reading past the vector.
const records::LineBlock& LineBlockAt(const records::RunFile& run, int line) {
    static const records::LineBlock kZero;
    if (line < 0 || line >= static_cast<int>(run.Lines.size())) return kZero;
    return run.Lines[line];
}

// The keystroke list and the miss marks of a view whose records and characters are set.
void BuildKeystrokeList(InputMode mode, const std::vector<KeystrokeRecord>& records,
                        DetailView& view) {
    // Each listed line is prefix, expected character, separator, typed key, mark and the interval
    // since the previous record, in seconds formatted by Fixed3.
    const KeystrokeColumns columns = KeystrokeColumnsOf(mode);
    const QString noMark = QStringLiteral("      ");
    const QString missMark = QStringLiteral(" miss ");
    const QString wasteMark = QStringLiteral(" muda ");
    // One slot longer than the display characters, so a miss made after the last character still
    // has a place; the clamp below also covers any cell that runs further.
    view.MissMarks.assign(view.DisplayChars.size() + 1, false);
    view.Keystrokes.clear();
    // An empty range (LastRecord below FirstRecord) reserves nothing, and the loop adds no lines.
    if (view.LastRecord >= view.FirstRecord) {
        view.Keystrokes.reserve(view.LastRecord - view.FirstRecord + 1);
    }
    auto displayAt = [&](int cell) {
        return cell < view.DisplayChars.size() ? QString(view.DisplayChars[cell]) : columns.Blank;
    };
    // The expected character is shown only on the first stroke aimed at a character. In Romaji,
    // typing か as "k" then "a" lists か beside "k" and a blank beside "a"; "a" completes the
    // character and moves the cell on.
    QString expected = displayAt(0);
    int cell = 0;
    for (int i = view.FirstRecord; i <= view.LastRecord; ++i) {
        const KeystrokeRecord& record = records[i];
        const bool completes = CompletesCharacter(record);
        const QString* mark = &noMark;
        if (record.Kind == StrokeKind::Missed) {
            mark = &missMark;
        } else if (IsWaste(record.Kind)) {
            mark = &wasteMark;
        }
        // A wasted stroke that still completes a character (only an "n", per CompletesCharacter)
        // is listed against a blank, yet it moves the cell on below.
        if (IsWaste(record.Kind) && completes) expected = columns.Blank;
        if (record.Kind == StrokeKind::Missed) {
            // A miss marks the character being typed at that moment.
            view.MissMarks[std::min<qsizetype>(cell, view.MissMarks.size() - 1)] = true;
        }
        QString line;
        line.reserve(24);
        line += columns.Prefix;
        line += expected;
        line += columns.Separator;
        line += record.Key;
        line += *mark;
        line += scoring::Fixed3(static_cast<double>(Interval(records, i)) / 1000.0);
        view.Keystrokes.append(std::move(line));
        if (completes) {
            ++cell;
            expected = displayAt(cell);
        } else {
            expected = columns.Blank;
        }
    }
    // Miss time is taken over the same record range as the listed lines.
    view.MissSeconds = scoring::MissSeconds(records, view.FirstRecord, view.LastRecord);
}

}  // namespace

records::RunFile ReadDetailRun(const QString& root, const engine::RunRange& range,
                               DetailSource source) {
    // Only section mode reads a section's own file; otherwise the whole-chapter file is read.
    const int section = range.SectionMode ? range.SectionIndex : corpus::kWholeChapter;
    const records::RunFileKind kind = source == DetailSource::BestRun
                                          ? records::RunFileKind::BestRun
                                          : records::RunFileKind::LastRun;
    return records::ReadRunFile(
        records::RunFilePath(root, range.Mode, kind, range.ChapterIndex, section),
        records::RunFileForm::Of(range.Mode, range.ChapterIndex, section));
}

// Each key becomes the kana of its logged key. A key with no kana repeats the last kana found, and
// keys before the first kana become empty. Work stops at the first zero Time, so later records
// keep their raw keys.
void TurnKeysIntoKana(std::vector<KeystrokeRecord>& records) {
    QString previous;
    for (KeystrokeRecord& record : records) {
        if (record.Time == 0) break;
        const QChar kana = corpus::KanaOfLoggedKey(record.Key);
        if (!kana.isNull()) previous = QString(kana);
        record.Key = previous;
    }
}

// Besides Completed strokes, a wasted "n" counts as completing a character.
bool CompletesCharacter(const KeystrokeRecord& record) {
    return record.Kind == StrokeKind::Completed ||
           (IsWaste(record.Kind) && record.Key == QLatin1String("n"));
}

// For example an English whole chapter with short title "Ch 3" gives "Thru Ch 3" padded to 15
// characters, then a full-width blank. English section titles are used unchanged, and other modes
// take the first 8 characters of the list title plus a space.
QString SummaryTitle(InputMode mode, int chapter, int section) {
    const corpus::SectionInfo& info = corpus::LookupSection(mode, chapter, section);
    if (mode == InputMode::English) {
        if (section != corpus::kWholeChapter) return info.ListTitle;
        QString title = QStringLiteral("Thru ") + info.ShortTitle;
        return title.leftJustified(15, QLatin1Char(' ')) + kIdeographicSpace;
    }
    return info.ListTitle.left(8) + QLatin1Char(' ');
}

QString SummaryLine(InputMode mode, const QString& title, float seconds, std::int32_t rank,
                    std::int32_t misses, const corpus::SectionInfo& counts) {
    QString speed = QStringLiteral("-");
    QString grade = QStringLiteral("-");
    // A run with no time (seconds ≤ 0) shows "-" for both speed and grade.
    if (seconds > 0) {
        speed = scoring::Fixed3(scoring::Speed(counts.KeyCount, seconds));
        grade = scoring::GradeOf(mode, scoring::GradeValue(mode, seconds, counts.KeyCount,
                                                           counts.RomajiKeyCount))
                    .Code;
    }
    // Ranks of 100 or more print as "--".
    const QString rankText = rank >= 100 ? QStringLiteral("--") : QString::number(rank);
    const QString gap = rank > 9 ? kIdeographicSpace : kIdeographicSpace + QLatin1Char(' ');
    return title + scoring::RightAlign(speed, 8) + QStringLiteral(" spm ") +
           scoring::RightAlign(grade, 3) + gap + rankText + QStringLiteral("位  ") +
           scoring::MissRateText(scoring::MissRate(misses, counts.KeyCount)) +
           QStringLiteral("% ms");
}

DetailView LoadDetailView(InputMode mode, int chapter, bool chapterRecord, int section,
                          const records::RunFile& run) {
    DetailView view;
    view.Section = section;
    view.Counts = corpus::LookupSection(mode, chapter, section);

    std::vector<int> lines;
    // A whole chapter takes every line of the chapter in order.
    if (section == corpus::kWholeChapter) {
        for (int j = 0; j < corpus::LineCount(mode, chapter); ++j) lines.push_back(j);
    } else {
        lines = LinesOfSection(mode, chapter, section);
    }
    for (int line : lines) {
        const QString& text = corpus::GetTextLine(mode, chapter, line).DisplayText;
        // LineStart holds offsets into the joined DisplayChars. For example lines of 40 and 35
        // characters give starts 0 and 40.
        view.LineStart.push_back(static_cast<int>(view.DisplayChars.size()));
        view.LineLength.push_back(static_cast<int>(text.size()));
        view.DisplayChars += text;
    }

    // Records are used from index 1 up, and the record before the first one gives the start time
    // for intervals and replay, so this is the highest usable index.
    const int lastStored = static_cast<int>(run.Keystrokes.size()) - 1;
    // A run of a section on its own spans records 1 to StrokeCount.
    if (!chapterRecord) {
        view.FirstRecord = 1;
        view.LastRecord = run.StrokeCount;
        view.Seconds = run.Header.RunSeconds;
    } else if (section == corpus::kWholeChapter) {
        view.FirstRecord = 1;
        view.LastRecord = LineBlockAt(run, lines.back()).LineEndStrokes;
        view.Seconds = run.Header.RunSeconds;
    } else {
        view.FirstRecord =
            lines.front() == 0 ? 1 : LineBlockAt(run, lines.front() - 1).LineEndStrokes + 1;
        view.LastRecord = LineBlockAt(run, lines.back()).LineEndStrokes;
        // The section's lap is stored in the block at the section's index.
        view.Seconds = LineBlockAt(run, section).Lap.Seconds;
    }
    // Records past the stored ones read as zero: a zero Time ends the view.
    view.FirstRecord = std::max(view.FirstRecord, 1);
    // The end is clamped to the stored records before the scan for a zero time.
    view.LastRecord = std::min(view.LastRecord, lastStored);
    for (int i = view.FirstRecord; i <= view.LastRecord; ++i) {
        if (run.Keystrokes[i].Time == 0) {
            view.LastRecord = i - 1;
            break;
        }
    }
    BuildKeystrokeList(mode, run.Keystrokes, view);
    return view;
}

// Times starts with the start time, so the first Add already has a predecessor to measure against.
ReplaySpeed::ReplaySpeed(int speedWindow, std::int32_t startTime)
    : Times{startTime}, Speed(speedWindow, 20000) {}

// Returns the moving-speed text after the newest time; ShowRecord treats empty text as no new
// reading.
QString ReplaySpeed::Add(std::int32_t time) {
    Times.push_back(time);
    return Speed.After(Times, static_cast<int>(Times.size()) - 1).Text;
}

RecordDetail::RecordDetail(const engine::RunRange& range, DetailSource source, records::RunFile run)
    : range_(range), source_(source), run_(std::move(run)) {
    // Keys become kana before any view lists or replays them.
    if (range_.Mode == InputMode::Kana) TurnKeysIntoKana(run_.Keystrokes);
    replayCaption_ = QStringLiteral("Replay(&R)");
    labels_.MovingSpeed = QStringLiteral("0.0 ");

    const InputMode mode = range_.Mode;
    const int chapter = range_.ChapterIndex;
    // Section mode has one summary line. A chapter has the chapter line at 0, a blank line at 1
    // and section k at line k + 2, the mapping that SelectSummaryLine reverses.
    if (range_.SectionMode) {
        summary_ << SummaryLine(mode, SummaryTitle(mode, chapter, range_.SectionIndex),
                                run_.Header.RunSeconds, run_.Header.Rank, run_.Header.Misses,
                                corpus::LookupSection(mode, chapter, range_.SectionIndex));
        ShowView(range_.SectionIndex);
    } else {
        summary_ << SummaryLine(mode, SummaryTitle(mode, chapter, corpus::kWholeChapter),
                                run_.Header.RunSeconds, run_.Header.Rank, run_.Header.Misses,
                                corpus::LookupSection(mode, chapter, corpus::kWholeChapter));
        summary_ << QString();
        for (int k = 0; k < corpus::SectionCount(chapter); ++k) {
            const records::SectionLapResult& lap = LineBlockAt(run_, k).Lap;
            summary_ << SummaryLine(mode, SummaryTitle(mode, chapter, k), lap.Seconds, lap.Rank,
                                    lap.Misses, corpus::LookupSection(mode, chapter, k));
        }
        ShowView(corpus::kWholeChapter);
    }
}

QString RecordDetail::Caption() const {
    const int section = range_.SectionMode ? range_.SectionIndex : corpus::kWholeChapter;
    const QString& title =
        corpus::LookupSection(range_.Mode, range_.ChapterIndex, section).ShortTitle;
    return title + (source_ == DetailSource::BestRun ? QStringLiteral(" 最高記録詳細")
                                                     : QStringLiteral(" 前回の記録詳細"));
}

// Both layouts fill six rows: 300/50 for English, 228/38 for other modes.
int RecordDetail::UsedCells() const { return range_.Mode == InputMode::English ? 300 : 228; }

int RecordDetail::CellsPerRow() const { return range_.Mode == InputMode::English ? 50 : 38; }

// Positions outside the marks read as unmarked.
bool RecordDetail::Marked(int position) const {
    return position >= 0 && position < static_cast<int>(view_.MissMarks.size()) &&
           view_.MissMarks[position];
}

std::int32_t RecordDetail::TimeOf(int record) const { return run_.KeystrokeAt(record).Time; }

// Used both at construction and on each summary selection; any replay must already be stopped,
// which SelectSummaryLine does first.
void RecordDetail::ShowView(int section) {
    view_ = LoadDetailView(range_.Mode, range_.ChapterIndex, !range_.SectionMode, section, run_);
    PaintLine(0);
    FillFigures();
}

// Copies at most min(line length, UsedCells) characters into the cells and blanks the rest; a cell
// is red when the character at that position was missed.
void RecordDetail::PaintLine(int line) {
    const int start = view_.LineStart[line];
    const int length = std::min(view_.LineLength[line], UsedCells());
    for (int i = 0; i < kGridCells; ++i) {
        GridCell& cell = cells_[i];
        cell.Text = i < length ? QString(view_.DisplayChars[start + i]) : QString();
        cell.Colour = Marked(start + i) ? CellColour::Red : CellColour::Black;
    }
}

void RecordDetail::FillFigures() {
    const InputMode mode = range_.Mode;
    const corpus::SectionInfo& counts = view_.Counts;
    const double seconds = view_.Seconds;
    labels_.Speed = scoring::Fixed1(scoring::Speed(counts.KeyCount, seconds));
    labels_.NoMissSpeed =
        scoring::Fixed1(scoring::NoMissSpeed(counts.KeyCount, seconds, view_.MissSeconds));
    labels_.NoMissGrade = scoring::NoMissGrade(mode, seconds, view_.MissSeconds, counts.KeyCount,
                                               counts.RomajiKeyCount)
                              .Code;
    labels_.MissLoss =
        scoring::Fixed1(scoring::MissLoss(counts.KeyCount, seconds, view_.MissSeconds));
    // A whole chapter, or a run of a single section, takes Top and Worst from the run's header.
    if (view_.Section == corpus::kWholeChapter || range_.SectionMode) {
        labels_.Top = scoring::Fixed1(run_.Header.TopSpeed);
        labels_.Worst = scoring::Fixed1(run_.Header.WorstSpeed);
        return;
    }
    // A section of a chapter record: the extremes of the moving speed over its records.
    ReplaySpeed tracker(scoring::SpeedWindowOf(mode), TimeOf(view_.FirstRecord - 1));
    for (int i = view_.FirstRecord; i <= view_.LastRecord; ++i) {
        if (IsAccepted(run_.Keystrokes[i].Kind)) tracker.Add(run_.Keystrokes[i].Time);
    }
    const scoring::MovingSpeed& speed = tracker.Speed;
    labels_.Top = speed.TopText().isEmpty() ? QStringLiteral("0.0") : speed.TopText();
    labels_.Worst = speed.WorstText().isEmpty() ? QStringLiteral("0.0") : speed.WorstText();
}

bool RecordDetail::SelectSummaryLine(int line) {
    if (range_.SectionMode) return false;
    const int sections = corpus::SectionCount(range_.ChapterIndex);
    if (line != 0 && (line < 2 || line >= 2 + sections)) return false;
    // A running replay is stopped without restoring the grid, since ShowView repaints it.
    if (replaying_) {
        replaying_ = false;
        replayCaption_ = QStringLiteral("Replay(R)");
    }
    labels_.MovingSpeed = QStringLiteral("0.0 ");
    ShowView(line == 0 ? corpus::kWholeChapter : line - 2);
    return true;
}

void RecordDetail::ToggleReplay(std::int64_t now) {
    if (replaying_) {
        CancelReplay();
    } else {
        StartReplay(now);
    }
}

// Saves the labels and cell texts that the replay overwrites, so EndReplay and CancelReplay can
// put them back.
void RecordDetail::StartReplay(std::int64_t now) {
    if (replaying_) return;
    labels_.MovingSpeed = QStringLiteral("0.0 ");
    savedSpeed_ = labels_.Speed;
    savedTop_ = labels_.Top;
    savedWorst_ = labels_.Worst;
    for (int i = 0; i < kGridCells; ++i) savedCells_[i] = cells_[i].Text;
    replayCaption_ = QStringLiteral("Cancel(R)");

    next_ = view_.FirstRecord;
    // Record times are measured from the time of the record before the first, so the first key is
    // due after its own interval.
    base_ = TimeOf(view_.FirstRecord - 1);
    cell_ = 0;
    line_ = 0;
    accepted_ = 0;
    tracker_ = ReplaySpeed(scoring::SpeedWindowOf(range_.Mode), base_);

    replaying_ = true;
    startTick_ = now;
    labels_.Top = QStringLiteral("0.0");
    labels_.Worst = QStringLiteral("0.0");
}

void RecordDetail::ReplayTick(std::int64_t now) {
    if (!replaying_) return;
    const std::int64_t elapsed = now - startTick_;
    // Live speed is accepted strokes per minute: 30 accepted in 12000 ms gives 30·60000/12000 =
    // 150.0.
    labels_.Speed = scoring::Fixed1(elapsed > 0 ? accepted_ * 60000.0 / elapsed : 0.0);
    // At most one due record is shown per tick, so a burst of keys faster than the tick rate
    // appears late and catches up over the following ticks.
    if (next_ <= view_.LastRecord &&
        static_cast<std::int64_t>(TimeOf(next_)) - static_cast<std::int64_t>(base_) < elapsed) {
        ShowRecord();
    }
    const int length = std::min(view_.LineLength[line_], UsedCells());
    // The line is not finished while cell_ is below its shown length.
    if (cell_ < length) {
        // The records ran out before the line did (a damaged file): nothing more to show.
        if (next_ > view_.LastRecord) EndReplay();
        return;
    }
    // When a line is done the next one is painted fresh and the cursor returns to its first cell.
    if (line_ + 1 < static_cast<int>(view_.LineStart.size())) {
        ++line_;
        PaintLine(line_);
        cell_ = 0;
        return;
    }
    EndReplay();
}

// The current cell turns red for a miss and blue otherwise and shows the typed key. Once the
// previous record has completed a character, that cell gets its display character back in light
// grey.
void RecordDetail::ShowRecord() {
    const KeystrokeRecord& record = run_.Keystrokes[next_];
    const int start = view_.LineStart[line_];
    GridCell& cell = cells_[cell_];
    cell.Colour = record.Kind == StrokeKind::Missed ? CellColour::Red : CellColour::Blue;
    if (IsAccepted(record.Kind)) {
        ++accepted_;
        const QString shown = tracker_.Add(record.Time);
        if (!shown.isEmpty()) {
            labels_.MovingSpeed = shown + QLatin1Char(' ');
            const scoring::MovingSpeed& speed = tracker_.Speed;
            if (!speed.TopText().isEmpty()) labels_.Top = speed.TopText();
            if (!speed.WorstText().isEmpty()) labels_.Worst = speed.WorstText();
        }
    }
    cell.Text = record.Key;
    // The next_ > 0 guard keeps the read of the previous record in range.
    if (cell_ > 0 && next_ > 0 && CompletesCharacter(run_.Keystrokes[next_ - 1])) {
        GridCell& previous = cells_[cell_ - 1];
        previous.Text = QString(view_.DisplayChars[start + cell_ - 1]);
        previous.Colour = CellColour::LightGrey;
    }
    // Only a completing stroke moves to the next cell, so several strokes of one character
    // overwrite the same cell.
    if (CompletesCharacter(record)) ++cell_;
    ++next_;
}

// Texts come from the copy StartReplay saved; colours are recomputed from the miss marks of the
// first line.
void RecordDetail::RestoreGrid() {
    const int start = view_.LineStart[0];
    for (int i = 0; i < kGridCells; ++i) {
        cells_[i].Text = savedCells_[i];
        cells_[i].Colour = Marked(start + i) ? CellColour::Red : CellColour::Black;
    }
}

// A replay that runs to the end keeps the Top, Worst and moving speed it reached, and puts back
// only the speed and the grid.
void RecordDetail::EndReplay() {
    replaying_ = false;
    labels_.Speed = savedSpeed_;
    RestoreGrid();
    replayCaption_ = QStringLiteral("Replay(R)");
}

// Cancelling also puts back Top and Worst and resets the moving speed, so the labels return to how
// they were before the replay.
void RecordDetail::CancelReplay() {
    if (!replaying_) return;
    replaying_ = false;
    replayCaption_ = QStringLiteral("Replay(R)");
    labels_.Speed = savedSpeed_;
    labels_.Top = savedTop_;
    labels_.Worst = savedWorst_;
    RestoreGrid();
    labels_.MovingSpeed = QStringLiteral("0.0 ");
}

// Only drops the flag, so any later tick returns at once.
void RecordDetail::Close() { replaying_ = false; }

}  // namespace views
