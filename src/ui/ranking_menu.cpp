#include "ui/ranking_menu.h"

#include "platform/program_folder.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_hooks.h"
#include "views/ranking_entry/ranking_entry.h"
#include "widgets/desktop_open.h"

namespace ui {

void OpenRankingReadMe(QWidget* parent) {
    widgets::OpenDocument(
        parent, platform::ProgramFolder::DocumentPath(QString::fromUtf8(kRankingDocumentFileName)),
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
