#pragma once

// The stored best run of a range as a pace to race during a new run of that range.

#include <QString>

#include "engine/ghost_pace.h"
#include "engine/run_records.h"

namespace records {

// The pace of the best-run file of `range` below the program folder `root`; empty when the
// file holds no run. Whole-chapter ranges race the best whole-chapter run, sections the best
// run of that section.
engine::GhostPace LoadBestRunPace(const QString& root, const engine::RunRange& range);

// Seconds the finished run took more (positive) or less (negative) than the raced best run.
double SecondsBehindBest(const engine::GhostPace& best, float runSeconds);

// The status text of a finished race: "自己ベスト比 +1.23 秒" behind the best run, "−" ahead.
QString RaceResultText(double secondsBehind);

}  // namespace records
