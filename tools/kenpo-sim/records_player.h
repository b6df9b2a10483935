#pragma once

// kenpo-sim --records DIR: the script player that also stores its runs below the program folder
// DIR, as the program does (the practice log "Practice.sqlite" included). A finished run goes through the real CompleteRun (its window part
// prints "rankin FINISHRANK"), an abandoned one through RecordInterruption. The script line
// "today D" sets the DayNumber used (a number, or a date YYYY-MM-DD); without it the files get
// today's local date.

#include <QString>
#include <cstdint>
#include <memory>

#include "coach/practice_log.h"
#include "script_player.h"

namespace sim {

class RecordsPlayer : public ScriptPlayer {
 public:
    RecordsPlayer(Writer writer, QString root, std::int32_t today);

    bool Execute(const QString& line, QString* error) override;
    std::int32_t Today() const { return today_; }

 protected:
    void OnRunFinished(const engine::FinishedRun& run) override;
    void OnRunInterrupted(float interruptSeconds) override;

 private:
    void PrintWriteErrors(const QStringList& errors) const;

    QString root_;
    std::int32_t today_;
    std::unique_ptr<coach::PracticeLog> log_;
};

}  // namespace sim
