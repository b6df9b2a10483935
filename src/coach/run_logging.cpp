/*
 * Connects the practice log to the rest of the program. OpenPracticeLog opens the database in the
 * root folder and then fills it from the run files already on disk through AddStoredRuns. LogRun
 * adds each run as it ends, and CountLoggedWeakKeys reads the runs back to tally weak keys. Every
 * write goes through PracticeLog::Add, keyed by MakeLoggedRun's run key, so importing the same
 * runs again adds nothing.
 */
#include "coach/run_logging.h"

#include <QDir>
#include <climits>
#include <QFileInfo>

#include "records/record_files.h"
#include "platform/standard_error.h"
#include "records/run_file.h"

namespace coach {

using records::RunFileKind;

std::unique_ptr<PracticeLog> OpenPracticeLog(const QString& root, const QDate& today,
                                             const corpus::RomajiSpelling& spelling,
                                             QString* notice) {
    std::unique_ptr<PracticeLog> log =
        PracticeLog::Open(QDir(root).filePath(QString::fromLatin1(kPracticeLogFileName)), today,
                          notice);
    if (!log) return log;
    // An empty log takes both best and last runs; a log that already has runs only looks at
    // last-run files, catching runs whose record files were saved but never logged.
    AddStoredRuns(*log, root, spelling, /*lastOnly=*/log->RunCount() > 0);
    return log;
}

void LogRun(PracticeLog* log, const engine::RunRange& range,
            const corpus::RomajiSpelling& spelling, std::int32_t day, bool finished,
            const std::vector<engine::KeystrokeRecord>& keystrokes) {
    // Records run 0..StrokeCount, so fewer than two records means no key was typed.
    if (log == nullptr || keystrokes.size() < 2) return;
    QString error;
    if (!log->Add(MakeLoggedRun(range, spelling, day, finished, keystrokes), &error)) {
        // The failure is only reported, never returned, so practice carries on.
        platform::ReportToStandardError(QStringLiteral("%1: %2").arg(log->Path(), error));
    }
}

progress::WeakKeys CountLoggedWeakKeys(const PracticeLog& log, corpus::InputMode mode) {
    progress::WeakKeys counts;
    // A fromDay of 0 and an INT_MAX limit make RunsOf return every run of the mode.
    for (const LoggedRun& run : log.RunsOf(mode, 0, INT_MAX)) counts.Add(mode, run.Keystrokes);
    return counts;
}

int AddStoredRuns(PracticeLog& log, const QString& root, const corpus::RomajiSpelling& spelling,
                  bool lastOnly) {
    int added = 0;
    for (corpus::InputMode mode :
         {corpus::InputMode::Romaji, corpus::InputMode::Kana, corpus::InputMode::English}) {
        for (int c = 0; c < records::kChapterTables; ++c) {
            // Starting at -1 visits the whole-chapter file (kWholeChapter) before the sections; a
            // chapter of 3 sections visits 99, 0, 1, 2.
            for (int s = -1; s < records::SectionCountOf(c); ++s) {
                const int section = s < 0 ? corpus::kWholeChapter : s;
                for (RunFileKind kind : {RunFileKind::BestRun, RunFileKind::LastRun}) {
                    if (lastOnly && kind == RunFileKind::BestRun) continue;
                    const QString path = records::RunFilePath(root, mode, kind, c, section);
                    const QFileInfo info(path);
                    if (!info.isFile() || info.size() == 0) continue;
                    records::RunFile file =
                        records::ReadRunFile(path, records::RunFileForm::Of(mode, c, section));
                    // A file with zero RunSeconds or fewer than two records holds no run to
                    // import.
                    if (file.Header.RunSeconds == 0.0f || file.Keystrokes.size() < 2) continue;
                    engine::RunRange range{mode, c, section != corpus::kWholeChapter, section};
                    // The practice day is taken from the file's modification date.
                    const std::int32_t day = records::DayNumber(info.lastModified().date());
                    LoggedRun run = MakeLoggedRun(range, spelling, day, /*finished=*/true,
                                                  std::move(file.Keystrokes));
                    // A run kept as both best and last has one key, so it is counted once; Add
                    // would return true for a duplicate too and inflate `added`.
                    if (log.Contains(run.Key)) continue;
                    // A refused write is neither counted nor reported.
                    if (log.Add(run)) ++added;
                }
            }
        }
    }
    return added;
}

}  // namespace coach
