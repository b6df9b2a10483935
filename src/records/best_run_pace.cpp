#include "records/best_run_pace.h"

#include "records/record_files.h"
#include "records/run_file.h"

namespace records {

engine::GhostPace LoadBestRunPace(const QString& root, const engine::RunRange& range) {
    const int section = range.SectionMode ? range.SectionIndex : corpus::kWholeChapter;
    const RunFile file = ReadRunFile(
        RunFilePath(root, range.Mode, RunFileKind::BestRun, range.ChapterIndex, section),
        RunFileForm::Of(range.Mode, range.ChapterIndex, section));
    if (file.Header.RunSeconds <= 0.0f || file.Keystrokes.empty()) return {};
    return engine::GhostPace(file.Keystrokes);
}

double SecondsBehindBest(const engine::GhostPace& best, float runSeconds) {
    return static_cast<double>(runSeconds) - best.FinishMs() / 1000.0;
}

}  // namespace records
