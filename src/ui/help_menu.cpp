#include "ui/help_menu.h"

#include <QFileInfo>

#include "platform/gui/desktop_services.h"
#include "platform/program_folder.h"
#include "reference/reference_text.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_hooks.h"
#include "widgets/modal.h"

namespace ui {

void ShowPrintout(QWidget* parent, int chapter) {
    const QString path = reference::PrintoutPath();
    const platform::WriteResult written = reference::WritePrintout(path, chapter);
    if (!written.ok) {
        widgets::ShowMessage(parent,
                             QStringLiteral("Temp.txtを保存できませんでした。\n") + written.error);
        return;
    }
    platform::OpenWithDesktop(QUrl::fromLocalFile(path));
}

void OpenProgramDocument(QWidget* parent, const QString& fileName, const QString& missingMessage) {
    const QString path = platform::ProgramFolder::DocumentPath(fileName);
    if (!QFileInfo(path).isFile()) {
        widgets::ShowMessage(parent, missingMessage);
        return;
    }
    platform::OpenWithDesktop(QUrl::fromLocalFile(path));
}

void OpenReadMe(QWidget* parent) {
    OpenProgramDocument(parent, QString::fromUtf8(kReadMeFileName),
                        QString::fromUtf8(kReadMeMissing));
}

void InstallHelpHooks(MainWindowHooks& hooks) {
    hooks.ShowPrintout = [](MainWindow& window, int chapter) { ShowPrintout(&window, chapter); };
    hooks.OpenReadMe = [](MainWindow& window) { OpenReadMe(&window); };
}

}  // namespace ui
