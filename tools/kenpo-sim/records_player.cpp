/*
 * Extends the script player so that each run it plays is also stored in the record files below
 * root_. A finished run goes through CompleteRun with the range's tables and is then logged. An
 * abandoned run is stored with RecordInterruption and then logged. LogRun gets true for a finished
 * run and false for an abandoned one. Each hook calls the base hook first, so the run's own
 * printed lines come before any rankin or writefailed lines. The practice log is opened once, in
 * the constructor; later "today" lines change only the day number passed to the record and log
 * calls.
 */
#include "records_player.h"

#include <QDate>
#include <QRegularExpression>

#include "coach/run_logging.h"
#include "records/completion.h"
#include "records/record_files.h"

namespace sim {

namespace {

// The window's part of a completion, without windows: only the rank-in dialog leaves a trace.
class PrintingUi : public records::CompletionUi {
 public:
    explicit PrintingUi(std::function<void(const QStringList&)> print) : print_(std::move(print)) {}
    void ShowGoalLamp(bool) override {}
    void MarkBestTimeRow(int) override {}
    void ShowRunResult(const scoring::Grade&, const QString&) override {}
    void ShowBestTimes(const records::BestTimeRows&) override {}
    void RestoreStatusArea() override {}
    // The only window call with visible output: one tab-separated "rankin" line with the finish
    // rank, sent through the player's Print.
    void ShowRankIn(int finishRank) override {
        print_({QStringLiteral("rankin"), QString::number(finishRank)});
    }
    void ShowRunDetail(records::DetailSource) override {}

 private:
    std::function<void(const QStringList&)> print_;
};

}  // namespace

RecordsPlayer::RecordsPlayer(Writer writer, QString root, std::int32_t today)
    : ScriptPlayer(std::move(writer)), root_(std::move(root)), today_(today) {
    // As at the program's start: the log is opened, filled from the stored runs when empty and
    // caught up with the last runs it lacks.
    QString notice;
    // The log is opened for the day number given at construction. A later "today" line does not
    // reopen it.
    log_ = coach::OpenPracticeLog(root_, records::DateOfDayNumber(today_), {}, &notice);
    // A problem opening the log becomes a "logproblem" output line and does not stop the player.
    if (!notice.isEmpty()) Print({QStringLiteral("logproblem"), notice});
}

bool RecordsPlayer::Execute(const QString& rawLine, QString* error) {
    static const QRegularExpression kToday(
        QStringLiteral("^\\s*today(\\s+([^#\\s]+))?\\s*(#.*)?$"));
    const QRegularExpressionMatch m = kToday.match(rawLine);
    // Only a line that is "today" with an optional value and an optional comment is handled here.
    // Every other line goes to the base. After the script has ended, even a today line goes there
    // and fails with "script already ended".
    if (!m.hasMatch() || Ended()) return ScriptPlayer::Execute(rawLine, error);
    const QString value = m.captured(2);
    bool ok = false;
    // A plain number is tried first, so "today 45000" is taken as a DayNumber. An ISO date is
    // tried only if that fails. A bare "today" has an empty value, fails both and is an error.
    std::int32_t day = value.toInt(&ok);
    if (!ok) {
        const QDate date = QDate::fromString(value, Qt::ISODate);
        ok = date.isValid();
        if (ok) day = records::DayNumber(date);
    }
    if (!ok) {
        if (error) *error = QStringLiteral("today D (a DayNumber or a date YYYY-MM-DD)");
        return false;
    }
    // Affects only record and log calls made after this line.
    today_ = day;
    return true;
}

void RecordsPlayer::OnRunFinished(const engine::FinishedRun& run) {
    ScriptPlayer::OnRunFinished(run);
    // The tables for the run's range are loaded from disk again for every finished run.
    records::RangeTables tables = records::LoadRangeTables(root_, run.Range);
    PrintingUi ui([this](const QStringList& fields) { Print(fields); });
    const records::CompletionResult result =
        records::CompleteRun(run, tables, root_, today_, ui, platform::DiskFiles());
    coach::LogRun(log_.get(), run.Range, Controller().Setup().Spelling, today_, true,
                  run.KeystrokeLog);
    PrintWriteErrors(result.WriteErrors);
}

void RecordsPlayer::OnRunInterrupted(float interruptSeconds) {
    ScriptPlayer::OnRunInterrupted(interruptSeconds);
    // The interruption hook carries only seconds, so the range comes from the controller's setup.
    PrintWriteErrors(records::RecordInterruption(root_, Controller().Setup().Range,
                                                 interruptSeconds, today_, platform::DiskFiles()));
    coach::LogRun(log_.get(), Controller().Setup().Range, Controller().Setup().Spelling, today_,
                  false, Controller().KeystrokeLog());
}

void RecordsPlayer::PrintWriteErrors(const QStringList& errors) const {
    for (const QString& e : errors) Print({QStringLiteral("writefailed"), e});
}

}  // namespace sim
