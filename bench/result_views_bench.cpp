// Opening the results list, the overall results and the practice history over a complete record
// set: every chapter and section of the mode with 100 times in its rank tables, and 100 practice
// days. Each opening reads the files and builds every row the window shows; it should feel
// instant (aim: under 20 ms).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "records/best_records.h"
#include "records/record_files.h"
#include "records/record_folders.h"
#include "views/overall_results/overall_results_rows.h"
#include "views/practice_history/practice_history_rows.h"
#include "views/results_list/results_list_rows.h"

namespace {

using corpus::InputMode;

// Number of history day files written; it also sets DayCount and LastDate (46100).
constexpr int kDays = 100;

// Every slot is filled, with times rising by 0.5 from `best` and a second field cycling 0..6. The
// best date is 46000 + best mod 300, so best 613 gives 46013.
records::RankTable FullTable(float best) {
    records::RankTable table;
    for (int k = 0; k < records::kRankSlots; ++k) table[k] = {best + 0.5f * k, k % 7};
    table.SetBestDate(46000 + static_cast<int>(best) % 300);
    return table;
}

// Writes a complete record set of `mode` below `root`.
void WriteCompleteSet(const QString& root, InputMode mode) {
    records::CreateRecordFolders(root);
    records::ChapterRankTables chapters;
    // Chapter c gets best time 600 + 13c, so chapter 2 starts at 626.
    for (int c = 0; c < records::kChapterTables; ++c) chapters[c] = FullTable(600.0f + 13 * c);
    records::WriteChapterRankFile(records::ChapterRankFilePath(root, mode), chapters);
    for (int c = 0; c < records::kChapterTables; ++c) {
        records::SectionRankTables through;
        records::SectionRankTables practice;
        // Only the first SectionCountOf(c) tables of each section file are filled; the rest stay
        // default.
        for (int s = 0; s < records::SectionCountOf(c); ++s) {
            // Through bests grow with both section and chapter, while practice bests depend on the
            // section alone (29 + 2s).
            through[s] = FullTable(30.0f + s + c);
            practice[s] = FullTable(29.0f + 2 * s);
        }
        records::WriteSectionRankFile(records::ThroughRankFilePath(root, mode, c), through);
        records::WriteSectionRankFile(records::PracticeRankFilePath(root, mode, c), practice);
    }
    records::HistoryTotals totals;
    totals.DayCount = kDays;
    totals.LastDate = 46000 + kDays;
    totals.PracticeSeconds = 123456.5f;
    // Every totals slot holds the same values.
    for (auto& slot : totals.Slots) slot = {1000.0f, 50, 20.0f, 3};
    records::WriteHistoryTotalsFile(records::HistoryTotalsFilePath(root, mode), totals);
    // Days run 1..100 with dates 46001..46100, so the last day's date matches totals.LastDate.
    for (int d = 1; d <= kDays; ++d) {
        records::HistoryDay day;
        day.Date = 46000 + d;
        day.PracticeSeconds = 3600.0f;
        for (int slot = 0; slot < records::kSectionSlotCount; ++slot) {
            day.Slots[slot] = {40.0f + slot % 30, 200.0f, 5, 0.0f, 0};
        }
        records::WriteHistoryDayFile(records::HistoryDayFilePath(root, mode, d), day);
    }
}

// Each iteration reloads the records from disk, so the time covers reading the files as well as
// building the rows.
void OpenResultsList(benchmark::State& state, InputMode mode) {
    QTemporaryDir root;
    WriteCompleteSet(root.path(), mode);
    for (auto _ : state) {
        const views::ResultsList list =
            views::BuildResultsList(records::LoadBestRecords(root.path(), mode), false);
        benchmark::DoNotOptimize(list.List2.size());
    }
}

void OpenOverallResults(benchmark::State& state, InputMode mode) {
    QTemporaryDir root;
    WriteCompleteSet(root.path(), mode);
    for (auto _ : state) {
        const views::OverallResults view =
            views::BuildOverallResults(records::LoadBestRecords(root.path(), mode), 3, false);
        benchmark::DoNotOptimize(view.List1.size());
    }
}

void OpenPracticeHistory(benchmark::State& state, InputMode mode) {
    QTemporaryDir root;
    WriteCompleteSet(root.path(), mode);
    for (auto _ : state) {
        // `position` is filled by OpenPracticeHistory and then handed to BuildPracticeHistory, so
        // the two calls must run in this order.
        int position = 0;
        const views::PracticeHistoryFiles files =
            views::OpenPracticeHistory(root.path(), mode, &position);
        const views::PracticeHistory view = views::BuildPracticeHistory(files, position, 3);
        benchmark::DoNotOptimize(view.List1.size());
    }
}

// The kana conversion rebuilds everything from the records already loaded.
void BM_ToggleKanaConversion(benchmark::State& state) {
    // The records are loaded once, outside the loop, so only the row building is timed.
    QTemporaryDir root;
    WriteCompleteSet(root.path(), InputMode::Kana);
    const records::BestRecords best = records::LoadBestRecords(root.path(), InputMode::Kana);
    bool on = false;
    for (auto _ : state) {
        // Flipping `on` each iteration alternates the conversion off and on, timing both cases
        // equally.
        on = !on;
        benchmark::DoNotOptimize(views::BuildResultsList(best, on).List2.size());
    }
}

}  // namespace

// The second argument names each case in the output, for example OpenResultsList/romaji.
BENCHMARK_CAPTURE(OpenResultsList, romaji, InputMode::Romaji)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenResultsList, kana, InputMode::Kana)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenResultsList, english, InputMode::English)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenOverallResults, romaji, InputMode::Romaji)->Unit(benchmark::kMillisecond);
// Overall results cover romaji and English only, and the practice history covers romaji only.
BENCHMARK_CAPTURE(OpenOverallResults, english, InputMode::English)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenPracticeHistory, romaji, InputMode::Romaji)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToggleKanaConversion)->Unit(benchmark::kMillisecond);
