// Keystroke cost of the typing engine: a whole romaji chapter 3 typed through MatchChar,
// alternative spellings mixed in, with the display and status models updated on every key
// (and the window's repaint bookkeeping cleared after every key). Reports time per keystroke.

#include <benchmark/benchmark.h>

#include <vector>

#include "../tests/engine/fake_run_host.h"
#include "../tests/engine/typist.h"
#include "engine/run_controller.h"

namespace {

engine::RunSetup Chapter3() {
    engine::RunSetup setup;
    setup.Range.Mode = corpus::InputMode::Romaji;
    setup.Range.ChapterIndex = 3;
    setup.Range.SectionIndex = corpus::kWholeChapter;
    setup.CountdownSetting = 3;
    return setup;
}

// The keystrokes of one mixed-spelling run of chapter 3, recorded once.
const std::vector<QChar>& ChapterKeys() {
    static const std::vector<QChar> keys = [] {
        std::vector<QChar> typed;
        engine_test::FakeRunHost host;
        engine::RunController ctl(host);
        ctl.StartRun(Chapter3(), 0);
        ctl.CountdownTick(50);
        std::int64_t now = 50;
        int n = 0;
        while (ctl.Phase() == engine::RunPhase::Running) {
            for (QChar c : engine_test::MixedRomajiKeys(ctl, ++n % 2 == 0)) {
                typed.push_back(c);
                ctl.MatchChar(c, now += 100);
            }
        }
        return typed;
    }();
    return keys;
}

void BM_TypeRomajiChapter3(benchmark::State& state) {
    const std::vector<QChar>& keys = ChapterKeys();
    engine_test::FakeRunHost host;
    engine::RunController ctl(host);
    std::int64_t strokes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ctl.StartRun(Chapter3(), 0);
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
BENCHMARK(BM_TypeRomajiChapter3)->Unit(benchmark::kMillisecond);

}  // namespace
