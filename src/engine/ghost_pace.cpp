/*
 * Replays a stored run's log as a pace, the count of display characters it had completed at each
 * moment after its "GO!", and turns that count into a marker for the practice lines being typed.
 * GhostPace is built once from the log and then queried with CompletedAt; its result goes to
 * PlaceGhost as `ghostCharacters`. PlaceGhost's marker feeds GhostLeadText, which makes the lead
 * indicator shown when the ghost is on neither line.
 */
#include "engine/ghost_pace.h"

#include <algorithm>

namespace engine {

GhostPace::GhostPace(std::span<const KeystrokeRecord> log) {
    if (log.empty()) return;
    // Times are taken relative to record 0, so the loop skips it; an empty log leaves the pace
    // empty.
    const std::int64_t go = log.front().Time;
    // Starting at 0 also clamps a completion stamped before "GO!" to 0, keeping `completions_`
    // ascending and non-negative.
    std::int64_t latest = 0;
    for (const KeystrokeRecord& record : log.subspan(1)) {
        // The second n of a doubled ん takes over the completion of the first one.
        const bool completes =
            record.Kind == StrokeKind::Completed ||
            ((record.Kind == StrokeKind::Extra || record.Kind == StrokeKind::Ignored) &&
             record.Key == u"n");
        if (!completes) continue;
        // A damaged log may run backwards in time; the pace never does.
        latest = std::max(latest, static_cast<std::int64_t>(record.Time) - go);
        completions_.push_back(latest);
    }
}

int GhostPace::CompletedAt(std::int64_t elapsedMs) const {
    // The count of completions at or before `elapsedMs`: with completions {100, 250, 250, 400},
    // 250 gives 3 and 99 gives 0.
    return static_cast<int>(std::upper_bound(completions_.begin(), completions_.end(), elapsedMs) -
                            completions_.begin());
}

GhostMarker PlaceGhost(const corpus::RunText& run, int line, int displayPos, int ghostCharacters,
                       int previewCells) {
    // A line outside the run gives the default marker, GhostPlace::None.
    if (line < 0 || line > run.LastLineIndex) return {};
    const int lineStart = run.LineDisplayStart[static_cast<size_t>(line)];
    GhostMarker marker;
    // Typist's absolute completed characters minus the ghost's; for example, line start 40,
    // displayPos 3 and ghost 45 give a lead of -2.
    marker.Lead = lineStart + displayPos - ghostCharacters;
    const int column = ghostCharacters - lineStart;
    const int lineLength = run.LineDisplayLength[static_cast<size_t>(line)];
    // The cell is the ghost's next character on this line: with line start 40 and length 30, a
    // ghost at 45 sits on cell 5.
    if (column >= 0 && column < lineLength) {
        marker.Place = GhostPlace::Upper;
        marker.Cell = column;
    } else if (column >= lineLength && line < run.LastLineIndex) {
        const int nextColumn =
            ghostCharacters - run.LineDisplayStart[static_cast<size_t>(line) + 1];
        const int nextLength = run.LineDisplayLength[static_cast<size_t>(line) + 1];
        // The ghost shows in the preview only within the cells the preview actually holds and
        // within the next line itself.
        if (nextColumn >= 0 && nextColumn < std::min(previewCells, nextLength)) {
            marker.Place = GhostPlace::Preview;
            marker.Cell = nextColumn;
        } else {
            marker.Place = GhostPlace::Away;
        }
    } else {
        marker.Place = GhostPlace::Away;
    }
    return marker;
}

QString GhostLeadText(const GhostMarker& marker) {
    // Only an Away ghost with a non-zero lead gets text; on a line the marker itself shows the
    // ghost.
    if (marker.Place != GhostPlace::Away || marker.Lead == 0) return {};
    if (marker.Lead > 0) return QStringLiteral("▶ +%1").arg(marker.Lead);
    return QStringLiteral("◀ −%1").arg(-marker.Lead);
}

}  // namespace engine
