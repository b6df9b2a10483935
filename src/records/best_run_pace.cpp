/*
 * Loads a range's stored best run as a GhostPace and reports how a finished run compares with it.
 */
#include "records/best_run_pace.h"

#include <cmath>

#include "records/record_files.h"
#include "records/run_file.h"

namespace records {

engine::GhostPace LoadBestRunPace(const QString& root, const engine::RunRange& range) {
    // Whole-chapter ranges use the kWholeChapter section number.
    const int section = range.SectionMode ? range.SectionIndex : corpus::kWholeChapter;
    const RunFile file = ReadRunFile(
        RunFilePath(root, range.Mode, RunFileKind::BestRun, range.ChapterIndex, section),
        RunFileForm::Of(range.Mode, range.ChapterIndex, section));
    // A best-run file with no positive time or no keystrokes yields an empty pace.
    if (file.Header.RunSeconds <= 0.0f || file.Keystrokes.empty()) return {};
    return engine::GhostPace(file.Keystrokes);
}

double SecondsBehindBest(const engine::GhostPace& best, float runSeconds) {
    // FinishMs is in milliseconds: a 61.5 s run against a 60000 ms best gives +1.5.
    return static_cast<double>(runSeconds) - best.FinishMs() / 1000.0;
}

QString RaceResultText(double secondsBehind) {
    // Rounding before choosing the sign keeps −0.004 from showing "−0.00": it becomes "0.00" with
    // no sign.
    const double hundredths = std::round(secondsBehind * 100.0);
    const QString sign = hundredths > 0   ? QStringLiteral("+")
                         : hundredths < 0 ? QStringLiteral("−")
                                          : QString();
    return QStringLiteral("自己ベスト比 %1%2 秒")
        .arg(sign)
        .arg(std::abs(hundredths) / 100.0, 0, 'f', 2);
}

}  // namespace records
