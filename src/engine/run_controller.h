#pragma once

// One practice run in the main window: its phases (Ready, Countdown, Running), the countdown,
// the clock, the dispatch of keys to the romaji, kana and English matchers, line ends, the
// finish and the interruption. Time always comes in as an argument (millisecond ticks of
// platform::Clock); everything that needs the window goes through RunHost.

#include <QChar>
#include <QString>
#include <cstdint>
#include <vector>

#include "corpus/corpus.h"
#include "engine/ghost_pace.h"
#include "engine/live_status.h"
#include "engine/practice_display.h"
#include "engine/run_records.h"
#include "scoring/moving_speed.h"

namespace engine {

// What the window hands to StartRun: the range and the settings a run uses.
struct RunSetup {
    RunRange Range;
    corpus::RomajiSpelling Spelling;
    int CountdownSetting = 0;  // 0 "３秒後", 1 "２秒後", 2 "１秒後", 3 "すぐにスタート"
    float MissRateLimit = 25;  // percent
    bool MissSoundOff = false;
    int LowerDisplayMode = 0;
    // Goal lamps: GoalSet for the mode and slot 0 of CurrentRankTable holds a time.
    bool GoalLampsDriven = false;
    float TargetPace = 0;  // goal seconds per key
    float StepAhead = 1;   // seconds per lamp, the pair of the run type (chapter or section)
    float StepBehind = 2;
    // The stored best run of the range to race, when the user races it (empty otherwise).
    GhostPace Ghost;
};

// The extra key an alternative romaji spelling may still insert at a position of the line.
enum class AltMark : std::uint8_t { None, N, H, S, Ja, JaKanji };

// Whole seconds + 1 of a CountdownSetting: 4, 3, 2 or 1.
int CountdownLengthOf(int countdownSetting);

class RunController {
 public:
    static constexpr int kMissLimitOffsetTwips = 1905;
    static constexpr int kKanaMissLimitOffsetTwips = 1830;
    static inline const QString kSaveBlockedMessage = QStringLiteral("記録の保存に失敗しました。");

    explicit RunController(RunHost& host);
    RunController(const RunController&) = delete;
    RunController& operator=(const RunController&) = delete;

    // Set once at start-up: finished runs are not saved.
    void SetSaveBlocked(bool blocked) { saveBlocked_ = blocked; }
    bool SaveBlocked() const { return saveBlocked_; }

    // Run state back to its reset values, timers off, phase Ready (part of ResetToReady).
    void ResetRun();
    // READY: loads the run text and starts the countdown. Only from Ready and for a range that
    // has text; false otherwise (the run stays in Ready).
    bool StartRun(const RunSetup& setup, std::int64_t now);
    // Timer2, every 50 ms during the countdown: " 3", "   2", "     1", then "GO!".
    void CountdownTick(std::int64_t now);
    // Timer1, every 20 ms while running: elapsed seconds and average speed.
    void ClockTick(std::int64_t now);
    // Timer3, every 50 ms while running: the goal lamps (from the ElapsedSeconds of ClockTick).
    void GoalTick();
    // A key-down on the window (codes and modifier mask of platform/key_codes.h). Handles Esc in
    // every phase; while running swallows Alt, switches the input method off for 229, ignores
    // the keys of KeyCodes::IsIgnoredInRun, and matches the key in kana mode. True when the run
    // took the key.
    bool OnKeyDown(int keyCode, int modifiers, std::int64_t now);
    // A character event: the romaji or English matcher while running.
    void MatchChar(QChar c, std::int64_t now);
    // The kana matcher (called by OnKeyDown in kana mode while running).
    void MatchKanaKey(int keyCode, int modifiers, std::int64_t now);
    // Practice-time accounting of an abandoned run: only while running. The caller then
    // returns the window to Ready.
    void InterruptRun(std::int64_t now);

    RunPhase Phase() const { return phase_; }
    const RunSetup& Setup() const { return setup_; }
    const corpus::SectionInfo& Section() const { return section_; }
    // The loaded text; KeyChars and KeyCodes as the matcher has rewritten them.
    const corpus::RunText& Text() const { return text_; }
    int KeyCount() const { return keyCount_; }  // keys of the loaded run

    int KeyPos() const { return keyPos_; }
    int LineKeyPos() const { return lineKeyPos_; }
    int DisplayPos() const { return displayPos_; }
    int LineIndex() const { return lineIndex_; }
    int LastLineIndex() const { return text_.LastLineIndex; }
    int MissCount() const { return missCount_; }
    int StrokeCount() const { return strokeCount_; }
    float ElapsedSeconds() const { return elapsedSeconds_; }
    float TopSpeed() const { return static_cast<float>(movingSpeed_.TopTenths()) / 10.0f; }
    float WorstSpeed() const { return static_cast<float>(movingSpeed_.WorstTenths()) / 10.0f; }
    float InterruptSeconds() const { return interruptSeconds_; }  // of the last interruption
    int CountdownLength() const { return countdownLength_; }
    std::int64_t CountdownStart() const { return countdownStart_; }
    std::int64_t ClockStart() const { return clockStart_; }

    AltMark AltMarks(int linePos) const { return altMarks_[linePos]; }
    QChar SavedKey() const { return savedKey_; }
    QChar SavedCode() const { return savedCode_; }
    bool StrayXUsed() const { return strayXUsed_; }

    const std::vector<KeystrokeRecord>& KeystrokeLog() const { return log_; }  // 0..StrokeCount
    const std::vector<std::int32_t>& KeyTimes() const { return keyTimes_; }
    const std::vector<std::int32_t>& LineEndTimes() const { return lineEndTimes_; }
    const std::vector<std::int32_t>& LineEndMisses() const { return lineEndMisses_; }
    const std::vector<std::int32_t>& LineEndStrokes() const { return lineEndStrokes_; }

    const PracticeDisplay& Display() const { return display_; }
    PracticeDisplay& Display() { return display_; }
    const LiveStatus& Status() const { return status_; }
    LiveStatus& Status() { return status_; }

 private:
    void SetPhase(RunPhase phase);
    void ClearRunState();
    void Go(std::int64_t now);
    void ReturnToReady();
    void LogKeystroke(QString key, std::int64_t now);
    void AcceptKey(std::int64_t now);
    void RegisterMiss(std::int64_t now);
    bool CheckMissLimit(std::int64_t now);
    void UpdateWindowSpeed();
    void EndLine();
    void FinishRun();
    void RestoreDisplayChar();
    // The steps of MatchChar (romaji_matcher.cpp), in the order they are tried.
    bool MatchExpectedKey(QChar c, std::int64_t now);
    bool IgnoreStrayX(QChar c);
    bool IgnoreDoubledN(QChar c);
    void MarkAlternatives();
    bool TakeExtraKey(QChar c);
    bool MatchKeptSpelling(QChar c, std::int64_t now);
    bool MatchRomajiAlternative(QChar c, QChar code, std::int64_t now);
    bool MatchZyForJ(QChar c);
    float SecondsSinceGo(std::int64_t now) const;

    static constexpr std::int64_t kWorstSpeedStartTenths = 10000;

    RunHost& host_;
    bool saveBlocked_ = false;
    RunPhase phase_ = RunPhase::Ready;
    bool keyPreview_ = true;
    RunSetup setup_;
    corpus::SectionInfo section_;
    corpus::RunText text_;
    int keyCount_ = 0;
    int speedWindow_ = 20;

    int keyPos_ = 0;
    int lineKeyPos_ = 0;
    int displayPos_ = 0;
    int lineIndex_ = 0;
    int missCount_ = 0;
    int strokeCount_ = 0;
    float elapsedSeconds_ = 0;
    scoring::MovingSpeed movingSpeed_{speedWindow_, kWorstSpeedStartTenths};
    float interruptSeconds_ = 0;
    int countdownLength_ = 4;
    std::int64_t countdownStart_ = 0;
    std::int64_t clockStart_ = 0;

    std::vector<AltMark> altMarks_;
    QChar savedKey_;
    QChar savedCode_;
    bool strayXUsed_ = false;

    std::vector<KeystrokeRecord> log_;
    std::vector<std::int32_t> keyTimes_;
    std::vector<std::int32_t> lineEndTimes_;
    std::vector<std::int32_t> lineEndMisses_;
    std::vector<std::int32_t> lineEndStrokes_;

    PracticeDisplay display_;
    LiveStatus status_;
};

}  // namespace engine
