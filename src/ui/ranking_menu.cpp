#include "ui/ranking_menu.h"

#include "ui/help_menu.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_hooks.h"
#include "views/ranking_entry/ranking_entry.h"

namespace ui {

void OpenRankingReadMe(QWidget* parent) {
    OpenProgramDocument(parent, QString::fromUtf8(kRankingDocumentFileName),
                        QString::fromUtf8(kRankingDocumentMissing));
}

void InstallRankingHooks(MainWindowHooks& hooks) {
    hooks.ConnectRanking = [](MainWindow&) { views::ConnectRanking(); };
    hooks.ShowRankingEntry = [](MainWindow& window) {
        views::ShowRankingEntry(&window, window.Settings(), window.Mode());
    };
    hooks.OpenRankingReadMe = [](MainWindow& window) { OpenRankingReadMe(&window); };
}

}  // namespace ui
