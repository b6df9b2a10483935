/*
 * Holds the live status of a run as texts and values, with setters that note in a change mask
 * which labels need repainting. The setters that fire on every clock tick (SetKeikaTenths,
 * SetSeconds) cache the number last shown and format into a StatusNumber, a fixed char buffer. The
 * window reads Changes() and then calls ClearChanges. The free functions derive the shown numbers,
 * the goal lamp colours and the miss limit from raw run values.
 */
#include "engine/live_status.h"

#include <algorithm>
#include <cmath>

#include "platform/number_format.h"

namespace engine {

namespace {
const QString kKeysSuffix = QStringLiteral(" 打");
}  // namespace

// Fills `reversed` from the last character backwards, then copies it over reversed. For example,
// 1234 with decimals 1 gives " 4.321" reversed and "123.4 " in the end; -5 with decimals 1 gives
// "-0.5 ". With decimals 0 or 1 the longest text, for the smallest int64, is 22 characters, within
// kCapacity.
void StatusNumber::SetScaled(std::int64_t scaled, int decimals) {
    // Digits from the right: the blank, the decimals, the point, at least one integer digit.
    std::array<char, kCapacity> reversed;
    int n = 0;
    reversed[n++] = ' ';
    const bool negative = scaled < 0;
    // Negating in unsigned arithmetic keeps the smallest int64 from overflowing.
    std::uint64_t rest = negative ? 0 - static_cast<std::uint64_t>(scaled) : scaled;
    for (int i = 0; i < decimals; ++i, rest /= 10) reversed[n++] = static_cast<char>('0' + rest % 10);
    if (decimals > 0) reversed[n++] = '.';
    // A do-loop so that a zero integer part still writes one "0".
    do {
        reversed[n++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (negative) reversed[n++] = '-';
    for (int i = 0; i < n; ++i) chars_[i] = reversed[n - 1 - i];
    size_ = n;
}

void StatusNumber::SetText(const QString& text) {
    size_ = static_cast<int>(std::min<qsizetype>(text.size(), kCapacity));
    // QChar::toLatin1 yields 0 for a character outside Latin-1.
    for (int i = 0; i < size_; ++i) chars_[i] = text[i].toLatin1();
}

std::int64_t AverageSpeedTenths(int keys, float elapsedSeconds) {
    // Keys per minute: 150 keys in 30 seconds give 300.0, returned as 3000 tenths.
    return platform::FixedScaled(keys * 60.0 / elapsedSeconds, 1);
}

std::int64_t ShownSeconds(float elapsedSeconds) {
    return platform::FixedScaled(elapsedSeconds, 0);
}

// keysLabel_ is set here because Reset leaves it alone. Clearing the mask after Reset means a new
// status reports nothing to repaint.
LiveStatus::LiveStatus() {
    keysLabel_ = QStringLiteral("0") + kKeysSuffix;
    Reset();
    changes_ = 0;
}

void LiveStatus::Reset() {
    SetKeikaTime(QStringLiteral(" 0.0 "));
    SetSeconds(0);
    for (int i = 0; i < 3; ++i) SetSpeedLabel(i, QStringLiteral("0.0"));
    SetMissCount(0);
    // Progress is reset directly because SetProgress takes a key position and count, not a width.
    if (progressTwips_ != 0) {
        progressTwips_ = 0;
        changes_ |= kProgressChanged;
    }
    SetGrade(QStringLiteral("-"));
    SetCountdown(QString(), false);
    for (int i = 0; i < kLamps; ++i) SetLamp(i, LampColour::Off);
}

void LiveStatus::SetKeikaTime(const QString& text) {
    StatusNumber number;
    number.SetText(text);
    // Marking keikaTenths_ as kNoNumber makes the next SetKeikaTenths rewrite the text even with
    // the tenths it held before this text.
    if (keikaTenths_ == kNoNumber && keikaTime_.View() == number.View()) return;
    keikaTenths_ = kNoNumber;
    keikaTime_ = number;
    changes_ |= kKeikaTimeChanged;
}

void LiveStatus::SetKeikaTenths(std::int64_t tenths) {
    // The cached number lets an unchanged tick skip formatting and mark nothing.
    if (keikaTenths_ == tenths) return;
    keikaTenths_ = tenths;
    keikaTime_.SetScaled(tenths, 1);
    changes_ |= kKeikaTimeChanged;
}

void LiveStatus::SetSeconds(std::int64_t seconds) {
    if (secondsShown_ == seconds) return;
    secondsShown_ = seconds;
    seconds_.SetScaled(seconds, 0);
    changes_ |= kSecondsLabelChanged;
}

void LiveStatus::SetKeysLabel(int keys) {
    // Unlike most setters this one and SetMissCount mark a change even when the text is the same.
    keysLabel_ = QString::number(keys) + kKeysSuffix;
    changes_ |= kKeysLabelChanged;
}

void LiveStatus::SetSpeedLabel(int i, const QString& text) {
    if (speeds_[i] == text) return;
    speeds_[i] = text;
    changes_ |= kSpeedLabelsChanged;
}

void LiveStatus::SetMissCount(int misses) {
    missLabel_ = QString::number(misses);
    changes_ |= kMissLabelChanged;
}

void LiveStatus::SetProgress(int keyPos, int keyCount) {
    // The product is taken in 64 bits so that a long text cannot overflow int. 50 of 200 keys give
    // 3290 × 50 / 200 = 822 twips, truncated. A key count of 0 gives 0.
    const int width =
        keyCount > 0
            ? static_cast<int>(static_cast<std::int64_t>(keyPos) * kProgressFullTwips / keyCount)
            : 0;
    if (width == progressTwips_) return;
    progressTwips_ = width;
    changes_ |= kProgressChanged;
}

void LiveStatus::SetGrade(const QString& text, const QString& font) {
    if (grade_ == text && gradeFont_ == font) return;
    grade_ = text;
    gradeFont_ = font;
    changes_ |= kGradeChanged;
}

void LiveStatus::SetCountdown(const QString& text, bool red) {
    if (countdown_ == text && countdownRed_ == red) return;
    countdown_ = text;
    countdownRed_ = red;
    changes_ |= kCountdownChanged;
}

void LiveStatus::SetLamp(int i, LampColour colour) {
    if (lamps_[i] == colour) return;
    lamps_[i] = colour;
    changes_ |= kLampsChanged;
}

std::array<LampColour, LiveStatus::kLamps> GoalLamps(
    double targetPace, int keyPos, double elapsedSeconds, double stepAhead, double stepBehind,
    const std::array<LampColour, LiveStatus::kLamps>& current) {
    constexpr int kLast = LiveStatus::kLamps - 1;
    // goal is the seconds the target pace allows for the keys typed so far; a positive goal -
    // actual means the typist is ahead.
    const double goal = targetPace * keyPos;
    const double actual = elapsedSeconds;
    std::array<LampColour, LiveStatus::kLamps> lamps{};
    if (goal - actual < 0) {
        // Lamps 0..n light up, so any delay lights at least lamp 0. Lamps 0..9 go yellow and
        // 10..19 red. Goal 10 s, 13 s elapsed and stepBehind 1 give 3 blocks, lamps 0..3 yellow.
        const double blocks = std::floor((actual - goal) / stepBehind);
        if (blocks >= LiveStatus::kLamps) {
            // Twenty or more blocks: once lamp 19 is lit the current lamps are kept, otherwise all
            // twenty light.
            if (current[kLast] != LampColour::Off) return current;
            for (int i = 0; i <= kLast; ++i)
                lamps[i] = i <= 9 ? LampColour::Yellow : LampColour::Red;
            return lamps;
        }
        const int n = static_cast<int>(blocks);
        for (int i = 0; i <= n; ++i) lamps[i] = i <= 9 ? LampColour::Yellow : LampColour::Red;
        return lamps;
    }
    // Being exactly on the goal counts as ahead: 0 blocks, lamp 0 blue.
    const double blocks = std::floor((goal - actual) / stepAhead);
    if (blocks >= LiveStatus::kLamps) {
        if (current[kLast] != LampColour::Off) return current;
        lamps.fill(LampColour::Blue);
        return lamps;
    }
    const int n = static_cast<int>(blocks);
    for (int i = 0; i <= n; ++i) lamps[i] = LampColour::Blue;
    return lamps;
}

int AllowedMisses(float missRateLimit, int keyCount) {
    // The limit is a decimal with at most one place; work on it in thousandths so that, for
    // example, 0.7 % of 1000 keys allows 7 misses and not 6.99999 rounded down.
    const std::int64_t thousandths = std::llround(static_cast<double>(missRateLimit) * 1000.0);
    // Dividing by 100000 undoes both the thousandths and the percent. 25 % of 1477 keys: 25000 ×
    // 1477 = 36925000, so 369 misses are allowed.
    const std::int64_t scaled = thousandths * keyCount;
    std::int64_t allowed = scaled / 100000;
    // Integer division truncates toward zero; this step rounds a negative result down instead.
    if (scaled < 0 && scaled % 100000 != 0) --allowed;
    return static_cast<int>(allowed);
}

QString MissLimitMessage(float missRateLimit, int allowed) {
    // The 'g' format with 7 significant digits prints the limit without trailing zeros, such as
    // "25" or "0.7".
    return QStringLiteral("ミス率の上限　") +
           QString::number(static_cast<double>(missRateLimit), 'g', 7) + QStringLiteral("%（") +
           QString::number(allowed) + QStringLiteral("回） を超えました。");
}

}  // namespace engine
