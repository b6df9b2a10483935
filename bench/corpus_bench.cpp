// Loading the texts of a run: a whole chapter (the longest, chapter 3) and one section, per
// mode; and, first, the one-time reading of the built-in texts.
#include <benchmark/benchmark.h>

#include "corpus/corpus.h"

namespace {

// The first use of the corpus: reading and deriving every line of every mode.
void ParseAll(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(corpus::DataProblems());
    }
}
BENCHMARK(ParseAll)->Iterations(1)->Unit(benchmark::kMillisecond);

void LoadChapter(benchmark::State& state) {
    const auto mode = static_cast<corpus::InputMode>(state.range(0));
    corpus::RunText run;
    corpus::LoadChapterRun(mode, 3, corpus::RomajiSpelling(), run);
    for (auto _ : state) {
        corpus::LoadChapterRun(mode, 3, corpus::RomajiSpelling(), run);
        benchmark::DoNotOptimize(run.KeyChars.data());
    }
    state.SetItemsProcessed(state.iterations() * (run.KeyChars.size() - corpus::kTrailingKeys));
}
BENCHMARK(LoadChapter)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void LoadSection(benchmark::State& state) {
    const auto mode = static_cast<corpus::InputMode>(state.range(0));
    corpus::RunText run;
    for (auto _ : state) {
        corpus::LoadSectionRun(mode, 0, 0, corpus::RomajiSpelling{1, 1, 1, 1, 1, 1}, run);
        benchmark::DoNotOptimize(run.KeyChars.data());
    }
}
BENCHMARK(LoadSection)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
