#pragma once

// The settings file a window test starts the program with: a chosen range, the countdown off
// and the default miss-rate limit in place.

#include <cstdint>

#include "corpus/corpus.h"
#include "settings/settings_file.h"

namespace window_test {

inline settings::SettingsFile RangeSettings(corpus::InputMode mode, int chapter,
                                            bool sectionMode = false, int section = 0) {
    settings::SettingsFile s;
    s.LastInputMode = static_cast<std::uint8_t>(mode);
    s.LastChapter = static_cast<std::uint8_t>(chapter);
    s.LastSectionMode = sectionMode;
    s.LastSectionIndex = section;
    s.CountdownSetting = 3;
    s.MissLimitInitialized = true;
    s.MissRateLimit = 25;
    return s;
}

}  // namespace window_test
