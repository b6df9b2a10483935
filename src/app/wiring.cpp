/*
 * Fills the main window's hooks with functions that open each menu's dialog or window over it.
 * Every hook reads what it needs from the MainWindow it is called with (mode, chapter, program
 * folder, settings, practice log), passes it to the view, and hands the result back through the
 * window's own methods or through callbacks bound to it. WireMainWindow runs every group and only
 * then calls HooksChanged, so the window sees the complete set.
 */
#include "app/wiring.h"

#include "records/best_records.h"
#include "ui/help_menu.h"
#include "ui/main_window/main_window.h"
#include "ui/ranking_menu.h"
#include "views/coach/coach_window.h"
#include "views/display_dialog/display_dialog.h"
#include "views/goal_dialog/goal_dialog.h"
#include "views/miss_rate_dialog/miss_rate_dialog.h"
#include "views/overall_results/overall_results.h"
#include "views/practice_chart/practice_chart_window.h"
#include "views/practice_history/practice_history.h"
#include "views/ranking_entry/ranking_entry.h"
#include "views/record_export/record_export.h"
#include "views/records_transfer/records_transfer.h"
#include "views/results_list/results_list.h"
#include "views/romaji_dialog/romaji_dialog.h"
#include "views/weak_keys/weak_keys_window.h"

namespace app {

using ui::MainWindow;

void WireMainWindow(MainWindow& window) {
    ui::MainWindowHooks& hooks = window.Hooks();
    WireHelpMenu(hooks);
    WireRankingMenu(hooks);
    WireOptionDialogs(hooks);
    WireProgressWindows(hooks);
    WireRecordsTransfer(hooks);
    WireResultWindows(hooks);
    // Called last, after every group has assigned its hooks, so the window reacts to the full set
    // rather than a partial one.
    window.HooksChanged();
}

// ---- Options ---------------------------------------------------------------------------------

void WireOptionDialogs(ui::MainWindowHooks& hooks) {
    // The option hooks are plain functions rather than lambdas, so they can also be called or
    // wired on their own.
    hooks.ShowGoalDialog = &OpenGoalDialog;
    hooks.ShowMissRateDialog = &OpenMissRateDialog;
    hooks.ShowRomajiDialog = &OpenRomajiDialog;
    hooks.ShowDisplayDialog = &OpenDisplayDialog;
}

// The goal of the current mode; when the dialog closes the window recomputes its goal labels.
void OpenGoalDialog(MainWindow& window) {
    settings::SettingsFile& s = window.Settings();
    // Goal level, set and indicator step are per-mode arrays in the settings, all indexed by the
    // mode's integer value.
    const int mode = static_cast<int>(window.Mode());
    const views::GoalChoice chosen = views::ChooseGoal(
        views::GoalChoice{s.GoalLevel[mode], s.GoalSet[mode], s.IndicatorStep[mode]}, window.Mode(),
        records::LoadBestRecords(window.ProgramFolder(), window.Mode()), &window);
    // The dialog's answer is stored as given for all three fields; it starts from the stored
    // values, so an unchanged answer rewrites the same numbers.
    s.GoalLevel[mode] = chosen.Level;
    s.GoalSet[mode] = chosen.Set;
    s.IndicatorStep[mode] = chosen.Steps;
    window.RefreshGoal();
}

void OpenMissRateDialog(MainWindow& window) {
    // A reference into the settings: assigning the dialog's answer writes the setting itself.
    float& limit = window.Settings().MissRateLimit;
    limit = views::ChooseMissRateLimit(limit, &window);
}

void OpenRomajiDialog(MainWindow& window) {
    corpus::RomajiSpelling& spelling = window.Settings().Spelling;
    spelling = views::ChooseRomajiSpelling(spelling, &window);
}

// Every change shows on the window at once; a closing change is written to "Display.ini".
void OpenDisplayDialog(MainWindow& window) {
    const settings::DisplayOptions before = window.Display();
    const settings::DisplayOptions chosen = views::ChooseDisplayOptions(
        before, [&window](const settings::DisplayOptions& o) { window.ApplyDisplayOptions(o); },
        [&window] { window.TryMissSound(); }, window.TextSizes(), &window);
    // Only a result that differs from the starting options is saved; the window already shows
    // every change through the preview callback.
    if (chosen != before) window.SaveDisplayOptions();
}

// ---- Result and progress windows ---------------------------------------------------------------

void WireResultWindows(ui::MainWindowHooks& hooks) {
    hooks.ShowResultsList = [](MainWindow& w) {
        views::ShowResultsList(&w, w.Mode(), w.ProgramFolder());
    };
    hooks.ShowOverallResults = [](MainWindow& w) {
        views::ShowOverallResults(&w, w.Mode(), w.ChapterIndex(), w.ProgramFolder());
    };
    hooks.ShowPracticeHistory = [](MainWindow& w) {
        views::ShowPracticeHistory(&w, w.Mode(), w.ChapterIndex(), w.ProgramFolder());
    };
}

void WireProgressWindows(ui::MainWindowHooks& hooks) {
    hooks.ShowPracticeChart = [](MainWindow& w) {
        // The whole chapter unless the window is in section mode, where the chart covers only the
        // current section.
        const progress::Range range{w.ChapterIndex(),
                                    w.SectionMode() ? w.SectionIndex() : corpus::kWholeChapter};
        views::ShowPracticeChart(&w, w.ProgramFolder(), w.Mode(), range);
    };
    hooks.ShowWeakKeys = [](MainWindow& w) {
        views::ShowWeakKeys(&w, w.ProgramFolder(), w.PracticeLog(), w.Mode());
    };
    // The chosen section becomes the range the next READY practises.
    hooks.ShowCoach = [](MainWindow& w) {
        // The coach gets the same romaji spelling setting that the romaji dialog edits.
        views::ShowCoach(&w, w.PracticeLog(), w.Mode(), w.Settings().Spelling,
                         [&w](int chapter, int section) { w.PractiseSection(chapter, section); });
    };
    hooks.ExportRecords = [](MainWindow& w) {
        views::ExportRecordsInteractively(&w, w.ProgramFolder());
    };
}

void WireRecordsTransfer(ui::MainWindowHooks& hooks) {
    hooks.BackUpRecords = [](MainWindow& w) {
        views::BackUpRecordsInteractively(&w, w.ProgramFolder());
    };
    hooks.RestoreRecords = [](MainWindow& w) {
        // The restore reports back through the window whether settings changed and whether the
        // practice log is to be open, and it gets the current log's run count, or -1 without an
        // open log, the value ReadResult::PracticeLogRuns uses for an archive without one.
        views::RestoreRecordsInteractively(
            &w, w.ProgramFolder(),
            [&w](bool settingsChanged) { w.RecordsRestored(settingsChanged); },
            [&w](bool open) { w.SetPracticeLogOpen(open); },
            w.PracticeLog() ? w.PracticeLog()->RunCount() : -1);
    };
}

// ---- Help and ranking ------------------------------------------------------------------------

void WireHelpMenu(ui::MainWindowHooks& hooks) {
    // Takes the chapter chosen in the menu as its own argument rather than reading it from the
    // window.
    hooks.ShowPrintout = [](MainWindow& w, int chapter) {
        ui::ShowPrintout(&w, w.ProgramFolder(), chapter);
    };
    hooks.OpenReadMe = [](MainWindow& w) { ui::OpenReadMe(&w, w.DocumentFolders()); };
}

void WireRankingMenu(ui::MainWindowHooks& hooks) {
    hooks.ConnectRanking = [](MainWindow& w) { views::ConnectRanking(&w); };
    hooks.ShowRankingEntry = [](MainWindow& w) {
        views::ShowRankingEntry(&w, w.ProgramFolder(), w.Settings(), w.Mode());
    };
    hooks.OpenRankingReadMe = [](MainWindow& w) {
        ui::OpenRankingReadMe(&w, w.DocumentFolders());
    };
}

}  // namespace app
