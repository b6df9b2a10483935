#pragma once

// The settings file a window test starts the program with: a chosen range, the countdown off
// and the default miss-rate limit in place.

#include <QString>
#include <cstdint>
#include <functional>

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

// Writes "ComHK.hkz" into `folder` with RangeSettings, changed further by `more`; true when
// written.
inline bool WriteRangeSettings(const QString& folder, corpus::InputMode mode, int chapter,
                               bool sectionMode, int section,
                               const std::function<void(settings::SettingsFile&)>& more = {}) {
    settings::SettingsFile s = RangeSettings(mode, chapter, sectionMode, section);
    if (more) more(s);
    return settings::SaveSettingsTo(folder + QStringLiteral("/ComHK.hkz"), s).ok;
}

}  // namespace window_test
