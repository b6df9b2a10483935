#pragma once

// Key times from the key events themselves. An input event carries the time it happened on the
// window system's clock (milliseconds); EventTimeMap maps that time onto the program's clock, so
// that a key keeps the time it was pressed even when the program handled it late (keys typed
// while the program was busy keep their real intervals).
//
// The two clocks differ by an unknown offset. An event is never handled before it happened, so
// `now - stamp` is at least the true offset, and the smallest value seen is the best estimate
// of it. A jump of the window system's clock (a restart, a wrap) is taken as a new offset.

#include <cstdint>

namespace platform {

class EventTimeMap {
 public:
    // An estimate further off than this is a new clock, not a late event.
    static constexpr std::int64_t kResetMs = 10000;

    // The time on the program's clock at which an event stamped `stamp` happened, handled at
    // `now`; never later than `now`, never earlier than the floor or an earlier result. A stamp
    // of 0 (an event without a time) gives `now`.
    std::int64_t Map(std::uint64_t stamp, std::int64_t now);

    // No later event is mapped before `t` (the start of a run).
    void SetFloor(std::int64_t t);

 private:
    bool known_ = false;
    std::int64_t offset_ = 0;
    std::int64_t floor_ = INT64_MIN;
};

}  // namespace platform
