#pragma once

// How a run is measured: speed in keystrokes per minute, the grade value (seconds per 400
// keystrokes) with its two 47-code grade scales, the grade bands, the miss rate, the moving
// window speed and the miss figures derived from a keystroke log. Pure functions, no state.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "corpus/corpus.h"

namespace scoring {

using corpus::InputMode;

inline constexpr int kGradeLevelCount = 47;  // ZZ .. J and "-"
inline constexpr int kLevelZX = 1;
inline constexpr int kLevelZA = 3;
inline constexpr int kLevelJ = 45;
inline constexpr int kLevelNone = 46;  // "-"

// The two fonts a grade code is shown in.

// Slot times that mean "no record" in a rank table.
inline constexpr float kUnusedTime = 0.0f;
inline constexpr float kEmptyTime = 9999.0f;
inline bool IsRecordedTime(float seconds) {
    return seconds != kUnusedTime && seconds != kEmptyTime;
}

// Keystrokes per minute; 0 for a time that is not positive.
double Speed(int keyCount, double seconds);

// Seconds per 400 keystrokes: on `romajiKeyCount` in romaji and kana mode, on `keyCount` in
// English mode. A count that is not positive gives +infinity (graded "-").
float GradeValue(InputMode mode, double seconds, int keyCount, int romajiKeyCount);

// The grade code at a level 0..46 of the scale (0 = "ZZ", 45 = "J", 46 = "-").
QString GradeCodeAt(int level);

// Upper grade-value bound of a level (exclusive) on the mode's scale; "-" has none.
std::optional<int> GradeUpperBound(InputMode mode, int level);

// Level of a grade value on the mode's scale. A value exactly on a bound takes the worse level;
// a value that is not a number is graded "-".
int GradeLevelOf(InputMode mode, double gradeValue);

struct Grade {
    int Level = kLevelNone;
    QString Code;  // GradeCode
    QString Font;  // GradeFont
};

// GradeCode and GradeFont of a grade value; the Japanese scale serves romaji and kana mode.
Grade GradeOf(InputMode mode, double gradeValue);
QString GradeFont(InputMode mode, double gradeValue);

// Band 0 "Machine", 1 "Genius", 2 "Professional", 3 "Amateur".
int GradeBandOf(InputMode mode, double gradeValue);
QString GradeBandName(int band);

// Misses in percent of the key count; 0 for a key count that is not positive.
double MissRate(int misses, int keyCount);

// The overall points of a mode's best records: 1,280,000 (English 1,300,000) less 2,000,000 x
// totalSeconds / totalKeys, i.e. 5,000 points per unit of grade value; shown rounded ("#0").
// Negative for very slow records; 0 keys give -infinity.
double OverallPoints(InputMode mode, double totalSeconds, double totalKeys);

// The moving-window speed itself: scoring/moving_speed.h.
inline constexpr int kRomajiSpeedWindow = 20;
inline constexpr int kKanaSpeedWindow = 14;
int SpeedWindowOf(InputMode mode);

// Seconds charged to misses within log records first..last: for every record i >= 1 of Kind
// Missed (2), the interval from record i - 1 to it. `Log` is indexable with elements that have
// `Time` (millisecond tick) and `Kind`.
inline constexpr int kMissedKind = 2;
template <typename Log>
double MissSeconds(const Log& log, int first, int last) {
    std::int64_t ms = 0;
    const int size = static_cast<int>(log.size());
    if (first < 1) first = 1;
    if (last >= size) last = size - 1;
    for (int i = first; i <= last; ++i) {
        if (static_cast<int>(log[i].Kind) == kMissedKind) {
            ms +=
                static_cast<std::int64_t>(log[i].Time) - static_cast<std::int64_t>(log[i - 1].Time);
        }
    }
    return static_cast<double>(ms) / 1000.0;
}

// Speed and grade the run would have had without the time charged to misses.
double NoMissSpeed(int keyCount, double seconds, double missSeconds);
Grade NoMissGrade(InputMode mode, double seconds, double missSeconds, int keyCount,
                  int romajiKeyCount);
// NoMissSpeed - Speed.
double MissLoss(int keyCount, double seconds, double missSeconds);

// Display forms. Numbers show at least one integer digit and a fixed number of decimals;
// a tie at half of the last shown digit rounds away from zero, judged on the value's
// 15-significant-digit decimal form (so 2.675 shows as "2.68", as a reader of the decimal
// figure expects, not as its binary neighbour 2.67499... would).
QString Fixed1(double value);  // "#0.0"
QString Fixed2(double value);  // "#0.00"
QString Fixed3(double value);  // "#0.000"
// `text` right-aligned in a field of `width` characters; a longer text is not cut.
QString RightAlign(const QString& text, int width);
// The value a "#0.0" text shows (TopSpeed / WorstSpeed are kept from the shown text).
double ShownValue1(double value);
// The finished run's speed beside "SPM": "#0.0" and one blank.
QString RunSpeedText(double speed);
// The record detail's miss rate: "#0.0" right-aligned in 4 characters.
QString MissRateText(double missRate);

}  // namespace scoring
