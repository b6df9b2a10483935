// Opening the record detail of a whole chapter 3 run (about 6,000 keystrokes in romaji, 7,000 in
// English): reading its run file and computing the window's lists, figures and grid. It should
// feel instant: well under 50 ms.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "../tests/record_detail/detail_runs.h"
#include "platform/binary_file.h"
#include "records/record_files.h"
#include "records/record_folders.h"
#include "views/record_detail/record_detail_rows.h"

namespace {

void OpenChapter3Detail(benchmark::State& state, corpus::InputMode mode) {
    QTemporaryDir root;
    records::CreateRecordFolders(root.path());
    const records::RunFile run =
        detail_runs::FlawlessRun(mode, 3, corpus::kWholeChapter, 150, 2000, 900);
    platform::WriteFromStart(
        records::RunFilePath(root.path(), mode, records::RunFileKind::BestRun, 3,
                             corpus::kWholeChapter),
        records::EncodeRunFile(run, records::RunFileForm::Chapter(mode, 3)));
    const engine::RunRange range{mode, 3, false, corpus::kWholeChapter};
    for (auto _ : state) {
        views::RecordDetail detail(
            range, views::DetailSource::BestRun,
            views::ReadDetailRun(root.path(), range, views::DetailSource::BestRun));
        benchmark::DoNotOptimize(detail.View().Keystrokes.size());
    }
    state.counters["keystrokes"] = run.StrokeCount;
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
