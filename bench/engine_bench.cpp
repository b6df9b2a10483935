// Keystroke cost of the typing engine: a whole chapter 3 typed through MatchChar, in romaji with
// the alternative spellings mixed in and in English, with the display and status models updated
// on every key (and the window's repaint bookkeeping cleared after every key). Reports time per
// keystroke.

#include <benchmark/benchmark.h>

#include <vector>

#include "../tests/engine/fake_run_host.h"
#include "../tests/engine/typist.h"
#include "engine/run_controller.h"

namespace {

engine::RunSetup Chapter3(corpus::InputMode mode) {
    engine::RunSetup setup;
    setup.Range.Mode = mode;
    setup.Range.ChapterIndex = 3;
    setup.Range.SectionIndex = corpus::kWholeChapter;
    setup.CountdownSetting = 3;
    return setup;
}

// The keystrokes of one run of chapter 3 in `mode` (romaji: mixed spellings), recorded once.
std::vector<QChar> RecordChapterKeys(corpus::InputMode mode) {
    std::vector<QChar> typed;
    engine_test::FakeRunHost host;
    engine::RunController ctl(host);
    ctl.StartRun(Chapter3(mode), 0);
    ctl.CountdownTick(50);
    std::int64_t now = 50;
    int n = 0;
    while (ctl.Phase() == engine::RunPhase::Running) {
        const QString keys = mode == corpus::InputMode::Romaji
                                 ? engine_test::MixedRomajiKeys(ctl, ++n % 2 == 0)
                                 : QString(ctl.Text().KeyChars[ctl.KeyPos()]);
        for (QChar c : keys) {
            typed.push_back(c);
            ctl.MatchChar(c, now += 100);
        }
    }
    return typed;
}

void TypeChapter3(benchmark::State& state, corpus::InputMode mode, const std::vector<QChar>& keys) {
    engine_test::FakeRunHost host;
    engine::RunController ctl(host);
    std::int64_t strokes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ctl.StartRun(Chapter3(mode), 0);
        ctl.CountdownTick(50);
        state.ResumeTiming();
        std::int64_t now = 50;
        for (QChar c : keys) {
            ctl.MatchChar(c, now += 100);
            ctl.Display().ClearDirty();
            ctl.Status().ClearChanges();
        }
        strokes += static_cast<std::int64_t>(keys.size());
    }
    if (!host.finished || host.finished->MissCount != 0) state.SkipWithError("run did not finish");
    state.counters["per_keystroke"] = benchmark::Counter(
        static_cast<double>(strokes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["keystrokes"] = static_cast<double>(keys.size());
}

void BM_TypeRomajiChapter3(benchmark::State& state) {
    static const std::vector<QChar> keys = RecordChapterKeys(corpus::InputMode::Romaji);
    TypeChapter3(state, corpus::InputMode::Romaji, keys);
}
BENCHMARK(BM_TypeRomajiChapter3)->Unit(benchmark::kMillisecond);

void BM_TypeEnglishChapter3(benchmark::State& state) {
    static const std::vector<QChar> keys = RecordChapterKeys(corpus::InputMode::English);
    TypeChapter3(state, corpus::InputMode::English, keys);
}
BENCHMARK(BM_TypeEnglishChapter3)->Unit(benchmark::kMillisecond);

}  // namespace
