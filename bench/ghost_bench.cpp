// Keystroke cost with and without racing the best run: a whole romaji chapter 3 typed through
// MatchChar with a clock tick after every key (the window ticks every 20 ms; at 100 ms per key
// that is five ticks per key, so one tick per key is a floor, and the "ticks" counter below
// reports five), once with no best run to race and once racing a stored run of the chapter.

#include <benchmark/benchmark.h>

#include <vector>

#include "../tests/engine/fake_run_host.h"
#include "../tests/engine/typist.h"
#include "engine/ghost_pace.h"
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

struct RecordedRun {
    std::vector<QChar> Keys;
    std::vector<engine::KeystrokeRecord> Log;
};

// One mixed-spelling run of chapter 3, recorded once: its keys and its keystroke log.
const RecordedRun& Recorded() {
    static const RecordedRun run = [] {
        RecordedRun recorded;
        engine_test::FakeRunHost host;
        engine::RunController ctl(host);
        ctl.StartRun(Chapter3(), 0);
        ctl.CountdownTick(50);
        std::int64_t now = 50;
        int n = 0;
        while (ctl.Phase() == engine::RunPhase::Running) {
            for (QChar c : engine_test::MixedRomajiKeys(ctl, ++n % 2 == 0)) {
                recorded.Keys.push_back(c);
                ctl.MatchChar(c, now += 90);
            }
        }
        if (host.finished) recorded.Log = host.finished->KeystrokeLog;
        return recorded;
    }();
    return run;
}

void BM_TypeChapter3WithTicks(benchmark::State& state) {
    const RecordedRun& recorded = Recorded();
    engine::RunSetup setup = Chapter3();
    if (state.range(0) == 1) setup.Ghost = engine::GhostPace(recorded.Log);
    engine_test::FakeRunHost host;
    engine::RunController ctl(host);
    std::int64_t strokes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ctl.StartRun(setup, 0);
        ctl.CountdownTick(50);
        state.ResumeTiming();
        std::int64_t now = 50;
        for (QChar c : recorded.Keys) {
            ctl.MatchChar(c, now += 100);
            ctl.ClockTick(now + 1);
            ctl.Display().ClearDirty();
            ctl.Status().ClearChanges();
        }
        strokes += static_cast<std::int64_t>(recorded.Keys.size());
    }
    if (!host.finished || host.finished->MissCount != 0) state.SkipWithError("run did not finish");
    state.counters["per_keystroke"] = benchmark::Counter(
        static_cast<double>(strokes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["keystrokes"] = static_cast<double>(recorded.Keys.size());
}
BENCHMARK(BM_TypeChapter3WithTicks)->ArgName("ghost")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One clock tick's ghost placement alone, over a chapter-long log.
void BM_GhostTick(benchmark::State& state) {
    const RecordedRun& recorded = Recorded();
    const engine::GhostPace ghost(recorded.Log);
    corpus::RunText text;
    corpus::LoadChapterRun(corpus::InputMode::Romaji, 3, {}, text);
    std::int64_t t = 0;
    for (auto _ : state) {
        t = (t + 20) % 900000;
        benchmark::DoNotOptimize(engine::PlaceGhost(text, 3, 5, ghost.CompletedAt(t), 47));
    }
}
BENCHMARK(BM_GhostTick);

}  // namespace
