#pragma once

#include <QString>
#include <cstdint>
#include <span>

namespace scoring {

// The moving speed of a run as the live label shows it and the replay shows it again: keys per
// minute over the last `speedWindow` accepted keys, with one decimal (worked in whole tenths,
// rounded half up), and the highest and the lowest value shown so far.
class MovingSpeed {
 public:
    // The highest value starts at 0 and the lowest at `worstStartTenths`; a value counts when it
    // is strictly beyond them.
    MovingSpeed(int speedWindow, std::int64_t worstStartTenths);

    struct Step {
        QString Text;  // "#0.0"; empty while fewer keys than the window are in or no time passed
        bool NewTop = false;
        bool NewWorst = false;
    };
    // The speed after key `newest` of `keyTimes` (millisecond ticks of the 32-bit counter,
    // keyTimes[0] the start).
    Step After(std::span<const std::int32_t> keyTimes, int newest);

    std::int64_t TopTenths() const { return topTenths_; }
    std::int64_t WorstTenths() const { return worstTenths_; }
    const QString& TopText() const { return topText_; }      // empty until a first value
    const QString& WorstText() const { return worstText_; }  // empty until a first value

 private:
    int window_;
    std::int64_t topTenths_ = 0;
    std::int64_t worstTenths_;
    QString topText_;
    QString worstText_;
};

// A speed given in tenths as "#0.0".
QString TenthsText(std::int64_t tenths);

}  // namespace scoring
