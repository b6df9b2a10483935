#include "records/completion.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "records/record_folders.h"

namespace records {

using engine::FinishedRun;
using engine::RunRange;

namespace {

// Element i of a run array, 0 where the array has none.
std::int32_t At(const std::vector<std::int32_t>& values, int i) {
    return i >= 0 && i < static_cast<int>(values.size()) ? values[static_cast<size_t>(i)] : 0;
}

// Walks slots 0..99 in order, turning every never-used slot (0) it passes into 9999, and returns
// the first slot whose time is greater than `seconds` (so an equal time goes after it), or 100.
int FindPlace(RankTable& table, float seconds) {
    for (int p = 0; p < kRankSlots; ++p) {
        if (table[p].Seconds == 0.0f) table[p].Seconds = kEmptySeconds;
        if (table[p].Seconds > seconds) return p;
    }
    return kNotEntered;
}

// Slots p..98 move down one place; the old slot 99 is dropped.
void MoveDown(RankTable& table, int p) {
    for (int k = kRankSlots - 2; k >= p; --k) table[k + 1] = table[k];
}

bool WholeChapter(const RunRange& range) { return !range.SectionMode; }

}  // namespace

RangeTables LoadRangeTables(const QString& root, const RunRange& range) {
    RangeTables tables;
    const int c = range.ChapterIndex;
    if (WholeChapter(range)) {
        tables.ChapterTables = ReadChapterRankFile(ChapterRankFilePath(root, range.Mode));
        tables.SectionTables = ReadSectionRankFile(ThroughRankFilePath(root, range.Mode, c));
        if (c >= 0 && c < kChapterTables) tables.CurrentRankTable = tables.ChapterTables[c];
    } else {
        tables.SectionTables = ReadSectionRankFile(PracticeRankFilePath(root, range.Mode, c));
        const int s = range.SectionIndex;
        if (s >= 0 && s < kSectionTables) tables.CurrentRankTable = tables.SectionTables[s];
    }
    return tables;
}

int SectionSlotOf(const RunRange& range) {
    return SectionSlot(range.ChapterIndex,
                       range.SectionMode ? range.SectionIndex : corpus::kWholeChapter);
}

BestTimeRows BestTimesPanel(const RankTable& table, InputMode mode,
                            const corpus::SectionInfo& section) {
    BestTimeRows rows;
    const QString none = QStringLiteral("-");
    for (int i = 0; i < kBestTimeRows; ++i) {
        const float seconds = table[i].Seconds;
        if (IsEmptySlot(seconds)) {
            rows[i] = {none, none, scoring::GradeFont(mode, INFINITY)};
            continue;
        }
        const scoring::Grade grade = scoring::GradeOf(
            mode, scoring::GradeValue(mode, seconds, section.KeyCount, section.RomajiKeyCount));
        rows[i] = {scoring::Fixed2(scoring::Speed(section.KeyCount, seconds)), grade.Code,
                   grade.Font};
    }
    return rows;
}

std::vector<SectionLapResult> SplitChapterRun(const FinishedRun& run,
                                              SectionRankTables& throughTables,
                                              std::int32_t today) {
    const InputMode mode = run.Range.Mode;
    const int c = run.Range.ChapterIndex;
    const int lastLine = run.LastLineIndex;

    // Per-line laps against the previous line's end (line 0 against the "GO!" tick).
    std::vector<float> lineSeconds;
    std::vector<std::int32_t> lineMisses;
    for (int i = 0; i <= lastLine; ++i) {
        const std::int64_t before = i == 0 ? At(run.KeyTimes, 0) : At(run.LineEndTimes, i - 1);
        const std::int64_t ticks = std::int64_t{At(run.LineEndTimes, i)} - before;
        lineSeconds.push_back(static_cast<float>(static_cast<double>(ticks) / 1000.0));
        const std::int64_t missesBefore = i == 0 ? 0 : At(run.LineEndMisses, i - 1);
        lineMisses.push_back(
            static_cast<std::int32_t>(std::int64_t{At(run.LineEndMisses, i)} - missesBefore));
    }
    auto lineSecondsAt = [&](int line) {
        return line >= 0 && line <= lastLine ? lineSeconds[static_cast<size_t>(line)] : 0.0f;
    };
    auto lineMissesAt = [&](int line) {
        return line >= 0 && line <= lastLine ? lineMisses[static_cast<size_t>(line)] : 0;
    };

    const int sections = std::min(SectionCountOf(c), kSectionTables);
    std::vector<SectionLapResult> laps(static_cast<size_t>(std::max(sections, 0)));
    for (int k = 0; k < sections; ++k) {
        SectionLapResult& lap = laps[static_cast<size_t>(k)];
        if (mode == InputMode::English) {
            // A two-line English section takes the sum of both lines.
            for (int line : corpus::EnglishLinesOfSection(c, k)) {
                lap.Seconds += lineSecondsAt(line);
                lap.Misses += lineMissesAt(line);
            }
        } else {
            lap.Seconds = lineSecondsAt(k);
            lap.Misses = lineMissesAt(k);
        }
        lap.Rank = kNotEntered;

        RankTable& table = throughTables[static_cast<size_t>(k)];
        const int p = FindPlace(table, lap.Seconds);
        if (p == kNotEntered) continue;
        lap.Rank = p + 1;
        MoveDown(table, p);
        if (p == 0) table.SetBestDate(today);
        table[p] = {lap.Seconds, lap.Misses};
    }
    return laps;
}

// ---- The record set ----------------------------------------------------------------------------

RecordSet::RecordSet(QString root, platform::FileStore& files)
    : root_(std::move(root)), files_(files) {
    if (!QFileInfo::exists(QDir(root_).filePath(platform::kJournalFileName))) return;
    const platform::RecoveryResult recovered = RecoverRecords(root_, files_);
    if (recovered.Pending) {
        blocked_ = recovered.Messages;
        blocked_ << QStringLiteral("そのため、この記録は保存していません。");
    }
}

void RecordSet::Write(const QString& path, const QByteArray& bytes) {
    changes_.push_back({path, bytes});
}

QStringList RecordSet::Commit() {
    const std::vector<platform::FileChange> changes = std::move(changes_);
    changes_.clear();
    if (changes.empty()) return {};
    if (!blocked_.isEmpty()) return blocked_;
    const QDir root(root_);
    for (const platform::FileChange& c : changes) {
        if (!IsRecordFileName(root.relativeFilePath(c.Path))) {
            return {QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(c.Path),
                                                 QString::fromLocal8Bit(std::strerror(EINVAL)))};
        }
    }
    const platform::CommitResult result = files_.Commit(root_, changes);
    return result.ok ? QStringList() : QStringList{result.error};
}

// ---- Run files -------------------------------------------------------------------------------

void WriteRunFile(RecordSet& set, RunFileKind kind, const FinishedRun& run, const RunHeader& header,
                  std::span<const SectionLapResult> laps) {
    const RunRange& range = run.Range;
    const RunFileForm form =
        WholeChapter(range) ? RunFileForm{true, run.LastLineIndex + 1} : RunFileForm::Section();
    std::vector<LineBlock> lines;
    if (form.WholeChapter) {
        const int sections = SectionCountOf(range.ChapterIndex);
        for (int j = 0; j <= run.LastLineIndex; ++j) {
            LineBlock block;
            block.LineEndStrokes = At(run.LineEndStrokes, j);
            // Lines an English chapter has beyond its sections hold no lap.
            if (j < sections && j < static_cast<int>(laps.size())) {
                block.Lap = laps[static_cast<size_t>(j)];
            }
            lines.push_back(block);
        }
    }
    const std::int32_t strokeCount = At(run.LineEndStrokes, run.LastLineIndex);
    const size_t records =
        std::min(static_cast<size_t>(std::max(run.StrokeCount, 0)) + 1, run.KeystrokeLog.size());
    const std::span<const engine::KeystrokeRecord> log(run.KeystrokeLog.data(), records);
    const int section = WholeChapter(range) ? corpus::kWholeChapter : range.SectionIndex;
    const QString path = RunFilePath(set.Root(), range.Mode, kind, range.ChapterIndex, section);
    set.Write(path, EncodeRunFile(header, lines, strokeCount, log, form));
}

void UpdateBestLapRanks(RecordSet& set, const RunRange& range,
                        std::span<const SectionLapResult> laps) {
    if (!WholeChapter(range)) return;
    const QString path = RunFilePath(set.Root(), range.Mode, RunFileKind::BestRun,
                                     range.ChapterIndex, corpus::kWholeChapter);
    const RunFileForm form = RunFileForm::Chapter(range.Mode, range.ChapterIndex);
    platform::BinaryReader reader = platform::BinaryReader::FromFile(path);
    RunFile best = DecodeRunFile(reader, form);
    // The keystroke records stay byte for byte, as many as the file holds of those its count
    // defines; bytes beyond them belong to no record.
    const qsizetype head = kRunHeaderBytes + qsizetype{kLineBlockBytes} * form.LineBlocks;
    const qsizetype end = std::min(reader.Position(), reader.Size());
    const QByteArray keystrokes = end > head ? reader.Bytes().mid(head, end - head) : QByteArray();
    const int sections = std::min<int>(SectionCountOf(range.ChapterIndex),
                                       static_cast<int>(std::min(laps.size(), best.Lines.size())));
    for (int k = 0; k < sections; ++k) {
        std::int32_t& stored = best.Lines[static_cast<size_t>(k)].Lap.Rank;
        if (stored >= laps[static_cast<size_t>(k)].Rank) stored = Incremented(stored);
    }
    set.Write(path, EncodeRunFileHead(best.Header, best.Lines) + keystrokes);
}

// ---- History ---------------------------------------------------------------------------------

namespace {

// What a finished or abandoned run adds to the practice history.
struct HistoryEvent {
    bool Finished = true;
    float Seconds = 0.0f;
};

// One history record's counters take the event: a finished run adds its seconds to the practice
// time and one to the runs (where the record counts runs), an abandoned one adds its seconds to
// the lost time and one to the interruptions. With `restart` (a new day) the counters the event
// touches start from it instead.
void Count(const HistoryEvent& e, bool restart, float& practiceSeconds, std::int32_t* runs,
           float& lostSeconds, std::int32_t& interruptions) {
    auto add = [&](float& total) { total = restart ? e.Seconds : total + e.Seconds; };
    auto addOne = [&](std::int32_t& count) { count = restart ? 1 : Incremented(count); };
    if (e.Finished) {
        add(practiceSeconds);
        if (runs != nullptr) addOne(*runs);
    } else {
        add(lostSeconds);
        addOne(interruptions);
    }
}

// The totals over all days, and the range's slot `x` of them (none for -1).
void CountTotals(HistoryTotals& totals, int x, const HistoryEvent& e) {
    Count(e, false, totals.PracticeSeconds, nullptr, totals.LostSeconds, totals.Interruptions);
    if (x < 0) return;
    HistoryTotalsSlot& t = totals.Slots[static_cast<size_t>(x)];
    Count(e, false, t.PracticeSeconds, &t.Runs, t.LostSeconds, t.Interruptions);
}

// The day's totals and its slot `x` (none for -1), with the slot's best finished time.
void CountDay(HistoryDay& day, int x, const HistoryEvent& e, bool newDay) {
    Count(e, newDay, day.PracticeSeconds, nullptr, day.LostSeconds, day.Interruptions);
    if (x < 0) return;
    HistoryDaySlot& d = day.Slots[static_cast<size_t>(x)];
    Count(e, newDay, d.PracticeSeconds, &d.Runs, d.LostSeconds, d.Interruptions);
    if (e.Finished && (newDay || d.BestSeconds == 0.0f || d.BestSeconds > e.Seconds)) {
        d.BestSeconds = e.Seconds;
    }
}

void RecordHistory(RecordSet& set, const RunRange& range, const HistoryEvent& e,
                   std::int32_t today) {
    const int x = SectionSlotOf(range);
    const QString totalsPath = HistoryTotalsFilePath(set.Root(), range.Mode);
    HistoryTotals totals = ReadHistoryTotalsFile(totalsPath);
    // A damaged count would name a day file that cannot exist: below 1 no day has been kept.
    totals.DayCount = std::max(totals.DayCount, 0);
    const bool newDay = today != totals.LastDate || totals.DayCount == 0;
    if (newDay) {
        totals.DayCount = Incremented(totals.DayCount);
        totals.LastDate = today;
    }
    CountTotals(totals, x, e);

    const QString dayPath = HistoryDayFilePath(set.Root(), range.Mode, totals.DayCount);
    HistoryDay day = ReadHistoryDayFile(dayPath);
    if (newDay) day.Date = today;
    CountDay(day, x, e, newDay);

    set.Write(totalsPath, EncodeHistoryTotals(totals));
    set.Write(dayPath, EncodeHistoryDay(day));
}

}  // namespace

void RecordPractice(RecordSet& set, const RunRange& range, float seconds, std::int32_t today) {
    RecordHistory(set, range, {true, seconds}, today);
}

void RecordInterruption(RecordSet& set, const RunRange& range, float seconds, std::int32_t today) {
    RecordHistory(set, range, {false, seconds}, today);
}

QStringList RecordInterruption(const QString& root, const RunRange& range, float seconds,
                               std::int32_t today, platform::FileStore& files) {
    RecordSet set(root, files);
    RecordInterruption(set, range, seconds, today);
    return set.Commit();
}

// ---- Completion ------------------------------------------------------------------------------

namespace {

// Label10 and KeikaTime: the run's grade and speed.
void ShowRunResult(const FinishedRun& run, CompletionUi& ui) {
    const InputMode mode = run.Range.Mode;
    const float t = run.RunSeconds;
    const scoring::Grade grade = scoring::GradeOf(
        mode, scoring::GradeValue(mode, t, run.Section.KeyCount, run.Section.RomajiKeyCount));
    ui.ShowRunResult(grade, scoring::RunSpeedText(scoring::Speed(run.Section.KeyCount, t)));
}

// A section run's own result in its slot of the laps.
void SetSectionLap(CompletionResult& result, int section, const SectionLapResult& lap) {
    if (section >= 0 && section < static_cast<int>(result.Laps.size())) {
        result.Laps[static_cast<size_t>(section)] = lap;
    }
}

// The run entered the current table at slot p: the table, the panel, the chapter table (whole
// chapter) with the laps split into the through tables, or the section's practice table; then
// the rank files.
void EnterRun(const FinishedRun& run, int p, RangeTables& tables, std::int32_t today,
              CompletionUi& ui, RecordSet& set, CompletionResult& result) {
    const RunRange& range = run.Range;
    const int c = range.ChapterIndex;
    const int s = range.SectionIndex;
    RankTable& current = tables.CurrentRankTable;
    result.Header.Rank = p + 1;
    MoveDown(current, p);
    if (p == 0) {
        current.SetBestDate(today);
        current[0].Misses = run.MissCount;
    }
    if (p < kBestTimeRows) ui.MarkBestTimeRow(p);
    current[p].Seconds = run.RunSeconds;  // below slot 0 the Misses field keeps its old value
    ShowRunResult(run, ui);
    ui.ShowBestTimes(BestTimesPanel(current, range.Mode, run.Section));
    if (WholeChapter(range)) {
        if (c >= 0 && c < kChapterTables) tables.ChapterTables[c] = current;
        set.Write(ChapterRankFilePath(set.Root(), range.Mode),
                           EncodeRankTables(tables.ChapterTables));
        result.Laps = SplitChapterRun(run, tables.SectionTables, today);
        set.Write(ThroughRankFilePath(set.Root(), range.Mode, c),
                           EncodeRankTables(tables.SectionTables));
    } else {
        SetSectionLap(result, s, {run.RunSeconds, p + 1, run.MissCount});
        if (s >= 0 && s < kSectionTables) tables.SectionTables[s] = current;
        set.Write(PracticeRankFilePath(set.Root(), range.Mode, c),
                           EncodeRankTables(tables.SectionTables));
    }
}

// The run did not enter its table; the laps of a whole-chapter run still may enter theirs.
void PassOverRun(const FinishedRun& run, RangeTables& tables, std::int32_t today, CompletionUi& ui,
                 RecordSet& set, CompletionResult& result) {
    const RunRange& range = run.Range;
    result.Header.Rank = kNotEntered;
    ShowRunResult(run, ui);
    if (WholeChapter(range)) {
        result.Laps = SplitChapterRun(run, tables.SectionTables, today);
        set.Write(ThroughRankFilePath(set.Root(), range.Mode, range.ChapterIndex),
                           EncodeRankTables(tables.SectionTables));
    } else {
        SetSectionLap(result, range.SectionIndex, {run.RunSeconds, kNotEntered, run.MissCount});
    }
}

// The run's files beside the rank files: the last run, the history, and the best run (a new
// best) or the lap ranks of the stored best run.
void WriteRunFiles(const FinishedRun& run, std::int32_t today, RecordSet& set,
                   const CompletionResult& result) {
    WriteRunFile(set, RunFileKind::LastRun, run, result.Header, result.Laps);
    RecordPractice(set, run.Range, run.RunSeconds, today);
    if (result.FinishRank == 0) {
        WriteRunFile(set, RunFileKind::BestRun, run, result.Header, result.Laps);
    } else {
        UpdateBestLapRanks(set, run.Range, result.Laps);
    }
}

}  // namespace

CompletionResult CompleteRun(const FinishedRun& run, RangeTables& tables, const QString& root,
                             std::int32_t today, CompletionUi& ui, platform::FileStore& files) {
    RankTable& current = tables.CurrentRankTable;
    CompletionResult result;
    result.Laps.resize(static_cast<size_t>(std::max(SectionCountOf(run.Range.ChapterIndex), 0)));
    // 1. Goal lamp 0, judged against the best time before this run enters.
    if (run.GoalLampsDriven && current[0].Seconds > 0.0f) {
        ui.ShowGoalLamp(run.TargetPace * run.KeyPos - run.RunSeconds < 0.0);
    }
    // 2. The header keeps the two speeds the labels showed.
    result.Header.TopSpeed = run.TopSpeed;
    result.Header.WorstSpeed = run.WorstSpeed;
    result.Header.RunSeconds = run.RunSeconds;
    result.Header.Misses = run.MissCount;

    // 3. The place in the current table, and the tables.
    RecordSet set(root, files);
    result.FinishRank = FindPlace(current, run.RunSeconds);
    if (result.FinishRank != kNotEntered) {
        EnterRun(run, result.FinishRank, tables, today, ui, set, result);
    } else {
        PassOverRun(run, tables, today, ui, set, result);
    }
    if (run.LowerDisplayMode != 0) ui.RestoreStatusArea();

    // 4. Every file of the run as one commit, before the rank-in dialog waits for the user.
    WriteRunFiles(run, today, set, result);
    result.WriteErrors = set.Commit();
    ui.ShowRankIn(result.FinishRank);

    // 5. The detail of the run just finished.
    result.Detail = DetailSource::LastRun;
    ui.ShowRunDetail(result.Detail);
    return result;
}

}  // namespace records
