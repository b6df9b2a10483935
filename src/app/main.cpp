#include <QApplication>

#include "platform/gui/fonts.h"
#include "platform/program_folder.h"
#include "platform/single_instance.h"
#include "ui/main_window/main_window.h"
#include "ui/startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hoshikaze-kenpo"));
    platform::InstallFontSubstitutions();

    platform::SingleInstance instance(platform::ProgramFolder::Path());
    if (!instance.TryAcquire()) {
        ui::ShowAlreadyRunning();
        return 0;
    }

    ui::MainWindow window;
    window.StartUp();
    return QApplication::exec();
}
