#pragma once

// Racing one's own best: where a stored run stood in the text at a given time after its "GO!",
// and where that place shows on the practice lines of the run being typed.

#include <cstdint>
#include <span>
#include <vector>

#include "corpus/corpus.h"
#include "engine/run_records.h"

namespace engine {

// The pace of a stored run: the time after its "GO!" at which it completed each display
// character. `Completed` records advance it, and so does the ignored second n of a doubled ん,
// which takes the completion over from the first n in the log; accepted keys inside a
// character, misses and extra keys do not.
class GhostPace {
 public:
    GhostPace() = default;
    // `log` holds records 0..N of a stored run; record 0 carries the tick of "GO!".
    explicit GhostPace(std::span<const KeystrokeRecord> log);

    bool Empty() const { return completions_.empty(); }
    // Display characters the stored run had completed `elapsedMs` after its "GO!".
    int CompletedAt(std::int64_t elapsedMs) const;
    int Characters() const { return static_cast<int>(completions_.size()); }
    // When the stored run completed its last character (its run time), ms after "GO!".
    std::int64_t FinishMs() const { return completions_.empty() ? 0 : completions_.back(); }

 private:
    std::vector<std::int64_t> completions_;  // ascending, ms after "GO!"
};

// Where the ghost shows during a run.
enum class GhostPlace : std::uint8_t {
    None,     // no stored run to race
    Upper,    // on the line being typed: lblKana(Cell)
    Preview,  // on the next line's preview: lblNext(Cell)
    Away,     // elsewhere in the text: only the lead indicator shows
};

struct GhostMarker {
    GhostPlace Place = GhostPlace::None;
    int Cell = -1;
    // Characters the typist has completed minus those the ghost has: positive when ahead.
    int Lead = 0;
    bool operator==(const GhostMarker&) const = default;
};

// The marker for a ghost that has completed `ghostCharacters` display characters of `run`, while
// the typist is on `line` with `displayPos` characters of it completed. `previewCells` is the
// number of preview cells the line's preview shows (0 when the preview is empty).
GhostMarker PlaceGhost(const corpus::RunText& run, int line, int displayPos, int ghostCharacters,
                       int previewCells);

// The indicator text of a ghost away from both lines: "▶ +N" when the typist leads by N
// characters, "◀ −N" when behind; empty otherwise.
QString GhostLeadText(const GhostMarker& marker);

}  // namespace engine
