/*
 * Times FormatFixed at two decimals, nudging the value by 0.001 on each iteration.
 */
#include <benchmark/benchmark.h>

#include "platform/number_format.h"

static void BM_FormatFixed(benchmark::State& state) {
    double v = 123.456;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::FormatFixed(v, 2));
        v += 0.001;
    }
}
BENCHMARK(BM_FormatFixed);
