#pragma once

// Builds the records of a finished run line by line, as the run controller would have filled
// them, with exact ticks.

#include <QString>
#include <vector>

#include "engine/run_records.h"

struct LinePlan {
    int keys = 10;     // accepted keys of the line
    int lapMs = 5000;  // from the previous line's end (or "GO!") to the line's last key
    int misses = 0;    // missed keystrokes logged before the line's first key
};

inline engine::FinishedRun MakeRun(const engine::RunRange& range,
                                   const std::vector<LinePlan>& lines, int goTick = 100000) {
    using engine::KeystrokeRecord;
    using engine::StrokeKind;
    engine::FinishedRun run;
    run.Range = range;
    run.LastLineIndex = static_cast<int>(lines.size()) - 1;
    run.KeyTimes.push_back(goTick);
    run.KeystrokeLog.push_back({goTick, QString(), StrokeKind::Accepted});
    int tick = goTick;
    for (const LinePlan& line : lines) {
        const int lineStart = tick;
        for (int i = 0; i < line.misses; ++i) {
            run.KeystrokeLog.push_back({tick + 1, QStringLiteral("q"), StrokeKind::Missed});
            ++run.MissCount;
        }
        for (int k = 1; k <= line.keys; ++k) {
            tick = lineStart + static_cast<int>(static_cast<long long>(line.lapMs) * k / line.keys);
            run.KeyTimes.push_back(tick);
            run.KeystrokeLog.push_back({tick, QStringLiteral("a"), StrokeKind::Completed});
        }
        run.LineEndTimes.push_back(tick);
        run.LineEndMisses.push_back(run.MissCount);
        run.LineEndStrokes.push_back(static_cast<std::int32_t>(run.KeystrokeLog.size()) - 1);
    }
    run.KeyPos = static_cast<std::int32_t>(run.KeyTimes.size()) - 1;
    run.StrokeCount = static_cast<std::int32_t>(run.KeystrokeLog.size()) - 1;
    run.RunSeconds = static_cast<float>((run.KeyTimes.back() - run.KeyTimes.front()) / 1000.0);
    run.Section.KeyCount = run.KeyPos;
    run.Section.RomajiKeyCount = run.KeyPos;
    run.TopSpeed = 412.3f;
    run.WorstSpeed = 98.7f;
    run.TopSpeedText = QStringLiteral("412.3");
    run.WorstSpeedText = QStringLiteral("98.7");
    return run;
}

// A run whose lines all take the same time.
inline engine::FinishedRun MakeEvenRun(const engine::RunRange& range, int lineCount, int lapMs,
                                       int keys = 10, int goTick = 100000) {
    return MakeRun(range, std::vector<LinePlan>(static_cast<size_t>(lineCount), {keys, lapMs, 0}),
                   goTick);
}
