#include "scoring/moving_speed.h"

namespace scoring {

MovingSpeed::MovingSpeed(int speedWindow, std::int64_t worstStartTenths)
    : window_(speedWindow), worstTenths_(worstStartTenths) {}

MovingSpeed::Step MovingSpeed::After(std::span<const std::int32_t> keyTimes, int newest) {
    Step step;
    if (window_ <= 0 || newest < window_ || newest >= static_cast<int>(keyTimes.size())) {
        return step;
    }
    // Milliseconds between the two ticks, correct across the counter's wrap.
    const std::int64_t span =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(keyTimes[newest]) -
                                  static_cast<std::uint32_t>(keyTimes[newest - window_]));
    if (span <= 0) return step;  // no time passed: no speed to show
    // window x 60000 / span keys per minute, in tenths, rounded half up.
    const std::int64_t scaled = static_cast<std::int64_t>(window_) * 600000;
    const std::int64_t tenths = (2 * scaled + span) / (2 * span);
    step.Text = TenthsText(tenths);
    if (tenths > topTenths_) {
        topTenths_ = tenths;
        topText_ = step.Text;
        step.NewTop = true;
    }
    if (tenths < worstTenths_) {
        worstTenths_ = tenths;
        worstText_ = step.Text;
        step.NewWorst = true;
    }
    return step;
}

QString TenthsText(std::int64_t tenths) {
    const bool negative = tenths < 0;
    const std::int64_t a = negative ? -tenths : tenths;
    QString text = QString::number(a / 10) + QChar(u'.') + QChar(u'0' + static_cast<int>(a % 10));
    return negative ? QChar(u'-') + text : text;
}

}  // namespace scoring
