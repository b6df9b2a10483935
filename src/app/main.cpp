#include <QApplication>

#include "platform/clock.h"
#include "platform/gui/qt_translations.h"
#include "platform/program_folder.h"
#include "platform/termination_signals.h"
#include "ui/help_menu.h"
#include "ui/main_window/main_window.h"
#include "ui/ranking_menu.h"
#include "ui/result_window_hooks.h"
#include "ui/startup.h"
#include "views/display_dialog/display_dialog.h"
#include "views/goal_dialog/goal_dialog.h"
#include "views/miss_rate_dialog/miss_rate_dialog.h"
#include "views/progress_hooks.h"
#include "views/records_transfer/records_transfer.h"
#include "views/romaji_dialog/romaji_dialog.h"
#include "widgets/fonts.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(platform::kPackageName));
    QApplication::setDesktopFileName(QString::fromLatin1(platform::kPackageName));
    widgets::InstallFontSubstitutions();
    platform::InstallQtTranslations(app);

    const QString executableFolder = platform::ExecutableFolder();
    const ui::OpenedProgramFolder folder =
        ui::OpenProgramFolder(executableFolder, platform::PerUserDataFolder(),
                              platform::IsInstalledProgram(executableFolder));
    if (!folder) return 1;  // refused: already running, or no folder for the data files

    ui::MainWindow window(ui::MainWindowContext{&platform::ProgramClock(), folder.Path,
                                                /*KeyEventTimes=*/true, executableFolder});
    ui::InstallHelpHooks(window.Hooks());
    ui::InstallRankingHooks(window.Hooks());
    window.Hooks().ShowGoalDialog = &views::OpenGoalDialog;
    window.Hooks().ShowMissRateDialog = &views::OpenMissRateDialog;
    window.Hooks().ShowRomajiDialog = &views::OpenRomajiDialog;
    window.Hooks().ShowDisplayDialog = &views::OpenDisplayDialog;
    views::InstallProgressWindows(window.Hooks());
    views::InstallRecordsTransfer(window.Hooks());
    ui::SetResultWindowHooks(window.Hooks());
    window.HooksChanged();
    const platform::TerminationSignals termination([&window] { ui::CloseForTermination(window); });
    window.StartUp();
    return QApplication::exec();
}
