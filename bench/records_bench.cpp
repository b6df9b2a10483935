// Record store: loading the best records of a mode whose every rank file is full, and the
// completion of a whole chapter 3 run (tables, laps, run files, history written to disk as one
// commit). The completion is what the user waits for after the last key: its wall time
// ("Time", with every file and folder sync) is reported beside its CPU time, and beside the same
// completion through a store that skips the syncs, which shows what the disk adds.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>

#include "corpus/corpus.h"
#include "records/best_records.h"
#include "records/completion.h"
#include "records/record_folders.h"
#include "records/run_builder.h"
#include "records/silent_ui.h"

using namespace records;
using corpus::InputMode;

namespace {

RankTable FullTable(float best) {
    RankTable t;
    for (int k = 0; k < kRankSlots; ++k) t[k] = {best + 0.5f * static_cast<float>(k), k % 7};
    t.SetBestDate(46000);
    return t;
}

// A full set of rank files for `mode`: 12 chapter tables, 24 section files of 52 tables, all
// slower than the benchmark's run.
void WriteFullRankFiles(const QString& root, InputMode mode) {
    ChapterRankTables chapters;
    for (auto& t : chapters) t = FullTable(5000.0f);
    WriteChapterRankFile(ChapterRankFilePath(root, mode), chapters);
    SectionRankTables sections;
    for (auto& t : sections) t = FullTable(1000.0f);
    for (int c = 0; c < kChapterTables; ++c) {
        WriteSectionRankFile(ThroughRankFilePath(root, mode, c), sections);
        WriteSectionRankFile(PracticeRankFilePath(root, mode, c), sections);
    }
}

// A whole chapter typed at 5 keys a second with a miss every 40 keys, as the run controller
// hands it over.
engine::FinishedRun ChapterRun(InputMode mode, int chapter) {
    corpus::RunText text;
    corpus::LoadChapterRun(mode, chapter, corpus::RomajiSpelling{}, text);
    const int lines = text.LastLineIndex + 1;
    const int keyTotal = static_cast<int>(text.KeyChars.size()) - corpus::kTrailingKeys;
    std::vector<LinePlan> plan;
    for (int line = 0; line < lines; ++line) {
        const int end = line + 1 < lines ? text.LineKeyStart[line + 1] : keyTotal;
        const int keys = end - text.LineKeyStart[line];
        const int misses = keys / 40;
        plan.push_back({keys, 200 * (keys + misses), misses});
    }
    engine::FinishedRun run = MakeRun({mode, chapter, false, corpus::kWholeChapter}, plan, 1000000);
    run.Section = corpus::LookupSection(mode, chapter, corpus::kWholeChapter);
    return run;
}

// The safe store without its syncs: the same temporaries, journal and renames, nothing forced
// to the disk.
class UnsyncedFiles : public platform::FileStore {
 protected:
    int WriteNewFile(const QString& path, const QByteArray& bytes) override {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() ? 0 : EIO;
    }
    int RenameFile(const QString& from, const QString& to) override {
        return std::rename(QFile::encodeName(from).constData(),
                           QFile::encodeName(to).constData()) == 0
                   ? 0
                   : EIO;
    }
    int SyncFolder(const QString&) override { return 0; }
};

}  // namespace

static void BM_LoadBestRecords(benchmark::State& state) {
    QTemporaryDir dir;
    CreateRecordFolders(dir.path());
    WriteFullRankFiles(dir.path(), InputMode::Romaji);
    for (auto _ : state) {
        BestRecords best = LoadBestRecords(dir.path(), InputMode::Romaji);
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_LoadBestRecords)->Unit(benchmark::kMillisecond);

// Whole chapter 3: a new best against full tables, so every table shifts 100 slots and both
// run files, the chapter, through and history files are written.
// The records lie in a folder beside the benchmark (the disk of the build tree, as the program
// folder would be), not in /tmp, which may be memory. Argument 1 is 1 for the synced store.
static void BM_CompleteRunChapter3(benchmark::State& state) {
    const auto mode = static_cast<InputMode>(state.range(0));
    UnsyncedFiles unsynced;
    platform::FileStore& files = state.range(1) != 0 ? platform::DiskFiles() : unsynced;
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("records-bench-XXXXXX")));
    CreateRecordFolders(dir.path());
    WriteFullRankFiles(dir.path(), mode);
    const engine::FinishedRun run = ChapterRun(mode, 3);
    const RangeTables loaded = LoadRangeTables(dir.path(), run.Range);
    SilentUi ui;
    for (auto _ : state) {
        RangeTables tables = loaded;
        CompletionResult result = CompleteRun(run, tables, dir.path(), 46023, ui, files);
        if (!result.Saved()) state.SkipWithError("a write failed");
        benchmark::DoNotOptimize(result);
    }
    state.counters["keystrokes"] = run.StrokeCount;
}
BENCHMARK(BM_CompleteRunChapter3)
    ->ArgNames({"mode", "synced"})
    ->Args({static_cast<int>(InputMode::Romaji), 1})
    ->Args({static_cast<int>(InputMode::Romaji), 0})
    ->Args({static_cast<int>(InputMode::English), 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
