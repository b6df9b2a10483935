#pragma once

// Runs stored exactly as the program stores them: a kenpo-sim script (fixtures/) is typed through
// the real run controller, and its finished run goes through run completion into the record
// files below a program folder.

#include <QFile>
#include <QString>
#include <optional>

#include "records/completion.h"
#include "records/record_folders.h"
#include "script_player.h"

namespace stored_runs {

class StoringPlayer : public sim::ScriptPlayer {
 public:
    StoringPlayer() : ScriptPlayer([](const QString&) {}) {}
    std::optional<engine::FinishedRun> Finished;

 protected:
    void OnRunFinished(const engine::FinishedRun& run) override { Finished = run; }
    void OnRunInterrupted(float) override {}
};

class SilentCompletionUi : public records::CompletionUi {
 public:
    void ShowGoalLamp(bool) override {}
    void MarkBestTimeRow(int) override {}
    void ShowRunResult(const scoring::Grade&, const QString&) override {}
    void ShowBestTimes(const records::BestTimeRows&) override {}
    void RestoreStatusArea() override {}
    void ShowRankIn(int) override {}
    void ShowRunDetail(records::DetailSource) override {}
};

// Plays the script at `scriptPath` and stores its finished run below the program folder `root`.
// Returns the run's range, or nothing (with `error` set) when the script did not finish a run.
inline std::optional<engine::RunRange> StoreScriptRun(const QString& scriptPath,
                                                      const QString& root, QString* error) {
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + scriptPath;
        return std::nullopt;
    }
    StoringPlayer player;
    if (!player.Play(QString::fromUtf8(file.readAll()), error)) return std::nullopt;
    if (!player.Finished) {
        *error = scriptPath + QStringLiteral(": no finished run");
        return std::nullopt;
    }
    records::CreateRecordFolders(root);
    records::RangeTables tables = records::LoadRangeTables(root, player.Finished->Range);
    SilentCompletionUi ui;
    records::CompleteRun(*player.Finished, tables, root, 45000, ui);
    return player.Finished->Range;
}

}  // namespace stored_runs
