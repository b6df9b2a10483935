#pragma once

// A run controller on a fake window, started and ready to type.

#include <cstdint>

#include "engine/run_controller.h"
#include "fake_run_host.h"
#include "typist.h"

namespace engine_test {

inline engine::RunSetup MakeSetup(corpus::InputMode mode, int chapter, int section,
                                  corpus::RomajiSpelling spelling = {}) {
    engine::RunSetup setup;
    setup.Range.Mode = mode;
    setup.Range.ChapterIndex = chapter;
    setup.Range.SectionMode = section != corpus::kWholeChapter;
    setup.Range.SectionIndex = section;
    setup.Spelling = spelling;
    setup.CountdownSetting = 3;  // "GO!" at the first countdown tick
    return setup;
}

struct Harness {
    FakeRunHost host;
    engine::RunController ctl{host};

    // Starts the run at `start` and ticks the countdown every 50 ms until "GO!"; returns the
    // tick of "GO!".
    std::int64_t Go(const engine::RunSetup& setup, std::int64_t start = 1000) {
        ctl.StartRun(setup, start);
        std::int64_t t = start;
        while (ctl.Phase() == engine::RunPhase::Countdown) {
            t += 50;
            ctl.CountdownTick(t);
        }
        return t;
    }
};

}  // namespace engine_test
