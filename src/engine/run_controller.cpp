/*
 * Drives one practice run through Ready, Countdown and Running. StartRun loads the text and sizes
 * the per-key and per-line arrays, then Timer2 ticks run the countdown until Go starts Timer1 for
 * the clock and, when goal lamps are driven, Timer3. Each accepted key moves keyPos_, displayPos_
 * and lineIndex_ forward through AcceptKey and EndLine, while RegisterMiss counts misses and may
 * abort through CheckMissLimit. Esc, the miss limit and the finished last line all end in
 * ReturnToReady, which stops the timers, clears the state and tells the host. Ticks are stored as
 * 32-bit values, and durations come from wrapping subtraction.
 */
#include "engine/run_controller.h"

#include <algorithm>
#include <cmath>

#include "corpus/advance_codes.h"
#include "platform/key_codes.h"
#include "scoring/scoring.h"

namespace engine {

namespace {

// Milliseconds from tick b to tick a of the 32-bit tick counter (correct across its wrap).
std::int32_t TickDiff(std::int64_t a, std::int64_t b) {
    // Unsigned subtraction wraps modulo 2^32: a tick of 5 just after the wrap minus a tick of
    // 4294967291 just before it gives 10 ms.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t Tick32(std::int64_t now) {
    // Keeps only the low 32 bits, the same form as the values in keyTimes_ and the log, so
    // TickDiff compares like with like.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(now));
}

}  // namespace

// Out-of-range settings are clamped first: 0 gives 4, 3 gives 1, -5 gives 4 and 9 gives 1.
int CountdownLengthOf(int countdownSetting) { return 4 - std::clamp(countdownSetting, 0, 3); }

// The log starts with one default record, the start-record slot that Go stamps with the GO tick.
RunController::RunController(RunHost& host) : host_(host) { log_.emplace_back(); }

void RunController::SetPhase(RunPhase phase) {
    // The host hears only real changes, so ResetRun's SetPhase(Ready) while already Ready sends
    // nothing.
    if (phase_ == phase) return;
    phase_ = phase;
    host_.PhaseChanged(phase);
}

void RunController::ClearRunState() {
    keyPos_ = 0;
    lineKeyPos_ = 0;
    displayPos_ = 0;
    lineIndex_ = 0;
    missCount_ = 0;
    strokeCount_ = 0;
    elapsedSeconds_ = 0;
    // Built with the window of the previous run; StartRun rebuilds it once the new mode's window
    // is known.
    movingSpeed_ = scoring::MovingSpeed(speedWindow_, kWorstSpeedStartTenths);
    std::fill(altMarks_.begin(), altMarks_.end(), AltMark::None);
    savedKey_ = QChar();
    savedCode_ = QChar();
    strayXUsed_ = false;
    log_.assign(1, KeystrokeRecord{});
}

void RunController::ResetRun() {
    host_.StopTimer(RunTimer::Timer1);
    host_.StopTimer(RunTimer::Timer2);
    host_.StopTimer(RunTimer::Timer3);
    ClearRunState();
    // Empties the text and the per-key and per-line arrays that StartRun sizes; ClearRunState
    // alone leaves them.
    text_.Clear();
    keyCount_ = 0;
    keyTimes_.clear();
    lineEndTimes_.clear();
    lineEndMisses_.clear();
    lineEndStrokes_.clear();
    display_.Clear();
    status_.Reset();
    SetPhase(RunPhase::Ready);
}

void RunController::ReturnToReady() {
    ResetRun();
    host_.ResetToReady();
}

bool RunController::StartRun(const RunSetup& setup, std::int64_t now) {
    // A second StartRun during the countdown or the run is refused.
    if (phase_ != RunPhase::Ready) return false;
    setup_ = setup;
    // A stale SectionIndex from the caller would otherwise reach the section lookup and
    // FinishedRun.Range.
    if (!setup_.Range.SectionMode) setup_.Range.SectionIndex = corpus::kWholeChapter;
    const RunRange& range = setup_.Range;

    ClearRunState();
    if (range.SectionMode) {
        corpus::LoadSectionRun(range.Mode, range.ChapterIndex, range.SectionIndex, setup_.Spelling,
                               text_);
    } else {
        corpus::LoadChapterRun(range.Mode, range.ChapterIndex, setup_.Spelling, text_);
    }
    // The phase stays Ready, but setup_ and the cleared counters from above remain.
    if (text_.LastLineIndex < 0) {  // a range without text: nothing to practise
        text_.Clear();
        return false;
    }
    section_ = corpus::LookupSection(range.Mode, range.ChapterIndex, range.SectionIndex);
    // The trailing corpus::kTrailingKeys key characters are not counted, and the result is never
    // negative.
    keyCount_ = std::max(0, static_cast<int>(text_.KeyChars.size()) - corpus::kTrailingKeys);
    speedWindow_ = scoring::SpeedWindowOf(range.Mode);
    movingSpeed_ = scoring::MovingSpeed(speedWindow_, kWorstSpeedStartTenths);

    int longestLine = 0;
    const int lines = text_.LastLineIndex + 1;
    // Each line's key span runs from its LineKeyStart to the next line's start, or to keyCount_
    // for the last line. With starts {0, 30, 55} and keyCount_ 80 the spans are 30, 25 and 25, so
    // altMarks_ gets 32 slots.
    for (int j = 0; j < lines; ++j) {
        const int end = j + 1 < lines ? text_.LineKeyStart[j + 1] : keyCount_;
        longestLine = std::max(longestLine, end - text_.LineKeyStart[j]);
    }
    altMarks_.assign(longestLine + 2, AltMark::None);
    // Slot 0 holds the GO tick and slot k the tick of the k-th accepted key, hence keyCount_ + 1.
    keyTimes_.assign(keyCount_ + 1, 0);
    lineEndTimes_.assign(lines, 0);
    lineEndMisses_.assign(lines, 0);
    lineEndStrokes_.assign(lines, 0);
    // Only a capacity hint: misses and extra keys add records beyond one per key.
    log_.reserve(2 * keyCount_ + 64);

    display_.ArrangeLowerSection(setup_.LowerDisplayMode);
    countdownLength_ = CountdownLengthOf(setup_.CountdownSetting);
    // countdownStart_ is the reference from which CountdownTick measures the remaining seconds.
    host_.StartTimer(RunTimer::Timer2);
    countdownStart_ = now;
    SetPhase(RunPhase::Countdown);
    return true;
}

void RunController::CountdownTick(std::int64_t now) {
    if (phase_ != RunPhase::Countdown) return;
    host_.SwitchInputMethodOff();
    // keyPreview_ starts true, so the host is only re-enabled after a miss-limit abort turned
    // preview off.
    if (!keyPreview_) {
        keyPreview_ = true;
        host_.SetKeyPreview(true);
    }
    // Overwritten on every tick, so the tick that calls Go leaves the moment "GO!" appeared as the
    // clock's zero.
    clockStart_ = now;
    const double remaining =
        countdownLength_ - static_cast<double>(clockStart_ - countdownStart_) / 1000.0;
    // With countdownLength_ 4 and 1.2 s gone, remaining is 2.8 and r is 2, showing "   2". During
    // the first second of a length of 4, r is 4 and nothing is shown; a length of 1 still shows "
    // 1" for up to a second.
    const int r = static_cast<int>(std::floor(remaining));
    switch (r) {
        case 3:
            status_.SetCountdown(QStringLiteral(" 3"), false);
            break;
        case 2:
            status_.SetCountdown(QStringLiteral("   2"), false);
            break;
        case 1:
            status_.SetCountdown(QStringLiteral("     1"), false);
            break;
        default:
            if (r <= 0) Go(now);
            break;
    }
}

void RunController::Go(std::int64_t now) {
    host_.StopTimer(RunTimer::Timer2);
    host_.StartTimer(RunTimer::Timer1);
    if (setup_.GoalLampsDriven) host_.StartTimer(RunTimer::Timer3);
    display_.ShowFirstLine(text_, setup_.Range.Mode, setup_.Range.SectionMode);
    // Run durations are measured from this tick through TickDiff, while ClockTick measures from
    // clockStart_.
    keyTimes_[0] = Tick32(now);
    log_[0].Time = Tick32(now);
    status_.SetCountdown(QStringLiteral(" GO!"), true);
    SetPhase(RunPhase::Running);
}

void RunController::ClockTick(std::int64_t now) {
    if (phase_ != RunPhase::Running) return;
    elapsedSeconds_ = static_cast<float>(static_cast<double>(now - clockStart_) / 1000.0);
    // Skipped until some time has passed, so the average is never taken over zero seconds.
    if (elapsedSeconds_ > 0) status_.SetKeikaTenths(AverageSpeedTenths(keyPos_, elapsedSeconds_));
    status_.SetSeconds(ShownSeconds(elapsedSeconds_));
    // The ghost is placed by the stored run's progress at the same time since clockStart_.
    if (!setup_.Ghost.Empty()) {
        display_.SetGhost(PlaceGhost(text_, lineIndex_, displayPos_,
                                     setup_.Ghost.CompletedAt(now - clockStart_),
                                     display_.PreviewLength()));
    }
}

void RunController::GoalTick() {
    if (phase_ != RunPhase::Running || !setup_.GoalLampsDriven) return;
    // Lower display modes 1 and 2 leave the lamps as they are.
    if (setup_.LowerDisplayMode == 1 || setup_.LowerDisplayMode == 2) return;
    std::array<LampColour, LiveStatus::kLamps> current;
    // The current colours go to GoalLamps, so the new colours can depend on the ones already lit.
    for (int i = 0; i < LiveStatus::kLamps; ++i) current[i] = status_.Indicator(i);
    const auto lamps = GoalLamps(setup_.TargetPace, keyPos_, elapsedSeconds_, setup_.StepAhead,
                                 setup_.StepBehind, current);
    for (int i = 0; i < LiveStatus::kLamps; ++i) status_.SetLamp(i, lamps[i]);
}

bool RunController::OnKeyDown(int keyCode, int modifiers, std::int64_t now) {
    namespace KeyCodes = platform::KeyCodes;
    // Taken in every phase: InterruptRun accounts only for a running run, but ReturnToReady always
    // resets.
    if (keyCode == KeyCodes::kEscape) {
        InterruptRun(now);
        ReturnToReady();
        return true;
    }
    if (phase_ != RunPhase::Running) return false;
    // Alt and the ignored keys are consumed without being logged or counted as strokes.
    if (keyCode == KeyCodes::kAlt || KeyCodes::IsIgnoredInRun(keyCode)) return true;
    if (keyCode == KeyCodes::kImeProcess) {
        host_.SwitchInputMethodOff();
        return true;
    }
    // In romaji and English modes the key is not taken here.
    if (setup_.Range.Mode != corpus::InputMode::Kana) return false;
    MatchKanaKey(keyCode, modifiers, now);
    return true;
}

void RunController::InterruptRun(std::int64_t now) {
    if (phase_ != RunPhase::Running) return;
    interruptSeconds_ = SecondsSinceGo(now);
    host_.RunInterrupted(interruptSeconds_);
}

float RunController::SecondsSinceGo(std::int64_t now) const {
    return static_cast<float>(TickDiff(now, keyTimes_[0]) / 1000.0);
}

void RunController::LogKeystroke(QString key, std::int64_t now) {
    ++strokeCount_;
    // Every stroke is logged as Accepted, and AcceptKey or RegisterMiss then rewrites the Kind of
    // this last record. strokeCount_ therefore stays one less than the log's size.
    log_.push_back(KeystrokeRecord{Tick32(now), std::move(key), StrokeKind::Accepted});
}

void RunController::RestoreDisplayChar() {
    // The line's start in the flat DisplayChars plus the position within the line gives the
    // character to show again.
    const int at = text_.LineDisplayStart[lineIndex_] + displayPos_;
    display_.SetUpperText(displayPos_, text_.DisplayChars[at]);
}

void RunController::AcceptKey(std::int64_t now) {
    strayXUsed_ = false;
    // A cell left in miss colour by an earlier wrong key returns to normal once the right key
    // arrives.
    if (display_.lblKana(displayPos_).Colour == CellColour::Miss) {
        display_.SetUpperColour(displayPos_, CellColour::Normal);
    }
    display_.SetLowerColour(PracticeDisplay::kLowerCurrent, CellColour::Normal);

    // The record the matcher logged for this key is completed here with its kind and final time.
    KeystrokeRecord& record = log_.back();
    // An advance code: the key completes its display character (a "k" is always rewritten to
    // "1" by the matcher before it gets here).
    if (corpus::IsAdvanceCode(text_.KeyCodes[keyPos_])) {
        display_.SetUpperColour(displayPos_, CellColour::Typed);
        ++displayPos_;
        record.Kind = StrokeKind::Completed;
    } else {
        record.Kind = StrokeKind::Accepted;
    }

    // Before the increment keyPos_ indexes the key just typed; after it, keyTimes_[keyPos_] takes
    // that key's tick.
    ++keyPos_;
    display_.RedrawLowerLine(text_.KeyChars, keyPos_);
    status_.SetKeysLabel(keyPos_);
    ++lineKeyPos_;
    status_.SetProgress(keyPos_, section_.KeyCount);

    keyTimes_[keyPos_] = Tick32(now);
    record.Time = Tick32(now);

    UpdateWindowSpeed();

    // The line ends once the display pointer passes its last character, which only an advance code
    // can cause.
    if (displayPos_ >= text_.LineDisplayLength[lineIndex_]) EndLine();
}

void RunController::UpdateWindowSpeed() {
    const scoring::MovingSpeed::Step step = movingSpeed_.After(keyTimes_, keyPos_);
    // An empty text leaves all three labels as they are; label 1 is the current speed, 0 the top
    // and 2 the worst.
    if (step.Text.isEmpty()) return;
    status_.SetSpeedLabel(1, step.Text);
    if (step.NewTop) status_.SetSpeedLabel(0, step.Text);
    if (step.NewWorst) status_.SetSpeedLabel(2, step.Text);
}

void RunController::RegisterMiss(std::int64_t now) {
    const QChar expected = text_.KeyChars[keyPos_];
    // A missed ASCII or ideographic space is replaced by kMissedSpace so the miss is visible.
    if (expected == u' ' || expected == u'　') {
        display_.SetLowerText(PracticeDisplay::kLowerCurrent, PracticeDisplay::kMissedSpace);
        display_.SetUpperText(displayPos_, PracticeDisplay::kMissedSpace);
    }
    display_.SetUpperColour(displayPos_, CellColour::Miss);
    display_.SetLowerColour(PracticeDisplay::kLowerCurrent, CellColour::Miss);
    ++missCount_;
    status_.SetMissCount(missCount_);
    if (!setup_.MissSoundOff) host_.Beep();
    log_.back().Kind = StrokeKind::Missed;
    CheckMissLimit(now);
}

bool RunController::CheckMissLimit(std::int64_t now) {
    const int allowed = AllowedMisses(setup_.MissRateLimit, section_.KeyCount);
    // The abort comes on the first miss beyond the allowance: with 369 allowed, the 370th miss
    // aborts.
    if (missCount_ < allowed + 1) return false;
    // Preview stays off until the next countdown turns it back on.
    keyPreview_ = false;
    host_.SetKeyPreview(false);
    interruptSeconds_ = SecondsSinceGo(now);
    host_.RunInterrupted(interruptSeconds_);
    MissLimitWarning warning;
    warning.TopOffsetTwips = setup_.Range.Mode == corpus::InputMode::Kana
                                 ? kKanaMissLimitOffsetTwips
                                 : kMissLimitOffsetTwips;
    warning.MissRateLimit = setup_.MissRateLimit;
    warning.Allowed = allowed;
    warning.Message = MissLimitMessage(setup_.MissRateLimit, allowed);
    // The reset comes before the warning, so the host shows it over a window already back in
    // Ready.
    ReturnToReady();
    host_.ShowMissLimitWarning(warning);
    return true;
}

void RunController::EndLine() {
    displayPos_ = 0;
    lineKeyPos_ = 0;
    // A line's end time is the tick of its last accepted key.
    lineEndTimes_[lineIndex_] = keyTimes_[keyPos_];
    lineEndMisses_[lineIndex_] = missCount_;
    lineEndStrokes_[lineIndex_] = strokeCount_;
    ++lineIndex_;
    // After the last line the run finishes, and ShowLine is never called with an index past the
    // end.
    if (lineIndex_ == text_.LastLineIndex + 1) {
        FinishRun();
        return;
    }
    display_.ShowLine(text_, lineIndex_);
    std::fill(altMarks_.begin(), altMarks_.end(), AltMark::None);
}

void RunController::FinishRun() {
    host_.StopTimer(RunTimer::Timer1);
    host_.StopTimer(RunTimer::Timer3);
    // With saving blocked, only the message is shown and RunFinished is not called; both paths
    // return to Ready.
    if (saveBlocked_) {
        host_.ShowMessage(kSaveBlockedMessage);
    } else {
        display_.BlankText();
        FinishedRun run;
        run.Range = setup_.Range;
        run.Section = section_;
        run.LastLineIndex = text_.LastLineIndex;
        // The duration runs from the GO tick to the tick of the last accepted key, using wrapping
        // subtraction.
        run.RunSeconds = static_cast<float>(TickDiff(keyTimes_[keyPos_], keyTimes_[0]) / 1000.0);
        run.MissCount = missCount_;
        run.StrokeCount = strokeCount_;
        run.KeyPos = keyPos_;
        run.TopSpeedText = status_.lblSpeed(0);
        run.WorstSpeedText = status_.lblSpeed(2);
        // Parsed from the label texts, so the stored speeds match what the user saw.
        run.TopSpeed = run.TopSpeedText.toFloat();
        run.WorstSpeed = run.WorstSpeedText.toFloat();
        // These copies are taken before ReturnToReady clears the arrays and the log.
        run.KeyTimes = keyTimes_;
        run.LineEndTimes = lineEndTimes_;
        run.LineEndMisses = lineEndMisses_;
        run.LineEndStrokes = lineEndStrokes_;
        run.KeystrokeLog = log_;
        run.GoalLampsDriven = setup_.GoalLampsDriven;
        run.TargetPace = setup_.TargetPace;
        run.LowerDisplayMode = setup_.LowerDisplayMode;
        host_.RunFinished(run);
    }
    ReturnToReady();
}

}  // namespace engine
