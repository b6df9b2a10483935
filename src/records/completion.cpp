#include "records/completion.h"

#include <algorithm>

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

void Collect(QStringList& errors, const WriteResult& result) {
    if (!result.ok) errors << result.error;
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

WriteResult WriteRunFile(const QString& root, RunFileKind kind, const FinishedRun& run,
                         const RunHeader& header, std::span<const SectionLapResult> laps) {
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
    const QString path = RunFilePath(root, range.Mode, kind, range.ChapterIndex, section);
    return platform::WriteFromStart(path, EncodeRunFile(header, lines, strokeCount, log, form));
}

WriteResult UpdateBestLapRanks(const QString& root, const RunRange& range,
                               std::span<const SectionLapResult> laps) {
    if (!WholeChapter(range)) return {};
    const QString path = RunFilePath(root, range.Mode, RunFileKind::BestRun, range.ChapterIndex,
                                     corpus::kWholeChapter);
    RunFile best = ReadRunFileHead(path, RunFileForm::Chapter(range.Mode, range.ChapterIndex));
    const int sections = std::min<int>(SectionCountOf(range.ChapterIndex),
                                       static_cast<int>(std::min(laps.size(), best.Lines.size())));
    for (int k = 0; k < sections; ++k) {
        std::int32_t& stored = best.Lines[static_cast<size_t>(k)].Lap.Rank;
        if (stored >= laps[static_cast<size_t>(k)].Rank) stored = Incremented(stored);
    }
    return platform::WriteFromStart(path, EncodeRunFileHead(best.Header, best.Lines));
}

namespace {

enum class HistoryEvent { Finished, Interrupted };

QStringList RecordHistory(const QString& root, const RunRange& range, HistoryEvent event,
                          float seconds, std::int32_t today) {
    const bool finished = event == HistoryEvent::Finished;
    const int x = SectionSlotOf(range);
    const auto slot = static_cast<size_t>(std::max(x, 0));

    const QString totalsPath = HistoryTotalsFilePath(root, range.Mode);
    HistoryTotals totals = ReadHistoryTotalsFile(totalsPath);
    if (finished) {
        totals.PracticeSeconds += seconds;
    } else {
        totals.Interruptions = Incremented(totals.Interruptions);
        totals.LostSeconds += seconds;
    }

    HistoryDay day;
    QString dayPath;
    if (today == totals.LastDate) {
        dayPath = HistoryDayFilePath(root, range.Mode, totals.DayCount);
        day = ReadHistoryDayFile(dayPath);
        if (finished) {
            day.PracticeSeconds += seconds;
        } else {
            day.Interruptions = Incremented(day.Interruptions);
            day.LostSeconds += seconds;
        }
        if (x >= 0) {
            HistoryDaySlot& d = day.Slots[slot];
            if (finished) {
                d.PracticeSeconds += seconds;
                d.Runs = Incremented(d.Runs);
                if (d.BestSeconds == 0.0f || d.BestSeconds > seconds) d.BestSeconds = seconds;
            } else {
                d.LostSeconds += seconds;
                d.Interruptions = Incremented(d.Interruptions);
            }
        }
    } else {
        // A new practice day.
        totals.DayCount = Incremented(totals.DayCount);
        dayPath = HistoryDayFilePath(root, range.Mode, totals.DayCount);
        day = ReadHistoryDayFile(dayPath);
        totals.LastDate = today;
        day.Date = today;
        if (finished) {
            day.PracticeSeconds = seconds;
        } else {
            day.Interruptions = 1;
            day.LostSeconds = seconds;
        }
        if (x >= 0) {
            HistoryDaySlot& d = day.Slots[slot];
            if (finished) {
                d.BestSeconds = seconds;
                d.PracticeSeconds = seconds;
                d.Runs = 1;
            } else {
                d.LostSeconds = seconds;
                d.Interruptions = 1;
            }
        }
    }
    if (x >= 0) {
        HistoryTotalsSlot& t = totals.Slots[slot];
        if (finished) {
            t.PracticeSeconds += seconds;
            t.Runs = Incremented(t.Runs);
        } else {
            t.LostSeconds += seconds;
            t.Interruptions = Incremented(t.Interruptions);
        }
    }

    QStringList errors;
    Collect(errors, WriteHistoryTotalsFile(totalsPath, totals));
    Collect(errors, WriteHistoryDayFile(dayPath, day));
    return errors;
}

}  // namespace

QStringList RecordPractice(const QString& root, const RunRange& range, float seconds,
                           std::int32_t today) {
    return RecordHistory(root, range, HistoryEvent::Finished, seconds, today);
}

QStringList RecordInterruption(const QString& root, const RunRange& range, float seconds,
                               std::int32_t today) {
    return RecordHistory(root, range, HistoryEvent::Interrupted, seconds, today);
}

CompletionResult CompleteRun(const FinishedRun& run, RangeTables& tables, const QString& root,
                             std::int32_t today, CompletionUi& ui) {
    const RunRange& range = run.Range;
    const InputMode mode = range.Mode;
    const int c = range.ChapterIndex;
    const int s = range.SectionIndex;
    const bool wholeChapter = WholeChapter(range);
    const float t = run.RunSeconds;
    const std::int32_t m = run.MissCount;
    RankTable& current = tables.CurrentRankTable;
    CompletionResult result;
    result.Laps.resize(static_cast<size_t>(std::max(SectionCountOf(c), 0)));
    auto setSectionLap = [&](const SectionLapResult& lap) {
        if (s >= 0 && s < static_cast<int>(result.Laps.size())) {
            result.Laps[static_cast<size_t>(s)] = lap;
        }
    };

    // 1. Goal lamp 0, judged against the best time before this run enters.
    if (run.GoalLampsDriven && current[0].Seconds > 0.0f) {
        ui.ShowGoalLamp(run.TargetPace * run.KeyPos - t < 0.0);
    }
    // 2. The header keeps the two speeds the labels showed.
    result.Header.TopSpeed = run.TopSpeed;
    result.Header.WorstSpeed = run.WorstSpeed;
    result.Header.RunSeconds = t;
    result.Header.Misses = m;

    const scoring::Grade grade = scoring::GradeOf(
        mode, scoring::GradeValue(mode, t, run.Section.KeyCount, run.Section.RomajiKeyCount));
    const QString speedText = scoring::RunSpeedText(scoring::Speed(run.Section.KeyCount, t));

    // 3. The place in the current table.
    const int p = FindPlace(current, t);
    if (p != kNotEntered) {
        // 4. The run enters at slot p.
        result.Header.Rank = p + 1;
        MoveDown(current, p);
        if (p == 0) {
            current.SetBestDate(today);
            current[0].Misses = m;
        }
        if (p < kBestTimeRows) ui.MarkBestTimeRow(p);
        current[p].Seconds = t;  // below slot 0 the Misses field keeps its previous value
        ui.ShowRunResult(grade, speedText);
        ui.ShowBestTimes(BestTimesPanel(current, mode, run.Section));
        if (wholeChapter) {
            if (c >= 0 && c < kChapterTables) tables.ChapterTables[c] = current;
            Collect(result.WriteErrors,
                    WriteChapterRankFile(ChapterRankFilePath(root, mode), tables.ChapterTables));
            result.Laps = SplitChapterRun(run, tables.SectionTables, today);
        } else {
            setSectionLap({t, p + 1, m});
            if (s >= 0 && s < kSectionTables) tables.SectionTables[s] = current;
        }
        result.FinishRank = p;
        if (run.LowerDisplayMode != 0) ui.RestoreStatusArea();
        ui.ShowRankIn(result.FinishRank);
        const QString sectionFile =
            wholeChapter ? ThroughRankFilePath(root, mode, c) : PracticeRankFilePath(root, mode, c);
        Collect(result.WriteErrors, WriteSectionRankFile(sectionFile, tables.SectionTables));
        Collect(result.WriteErrors,
                WriteRunFile(root, RunFileKind::LastRun, run, result.Header, result.Laps));
        result.WriteErrors << RecordPractice(root, range, t, today);
        if (p == 0) {
            Collect(result.WriteErrors,
                    WriteRunFile(root, RunFileKind::BestRun, run, result.Header, result.Laps));
        } else {
            Collect(result.WriteErrors, UpdateBestLapRanks(root, range, result.Laps));
        }
    } else {
        // 5. The run does not enter; its laps still may.
        result.Header.Rank = kNotEntered;
        ui.ShowRunResult(grade, speedText);
        if (wholeChapter) {
            result.Laps = SplitChapterRun(run, tables.SectionTables, today);
            Collect(result.WriteErrors,
                    WriteSectionRankFile(ThroughRankFilePath(root, mode, c), tables.SectionTables));
        } else {
            setSectionLap({t, kNotEntered, m});
        }
        if (run.LowerDisplayMode != 0) ui.RestoreStatusArea();
        result.FinishRank = kNotEntered;
        ui.ShowRankIn(result.FinishRank);
        Collect(result.WriteErrors,
                WriteRunFile(root, RunFileKind::LastRun, run, result.Header, result.Laps));
        result.WriteErrors << RecordPractice(root, range, t, today);
        Collect(result.WriteErrors, UpdateBestLapRanks(root, range, result.Laps));
    }

    // 6. The detail of the run just finished.
    result.Detail = DetailSource::LastRun;
    ui.ShowRunDetail(result.Detail);
    return result;
}

}  // namespace records
