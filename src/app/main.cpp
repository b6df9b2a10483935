/*
 * Starts the program: it sets the Qt application's name and desktop file, installs fonts, focus
 * frames and translations, opens the program folder, then builds, wires and starts the main window
 * and runs the event loop. The folder must open first, because the window takes its path.
 */
#include <QApplication>

#include "app/wiring.h"
#include "platform/clock.h"
#include "platform/gui/qt_translations.h"
#include "platform/program_folder.h"
#include "platform/termination_signals.h"
#include "ui/main_window/main_window.h"
#include "ui/startup.h"
#include "widgets/focus_frame.h"
#include "widgets/fonts.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(platform::kPackageName));
    QApplication::setDesktopFileName(QString::fromLatin1(platform::kPackageName));
    widgets::InstallFontSubstitutions();
    widgets::FocusFrame::InstallForAllWindows();
    platform::InstallQtTranslations(application);

    const QString executableFolder = platform::ExecutableFolder();
    const ui::OpenedProgramFolder folder =
        ui::OpenProgramFolder(executableFolder, platform::PerUserDataFolder(),
                              platform::IsInstalledProgram(executableFolder));
    if (!folder) return 1;  // refused: already running, or no folder for the data files

    // The window reads time from the program clock, with key event times enabled.
    ui::MainWindow window(ui::MainWindowContext{&platform::ProgramClock(), folder.Path,
                                                /*KeyEventTimes=*/true, executableFolder});
    app::WireMainWindow(window);
    // While this object lives, which is until main returns, termination signals close the window
    // through CloseForTermination.
    const platform::TerminationSignals termination([&window] { ui::CloseForTermination(window); });
    window.StartUp();
    return QApplication::exec();
}
