/*
 * Computes the run figures that the header declares: speed, grade value, the grade level on a
 * 47-code scale, bands, miss rate, overall points, the no-miss figures and their fixed-decimal
 * texts. Grade levels come from a table of upper bounds. Levels 0..35 have bounds 6, 8, ..., 76,
 * levels 36..45 take kLetterBounds, and English mode raises every bound by 4. GradeOf joins
 * GradeLevelOf with the code table and picks a font by whether the level is a letter grade. No
 * function keeps state between calls.
 */
#include "scoring/scoring.h"

#include <array>
#include <cmath>
#include <limits>

#include "platform/font_names.h"
#include "platform/number_format.h"

namespace scoring {
namespace {

// The index is the level: index 36 "A" is kLevelA, 45 "J" is kLevelJ and 46 "-" is kLevelNone.
constexpr std::array<const char*, kGradeLevelCount> kCodes = {
    "ZZ", "ZX", "ZS", "ZA", "ZB", "ZC", "ZD", "ZE", "ZF", "ZG", "ZH", "ZI", "ZJ", "XX", "XS", "XA",
    "XB", "XC", "XD", "XE", "XF", "XG", "XH", "XI", "XJ", "SS", "SA", "SB", "SC", "SD", "SE", "SF",
    "SG", "SH", "SI", "SJ", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "-"};

constexpr int kLevelA = 36;
constexpr std::array<int, 10> kLetterBounds = {80, 86, 94, 104, 116, 130, 146, 164, 184, 206};

// Japanese upper bound of levels 0..45.
constexpr int JapaneseBound(int level) {
    // Level 3 (ZA) gives 6 + 6 = 12 and level 35 gives 76; level 36 (A) gives 80 and level 45 (J)
    // gives 206.
    return level < kLevelA ? 6 + 2 * level : kLetterBounds[level - kLevelA];
}

int ScaleOffset(InputMode mode) { return mode == InputMode::English ? 4 : 0; }

}  // namespace

double Speed(int keyCount, double seconds) {
    // Written as !(seconds > 0) so that NaN also gives 0.
    if (!(seconds > 0)) return 0.0;
    return keyCount * 60.0 / seconds;
}

float GradeValue(InputMode mode, double seconds, int keyCount, int romajiKeyCount) {
    const int count = mode == InputMode::English ? keyCount : romajiKeyCount;
    // Infinity exceeds every bound, so GradeLevelOf places it at "-".
    if (count <= 0) return INFINITY;
    // 60 seconds over 400 counted keys gives 60.0.
    return static_cast<float>(seconds * 400.0 / count);
}

QString GradeCodeAt(int level) {
    if (level < 0 || level >= kGradeLevelCount) return QStringLiteral("-");
    return QString::fromLatin1(kCodes[level]);
}

std::optional<int> GradeUpperBound(InputMode mode, int level) {
    if (level < 0 || level > kLevelJ) return std::nullopt;
    return JapaneseBound(level) + ScaleOffset(mode);
}

int GradeLevelOf(InputMode mode, double gradeValue) {
    if (std::isnan(gradeValue)) return kLevelNone;
    const int offset = ScaleOffset(mode);
    // First level whose bound is above the value. Japanese 12.0: level 3's bound 12 is not above
    // it, so it lands on level 4; infinity or anything from 206 (English 210) on falls through to
    // "-".
    for (int level = 0; level <= kLevelJ; ++level) {
        if (gradeValue < JapaneseBound(level) + offset) return level;
    }
    return kLevelNone;
}

Grade GradeOf(InputMode mode, double gradeValue) {
    Grade g;
    g.Level = GradeLevelOf(mode, gradeValue);
    g.Code = GradeCodeAt(g.Level);
    // The two-letter codes (levels 0..35) use kGothicFont; the letter grades and "-" use
    // kPGothicFont.
    g.Font = g.Level < kLevelA ? platform::kGothicFont : platform::kPGothicFont;
    return g;
}

QString GradeFont(InputMode mode, double gradeValue) { return GradeOf(mode, gradeValue).Font; }

int GradeBandOf(InputMode mode, double gradeValue) {
    const int offset = ScaleOffset(mode);
    // The edges 36, 56 and 76 (English 40, 60, 80) equal the upper bounds of levels 15, 25 and 35.
    if (gradeValue < 36 + offset) return 0;
    if (gradeValue < 56 + offset) return 1;
    if (gradeValue < 76 + offset) return 2;
    return 3;
}

QString GradeBandName(int band) {
    switch (band) {
        case 0:
            return QStringLiteral("Machine");
        case 1:
            return QStringLiteral("Genius");
        case 2:
            return QStringLiteral("Professional");
        default:
            return QStringLiteral("Amateur");
    }
}

double MissRate(int misses, int keyCount) {
    if (keyCount <= 0) return 0.0;
    return misses * 100.0 / keyCount;
}

double OverallPoints(InputMode mode, double totalSeconds, double totalKeys) {
    const double base = mode == InputMode::English ? 1300000.0 : 1280000.0;
    if (totalKeys <= 0) return -std::numeric_limits<double>::infinity();
    // Japanese, 60 seconds over 400 keys: 2,000,000 x 60 / 400 = 300,000, giving 980,000 points.
    return base - 2000000.0 * totalSeconds / totalKeys;
}

int SpeedWindowOf(InputMode mode) {
    return mode == InputMode::Kana ? kKanaSpeedWindow : kRomajiSpeedWindow;
}

double NoMissSpeed(int keyCount, double seconds, double missSeconds) {
    // If the misses take all the time, Speed sees a time that is not positive and gives 0.
    return Speed(keyCount, seconds - missSeconds);
}

Grade NoMissGrade(InputMode mode, double seconds, double missSeconds, int keyCount,
                  int romajiKeyCount) {
    return GradeOf(mode, GradeValue(mode, seconds - missSeconds, keyCount, romajiKeyCount));
}

double MissLoss(int keyCount, double seconds, double missSeconds) {
    // 300 keys in 60 seconds with 6 seconds of misses: 333.33 - 300.0 = 33.33.
    return NoMissSpeed(keyCount, seconds, missSeconds) - Speed(keyCount, seconds);
}

QString Fixed1(double value) { return platform::FormatFixed(value, 1); }
QString Fixed2(double value) { return platform::FormatFixed(value, 2); }
QString Fixed3(double value) { return platform::FormatFixed(value, 3); }

QString RightAlign(const QString& text, int width) { return platform::PadLeft(text, width); }

// Rounds through the shown text, so 123.46 is kept as 123.5, exactly what the label showed.
double ShownValue1(double value) { return Fixed1(value).toDouble(); }

QString RunSpeedText(double speed) { return Fixed1(speed) + QLatin1Char(' '); }

// "5.0" becomes " 5.0"; "12.5" already fills the four characters.
QString MissRateText(double missRate) { return RightAlign(Fixed1(missRate), 4); }

}  // namespace scoring
