/*
 * A test double for engine::RunHost that keeps the result of each host call in public fields, so a
 * test can inspect them after driving a RunController. Most calls also append a short name to
 * calls, which gives the order of events, such as a preview change before a phase change. Timer
 * calls keep only on or off state, per slot.
 */
#pragma once

// A RunHost for tests: records every call, keeps the timers' state and the hand-overs.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "engine/run_records.h"

namespace engine_test {

class FakeRunHost : public engine::RunHost {
 public:
    void StartTimer(engine::RunTimer timer) override {
        // The call name numbers timers from 1, so a timer with value 2 fills slot 1 and logs
        // "start2".
        timerOn[Slot(timer)] = true;
        calls << QStringLiteral("start%1").arg(Slot(timer) + 1);
    }
    // Stopping leaves no entry in calls, so only starts can be checked for order; stops show only
    // through timerOn.
    void StopTimer(engine::RunTimer timer) override { timerOn[Slot(timer)] = false; }
    void SetKeyPreview(bool on) override {
        keyPreview = on;
        calls << (on ? QStringLiteral("preview on") : QStringLiteral("preview off"));
    }
    void SwitchInputMethodOff() override { ++imeOffCalls; }
    void Beep() override { ++beeps; }
    void PhaseChanged(engine::RunPhase phase) override {
        phases.push_back(phase);
        calls << QStringLiteral("phase%1").arg(static_cast<int>(phase));
    }
    void ShowMessage(const QString& text) override {
        messages << text;
        calls << QStringLiteral("message");
    }
    void RunFinished(const engine::FinishedRun& run) override {
        finished = run;
        calls << QStringLiteral("finished");
    }
    void RunInterrupted(float seconds) override {
        interrupts.push_back(seconds);
        calls << QStringLiteral("interrupted");
    }
    void ResetToReady() override { calls << QStringLiteral("ready"); }
    void ShowMissLimitWarning(const engine::MissLimitWarning& w) override {
        warning = w;
        calls << QStringLiteral("warning");
    }

    bool TimerOn(engine::RunTimer timer) const { return timerOn[Slot(timer)]; }

    // One flag per timer slot, all false until started; holds timers whose values are 1 to 3.
    std::array<bool, 3> timerOn{};
    bool keyPreview = false;
    int imeOffCalls = 0;
    int beeps = 0;
    std::vector<engine::RunPhase> phases;
    QStringList messages;
    // Empty until the first RunFinished; a later finish overwrites the earlier run.
    std::optional<engine::FinishedRun> finished;
    std::vector<float> interrupts;
    std::optional<engine::MissLimitWarning> warning;
    QStringList calls;

 private:
    // Turns a timer value into an array index by subtracting one, so the values 1, 2 and 3 use
    // slots 0, 1 and 2.
    static int Slot(engine::RunTimer timer) { return static_cast<int>(timer) - 1; }
};

}  // namespace engine_test
