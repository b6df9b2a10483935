// The coach's model over 500 whole-chapter runs (chapter 3, romaji, with misses), reading those
// runs back from the practice log, and both together.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "coach/coach_model.h"
#include "coach/practice_log.h"
#include "corpus/corpus.h"

namespace {

// Number of synthetic runs that ChapterRuns builds; ReadLog500ChapterRuns also passes it as the
// last argument of RunsOf.
constexpr int kRuns = 500;

// The seed is fixed, so every call returns the same 500 runs, and each benchmark starts from
// identical data.
std::vector<coach::LoggedRun> ChapterRuns() {
    corpus::RunText text;
    corpus::LoadChapterRun(corpus::InputMode::Romaji, 3, {}, text);
    // The trailing keys are dropped, so the runs type only the chapter's own keys.
    const QString keys = text.KeyChars.left(text.KeyChars.size() - corpus::kTrailingKeys);
    std::vector<coach::LoggedRun> runs;
    std::uint32_t seed = 12345;
    // A linear congruential step. Bits 16 to 30 of the new seed are returned, so values lie in
    // 0..32767.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int r = 0; r < kRuns; ++r) {
        // Each log opens with an Accepted record at time 0 with empty text, ahead of the typed
        // keys.
        std::vector<engine::KeystrokeRecord> log{{0, QString(), engine::StrokeKind::Accepted}};
        std::int32_t t = 0;
        for (QChar c : keys) {
            // About one key in 40 is preceded by a Missed "q" stroke, 120 ms after the previous
            // record.
            if (next() % 40 == 0) {
                t += 120;
                log.push_back({t, QStringLiteral("q"), engine::StrokeKind::Missed});
            }
            // Gaps between completed keys range from 80 to 379 ms.
            t += 80 + static_cast<std::int32_t>(next() % 300);
            log.push_back({t, QString(c), engine::StrokeKind::Completed});
        }
        // The third value, 46000 + r / 8, steps once every eight runs: r = 0..499 gives
        // 46000..46062.
        runs.push_back(coach::MakeLoggedRun(
            {corpus::InputMode::Romaji, 3, false, corpus::kWholeChapter}, {}, 46000 + r / 8, true,
            std::move(log)));
    }
    return runs;
}

// The runs are built before the timing loop, so only BuildCoachModel is timed.
void CoachModel500ChapterRuns(benchmark::State& state) {
    const std::vector<coach::LoggedRun> runs = ChapterRuns();
    std::size_t keys = 0;
    // Counts every record, including each log's opening Accepted record and the misses.
    for (const auto& r : runs) keys += r.Keystrokes.size();
    for (auto _ : state) {
        benchmark::DoNotOptimize(coach::BuildCoachModel(corpus::InputMode::Romaji, runs, {}));
    }
    state.counters["records"] = static_cast<double>(keys);
}
BENCHMARK(CoachModel500ChapterRuns)->Unit(benchmark::kMillisecond);

void ReadLog500ChapterRuns(benchmark::State& state) {
    QTemporaryDir dir;
    QString notice;
    // The log is filled once before timing, so each iteration times only the read of RunsOf.
    auto log = coach::PracticeLog::Open(dir.filePath("Practice.sqlite"), QDate(2026, 1, 1), &notice);
    for (const coach::LoggedRun& r : ChapterRuns()) log->Add(r);
    for (auto _ : state) {
        benchmark::DoNotOptimize(log->RunsOf(corpus::InputMode::Romaji, 0, kRuns));
    }
}
BENCHMARK(ReadLog500ChapterRuns)->Unit(benchmark::kMillisecond);

// What the user waits for when the window opens or kenpo-coach runs: reading and the model.
void CoachFromLog500ChapterRuns(benchmark::State& state) {
    QTemporaryDir dir;
    QString notice;
    auto log = coach::PracticeLog::Open(dir.filePath("Practice.sqlite"), QDate(2026, 1, 1), &notice);
    for (const coach::LoggedRun& r : ChapterRuns()) log->Add(r);
    for (auto _ : state) {
        // This overload takes the log itself, so the read and the model build are timed together.
        benchmark::DoNotOptimize(coach::BuildCoachModel(*log, corpus::InputMode::Romaji, {}));
    }
}
BENCHMARK(CoachFromLog500ChapterRuns)->Unit(benchmark::kMillisecond);

}  // namespace
