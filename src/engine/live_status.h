#pragma once

// The live status of a run as the window shows it: the average speed KeikaTime, the counters
// Label21(0) (keys) and Label21(2) (seconds), the moving speeds lblSpeed(0..2) (TS, CS, WS),
// the miss counter lblMissNo, the progress bar Label17, the grade Label10, the countdown label
// Label3 and the goal lamps Indicator(0..19). The run controller keeps it up to date; run
// completion writes the finished run's speed, grade and lamp 0 through the setters.
// Changes() tells the window which labels to repaint since the last ClearChanges.

#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

// The text of a number the clock refreshes 50 times a second, kept without a heap: ASCII
// digits, a point and blanks (" 0.0 ", "123.4 ", "17 ").
class StatusNumber {
 public:
    static constexpr int kCapacity = 24;

    // The "#0" (decimals 0) or "#0.0" (decimals 1) form of scaled / 10^decimals and one blank.
    void SetScaled(std::int64_t scaled, int decimals);
    // Any such text as it is (Latin-1, at most kCapacity characters are kept).
    void SetText(const QString& text);

    std::string_view View() const { return {chars_.data(), static_cast<size_t>(size_)}; }
    QString ToString() const { return QString::fromLatin1(chars_.data(), size_); }

 private:
    std::array<char, kCapacity> chars_{};
    int size_ = 0;
};

// KeikaTime's number: `keys` × 60 / `elapsedSeconds` in tenths, rounded as its "#0.0" text
// rounds (platform::FixedScaled).
std::int64_t AverageSpeedTenths(int keys, float elapsedSeconds);
// Label21(2)'s number: `elapsedSeconds` rounded to whole seconds as its "#0" text rounds.
std::int64_t ShownSeconds(float elapsedSeconds);

enum class LampColour : std::uint8_t {
    Off = 0,     // button face
    Blue = 1,    // ahead of the goal
    Yellow = 2,  // behind, &H0FFFFF
    Red = 3,     // far behind
};

// Bits of LiveStatus::Changes().
enum StatusChange : std::uint32_t {
    kKeikaTimeChanged = 1u << 0,
    kKeysLabelChanged = 1u << 1,     // Label21(0)
    kSecondsLabelChanged = 1u << 2,  // Label21(2)
    kSpeedLabelsChanged = 1u << 3,   // lblSpeed(0..2)
    kMissLabelChanged = 1u << 4,
    kProgressChanged = 1u << 5,
    kGradeChanged = 1u << 6,
    kCountdownChanged = 1u << 7,
    kLampsChanged = 1u << 8,
};

class LiveStatus {
 public:
    static constexpr int kLamps = 20;
    static constexpr int kProgressFullTwips = 3290;

    LiveStatus();

    QString KeikaTime() const { return keikaTime_.ToString(); }
    // Label21(0) keys typed, Label21(2) seconds.
    QString Label21(int i) const { return i == 0 ? keysLabel_ : seconds_.ToString(); }
    // The clock's two texts as characters, for painting them without a QString.
    std::string_view KeikaTimeChars() const { return keikaTime_.View(); }
    std::string_view SecondsChars() const { return seconds_.View(); }
    const QString& lblSpeed(int i) const { return speeds_[i]; }
    const QString& lblMissNo() const { return missLabel_; }
    int ProgressTwips() const { return progressTwips_; }  // width of Label17
    const QString& Label10() const { return grade_; }
    const QString& Label10Font() const { return gradeFont_; }  // empty: the label's own font
    const QString& Label3() const { return countdown_; }
    bool Label3Red() const { return countdownRed_; }
    LampColour Indicator(int i) const { return lamps_[i]; }

    // The values of a reset window: " 0.0 ", "0 ", "0.0" x 3, "0", no progress, grade "-",
    // empty black countdown label, lamps off. Label21(0) keeps its text.
    void Reset();
    // Label21(0) in Ready: the chosen range's KeyCount followed by " 打".
    void ShowRangeKeyCount(int keyCount) { SetKeysLabel(keyCount); }

    void SetKeikaTime(const QString& text);
    // The clock's refresh: KeikaTime as "#0.0 " of `tenths`, Label21(2) as "#0 " of `seconds`.
    // Allocates nothing; an unchanged number changes nothing.
    void SetKeikaTenths(std::int64_t tenths);
    void SetSeconds(std::int64_t seconds);
    void SetKeysLabel(int keys);
    void SetSpeedLabel(int i, const QString& text);
    void SetMissCount(int misses);
    void SetProgress(int keyPos, int keyCount);
    void SetGrade(const QString& text, const QString& font = QString());
    void SetCountdown(const QString& text, bool red);
    void SetLamp(int i, LampColour colour);

    std::uint32_t Changes() const { return changes_; }
    void ClearChanges() { changes_ = 0; }

 private:
    static constexpr std::int64_t kNoNumber = -1;  // a text set as it is

    StatusNumber keikaTime_;
    std::int64_t keikaTenths_ = kNoNumber;
    QString keysLabel_;
    StatusNumber seconds_;
    std::int64_t secondsShown_ = kNoNumber;
    std::array<QString, 3> speeds_;
    QString missLabel_;
    int progressTwips_ = 0;
    QString grade_;
    QString gradeFont_;
    QString countdown_;
    bool countdownRed_ = false;
    std::array<LampColour, kLamps> lamps_{};
    std::uint32_t changes_ = 0;
};

// The goal lamps for a moment of the run (one GoalTick): the lamp colours from the goal time
// the typed keys allow and the elapsed time, with the block sizes of the run type. `current`
// holds the lamps as they are (they stay unchanged once 20 or more blocks are reached with
// lamp 19 lit).
std::array<LampColour, LiveStatus::kLamps> GoalLamps(
    double targetPace, int keyPos, double elapsedSeconds, double stepAhead, double stepBehind,
    const std::array<LampColour, LiveStatus::kLamps>& current);

// The miss-rate limit: how many misses `missRateLimit` percent of `keyCount` allows, rounded
// down. A run is stopped by the miss that exceeds it.
int AllowedMisses(float missRateLimit, int keyCount);
// "ミス率の上限　25%（369回） を超えました。"
QString MissLimitMessage(float missRateLimit, int allowed);

}  // namespace engine
