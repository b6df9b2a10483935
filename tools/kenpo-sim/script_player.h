#pragma once

// Plays a run script against the real run controller with a virtual clock and reports what
// happened, line by line (tab-separated). The script language and the output are described
// in tools/README.md (kenpo-sim).
//
// A finished or abandoned run goes through the virtual hooks OnRunFinished and
// OnRunInterrupted, which print the run by default; a subclass may also store it.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/run_controller.h"
#include "engine/run_records.h"

namespace sim {

class ScriptPlayer : public engine::RunHost {
 public:
    using Writer = std::function<void(const QString& line)>;

    explicit ScriptPlayer(Writer writer);
    ~ScriptPlayer() override = default;

    // Executes one script line (comments and blank lines do nothing). Returns false with a
    // message on a malformed line; the line then has no effect.
    virtual bool Execute(const QString& line, QString* error);
    // Executes a whole script; stops at the first error ("line N: message") or after `end`.
    bool Play(const QString& script, QString* error);
    bool Ended() const { return ended_; }

    const engine::RunController& Controller() const { return controller_; }
    std::int64_t Now() const { return now_; }

 protected:
    // A run was completed (its records) / abandoned (its seconds since "GO!"; the log so far
    // is still in Controller()).
    virtual void OnRunFinished(const engine::FinishedRun& run);
    virtual void OnRunInterrupted(float interruptSeconds);

    void Print(const QStringList& fields) const;
    void PrintLog(const std::vector<engine::KeystrokeRecord>& log, int lastRecord) const;
    void PrintFinished(const engine::FinishedRun& run) const;

    // RunHost
    void StartTimer(engine::RunTimer timer) override;
    void StopTimer(engine::RunTimer timer) override;
    void SetKeyPreview(bool) override {}
    void SwitchInputMethodOff() override {}
    void Beep() override {}
    void PhaseChanged(engine::RunPhase phase) override;
    void ShowMessage(const QString&) override {}
    void RunFinished(const engine::FinishedRun& run) override { OnRunFinished(run); }
    void RunInterrupted(float interruptSeconds) override { OnRunInterrupted(interruptSeconds); }
    void ResetToReady() override {}
    void ShowMissLimitWarning(const engine::MissLimitWarning& warning) override;

 private:
    // Fires, in time order, every timer due up to `t`, then sets the clock to `t`.
    void AdvanceTo(std::int64_t t);

    Writer writer_;
    engine::RunController controller_;
    engine::RunSetup setup_;
    std::int64_t now_ = 0;
    std::array<std::optional<std::int64_t>, 3> nextDue_{};  // Timer1, Timer2, Timer3
    bool ended_ = false;
};

}  // namespace sim
