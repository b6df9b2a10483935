// Opening the record detail of a whole chapter 3 run (about 6,000 keystrokes in romaji, 7,000 in
// English): the lists, figures and grid of the window's model. It should feel instant: well
// under 50 ms.
#include <benchmark/benchmark.h>

#include "../tests/record_detail/detail_runs.h"
#include "views/record_detail/record_detail_rows.h"

namespace {

void OpenChapter3Detail(benchmark::State& state, corpus::InputMode mode) {
    const views::DetailRun run =
        detail_runs::FlawlessRun(mode, 3, corpus::kWholeChapter, 150, 2000, 900);
    const engine::RunRange range{mode, 3, false, corpus::kWholeChapter};
    for (auto _ : state) {
        views::RecordDetail detail(range, views::DetailSource::Best, run);
        benchmark::DoNotOptimize(detail.View().Keystrokes.size());
    }
    state.counters["keystrokes"] = static_cast<double>(run.Records.size() - 1);
}

void BM_OpenChapter3Romaji(benchmark::State& state) {
    OpenChapter3Detail(state, corpus::InputMode::Romaji);
}
void BM_OpenChapter3English(benchmark::State& state) {
    OpenChapter3Detail(state, corpus::InputMode::English);
}

}  // namespace

BENCHMARK(BM_OpenChapter3Romaji)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenChapter3English)->Unit(benchmark::kMillisecond);
