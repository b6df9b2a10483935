/*
 * Map and SetFloor share floor_: each result is clamped by it and then becomes it, and SetFloor
 * only raises it.
 */
#include "platform/event_time.h"

#include <algorithm>

namespace platform {

std::int64_t EventTimeMap::Map(std::uint64_t stamp, std::int64_t now) {
    std::int64_t t = now;
    if (stamp != 0) {
        const std::int64_t candidate = now - static_cast<std::int64_t>(stamp);
        // With offset_ at 500, a candidate of 10600 exceeds 500 + 10000, so it replaces the offset
        // outright instead of being compared with min.
        if (!known_ || candidate < offset_ - kResetMs || candidate > offset_ + kResetMs) {
            offset_ = candidate;  // the first event, or a new clock
            known_ = true;
        } else {
            offset_ = std::min(offset_, candidate);
        }
        t = std::min(now, static_cast<std::int64_t>(stamp) + offset_);
    }
    // Clamping to floor_ and then storing the result keeps the mapped times non-decreasing.
    t = std::max(t, floor_);
    floor_ = t;
    return t;
}

void EventTimeMap::SetFloor(std::int64_t t) { floor_ = std::max(floor_, t); }

}  // namespace platform
