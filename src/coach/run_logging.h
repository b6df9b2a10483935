#pragma once

// How runs reach the practice log: at the end of every run (after its record files are
// committed), and at start-up from the run files already on disk.

#include <QDate>
#include <QString>
#include <memory>

#include "coach/practice_log.h"
#include "progress/weak_keys.h"

namespace coach {

// Opens "<root>/Practice.sqlite" as the program does at start-up (PracticeLog::Open), then:
// an empty log imports every stored best-run and last-run log of every mode (a run kept as both
// is one run), and every start adds the last-run logs the log lacks (a run whose record files
// were saved while the program died before logging it). Both are idempotent by run key.
// `spelling` is recorded with the runs found on disk; their day is their file's date.
std::unique_ptr<PracticeLog> OpenPracticeLog(const QString& root, const QDate& today,
                                             const corpus::RomajiSpelling& spelling,
                                             QString* notice);

// Logs a run that has just ended (finished, or abandoned with `finished` false) in `log` (none:
// nothing happens). A run without a typed key is not kept. A refused write goes to standard
// error: the log never stops practice.
void LogRun(PracticeLog* log, const engine::RunRange& range,
            const corpus::RomajiSpelling& spelling, std::int32_t day, bool finished,
            const std::vector<engine::KeystrokeRecord>& keystrokes);

// The weak-key counts of `mode` over every run of the log, each run once.
progress::WeakKeys CountLoggedWeakKeys(const PracticeLog& log, corpus::InputMode mode);

// The stored best-run and last-run logs below `root` (last-run only with `lastOnly`) added to the
// log; how many were new.
int AddStoredRuns(PracticeLog& log, const QString& root, const corpus::RomajiSpelling& spelling,
                  bool lastOnly);

}  // namespace coach
