#include "ui/help_menu.h"

#include "platform/gui/desktop_services.h"
#include "reference/reference_text.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_hooks.h"

namespace ui {

void ShowPrintout(QWidget* parent, int chapter) {
    const QString path = reference::PrintoutPath();
    const platform::WriteResult written = reference::WritePrintout(path, chapter);
    if (!written.ok) {
        platform::ShowMessageBox(
            parent, QStringLiteral("Temp.txtを保存できませんでした。\n") + written.error);
        return;
    }
    platform::OpenOrTell(parent, QUrl::fromLocalFile(path));
}

void OpenReadMe(QWidget* parent) {
    platform::OpenProgramDocument(parent, QString::fromUtf8(kReadMeFileName),
                                  QString::fromUtf8(kReadMeMissing));
}

void InstallHelpHooks(MainWindowHooks& hooks) {
    hooks.ShowPrintout = [](MainWindow& window, int chapter) { ShowPrintout(&window, chapter); };
    hooks.OpenReadMe = [](MainWindow& window) { OpenReadMe(&window); };
}

}  // namespace ui
