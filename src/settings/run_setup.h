#pragma once

#include "engine/run_controller.h"
#include "settings/goal.h"
#include "settings/settings_file.h"

namespace settings {

// What READY hands to the run controller: the range, the settings a run uses, and the goal of
// the range. The goal lamps need a goal set for the mode and a recorded best (`bestSeconds`, the
// range's slot 0; an empty slot's 9999 is no goal to race against).
engine::RunSetup RunSetupFor(const SettingsFile& settings, const engine::RunRange& range,
                             float bestSeconds, const Goal& goal);

}  // namespace settings
