/*
 * Fills the main window's hook slots with lambdas that read the window's folder, mode, practice
 * log and settings each time they run, then open the practice chart, weak keys, coach or record
 * export over that window.
 */
#include "views/progress_hooks.h"

#include "ui/main_window/main_window.h"
#include "views/coach/coach_window.h"
#include "views/practice_chart/practice_chart_window.h"
#include "views/record_export/record_export.h"
#include "views/weak_keys/weak_keys_window.h"

namespace views {

void InstallProgressWindows(ui::MainWindowHooks& hooks) {
    hooks.ShowPracticeChart = [](ui::MainWindow& w) {
        // In section mode the chart covers only the current section; otherwise it covers the
        // chapter's whole-chapter range.
        const progress::Range range{w.ChapterIndex(),
                                    w.SectionMode() ? w.SectionIndex() : corpus::kWholeChapter};
        ShowPracticeChart(&w, w.ProgramFolder(), w.Mode(), range);
    };
    hooks.ShowWeakKeys = [](ui::MainWindow& w) {
        ShowWeakKeys(&w, w.ProgramFolder(), w.PracticeLog(), w.Mode());
    };
    hooks.ShowCoach = [](ui::MainWindow& w) {
        ShowCoach(&w, w.PracticeLog(), w.Mode(), w.Settings().Spelling,
                  [&w](int chapter, int section) { w.PractiseSection(chapter, section); });
    };
    hooks.ExportRecords = [](ui::MainWindow& w) {
        ExportRecordsInteractively(&w, w.ProgramFolder());
    };
}

}  // namespace views
