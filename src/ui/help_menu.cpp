#include "ui/help_menu.h"

#include "platform/program_folder.h"
#include "reference/reference_text.h"
#include "widgets/desktop_open.h"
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
    widgets::OpenOrTell(parent, QUrl::fromLocalFile(path));
}

void OpenReadMe(QWidget* parent) {
    widgets::OpenDocument(parent,
                          platform::ProgramFolder::DocumentPath(QString::fromUtf8(kReadMeFileName)),
                          QString::fromUtf8(kReadMeMissing));
}

}  // namespace ui
