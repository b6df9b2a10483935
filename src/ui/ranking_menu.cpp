#include "ui/ranking_menu.h"

#include "platform/gui/desktop_services.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_hooks.h"
#include "views/ranking_entry/ranking_entry.h"

namespace ui {

void OpenRankingReadMe(QWidget* parent) {
    platform::OpenProgramDocument(parent, QString::fromUtf8(kRankingDocumentFileName),
                                  QString::fromUtf8(kRankingDocumentMissing));
}

void InstallRankingHooks(MainWindowHooks& hooks) {
    hooks.ConnectRanking = [](MainWindow& window) { views::ConnectRanking(&window); };
    hooks.ShowRankingEntry = [](MainWindow& window) {
        views::ShowRankingEntry(&window, window.Settings(), window.Mode());
    };
    hooks.OpenRankingReadMe = [](MainWindow& window) { OpenRankingReadMe(&window); };
}

}  // namespace ui
