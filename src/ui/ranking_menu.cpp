#include "ui/ranking_menu.h"

#include "platform/program_folder.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_hooks.h"
#include "views/ranking_entry/ranking_entry.h"
#include "widgets/desktop_open.h"

namespace ui {

void OpenRankingReadMe(QWidget* parent, const platform::DocumentFolders& folders) {
    widgets::OpenDocument(
        parent, platform::DocumentPath(folders, QString::fromUtf8(kRankingDocumentFileName)),
        QString::fromUtf8(kRankingDocumentMissing));
}

void InstallRankingHooks(MainWindowHooks& hooks) {
    hooks.ConnectRanking = [](MainWindow& window) { views::ConnectRanking(&window); };
    hooks.ShowRankingEntry = [](MainWindow& window) {
        views::ShowRankingEntry(&window, window.ProgramFolder(), window.Settings(), window.Mode());
    };
    hooks.OpenRankingReadMe = [](MainWindow& window) {
        OpenRankingReadMe(&window, window.DocumentFolders());
    };
}

}  // namespace ui
