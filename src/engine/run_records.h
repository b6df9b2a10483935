#pragma once

// The records of one run and the seam between the run controller and the main window.
// Shared by the engine (which fills them), the records subsystem (which stores a finished run)
// and the main window (which implements RunHost).

#include <QString>
#include <cstdint>
#include <vector>

#include "corpus/corpus.h"

namespace engine {

enum class RunPhase { Ready = 0, Countdown = 1, Running = 2 };

// What became of one keystroke.
enum class StrokeKind : std::uint8_t {
    Accepted = 0,   // an expected key; the display pointer did not move
    Completed = 1,  // an expected key that completed its display character
    Missed = 2,
    Extra = 3,    // an extra key of an alternative spelling; KeyPos did not move
    Ignored = 4,  // neither expected nor a miss (stray "x", doubled "n")
};

// One logged keystroke. Record 0 of a log is the start record: Time = tick of "GO!", Key empty.
struct KeystrokeRecord {
    std::int32_t Time = 0;  // millisecond tick
    QString Key;            // romaji/English: the typed character; kana: key code + 1000 x mask
    StrokeKind Kind = StrokeKind::Accepted;
    bool operator==(const KeystrokeRecord&) const = default;
};

// The practice range of a run.
struct RunRange {
    corpus::InputMode Mode = corpus::InputMode::Romaji;
    int ChapterIndex = 0;
    bool SectionMode = false;
    int SectionIndex = corpus::kWholeChapter;  // kWholeChapter unless SectionMode
    bool operator==(const RunRange&) const = default;
};

// Everything a finished run hands to run completion.
struct FinishedRun {
    RunRange Range;
    corpus::SectionInfo Section;  // catalogue entry of the range (KeyCount, RomajiKeyCount)
    int LastLineIndex = 0;

    float RunSeconds = 0;  // (KeyTimes[KeyPos] - KeyTimes[0]) / 1000
    std::int32_t MissCount = 0;
    std::int32_t StrokeCount = 0;
    std::int32_t KeyPos = 0;
    float TopSpeed = 0;  // the numbers the speed labels show (one decimal)
    float WorstSpeed = 1000;
    QString TopSpeedText;  // the label texts themselves ("0.0" before any moving speed)
    QString WorstSpeedText;

    std::vector<std::int32_t> KeyTimes;      // 0 = tick of "GO!", k = tick of the k-th key
    std::vector<std::int32_t> LineEndTimes;  // per line 0..LastLineIndex
    std::vector<std::int32_t> LineEndMisses;
    std::vector<std::int32_t> LineEndStrokes;
    std::vector<KeystrokeRecord> KeystrokeLog;  // records 0..StrokeCount

    // Run settings completion needs again (goal lamp 0, status area).
    bool GoalLampsDriven = false;  // GoalSet for the mode and a best time existed at the start
    double TargetPace = 0;         // goal seconds per key
    int LowerDisplayMode = 0;
};

// The miss-rate warning of an abandoned run.
struct MissLimitWarning {
    QString Message;         // "ミス率の上限　25%（369回） を超えました。"
    int TopOffsetTwips = 0;  // below the main window's top: 1905, or 1830 in kana mode
    float MissRateLimit = 0;
    int Allowed = 0;  // misses the limit allows
};

enum class RunTimer { Timer1 = 1, Timer2 = 2, Timer3 = 3 };  // 20 ms, 50 ms, 50 ms

// What a run needs from the window around it. frmMain implements it; tests use a recording fake.
// Calls arrive on the window's thread from inside the controller's operations.
class RunHost {
 public:
    virtual ~RunHost() = default;

    virtual void StartTimer(RunTimer timer) = 0;
    virtual void StopTimer(RunTimer timer) = 0;
    // Keyboard preview of the window: on from the countdown, off after a miss-limit abort.
    virtual void SetKeyPreview(bool on) = 0;
    // Close the window's input method if its status query reports it open (status > 2).
    virtual void SwitchInputMethodOff() = 0;
    virtual void Beep() = 0;
    // Every phase change; at Running ("GO!") the window sends Label1(0..5) and Label19 behind.
    virtual void PhaseChanged(RunPhase phase) = 0;
    // A message box with an OK button ("記録の保存に失敗しました。").
    virtual void ShowMessage(const QString& text) = 0;
    // The last line was completed (not called when saving is blocked): run completion.
    virtual void RunFinished(const FinishedRun& run) = 0;
    // A running run was abandoned: practice-time accounting of its seconds since "GO!".
    virtual void RunInterrupted(float interruptSeconds) = 0;
    // The window's return to Ready (labels, tables, lists). The controller has already reset
    // the run state when it calls this.
    virtual void ResetToReady() = 0;
    // The modal miss-limit warning, shown after ResetToReady.
    virtual void ShowMissLimitWarning(const MissLimitWarning& warning) = 0;
};

}  // namespace engine
