/*
 * Fills three main-window hooks with lambdas that open the results list, overall results and
 * practice history windows. Each lambda reads the window's mode and folder, and for two of them
 * the chapter, when the hook runs rather than when it is set.
 */
#include "ui/result_window_hooks.h"

#include "ui/main_window/main_window.h"
#include "views/overall_results/overall_results.h"
#include "views/practice_history/practice_history.h"
#include "views/results_list/results_list.h"

namespace ui {

void SetResultWindowHooks(MainWindowHooks& hooks) {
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

}  // namespace ui
