/*
 * Carries out two help-menu actions. One writes a chapter printout into the program folder and
 * opens it with the desktop; the other opens the ReadMe document, or says that it is missing.
 */
#include "ui/help_menu.h"

#include "platform/program_folder.h"
#include "reference/reference_text.h"
#include "widgets/desktop_open.h"
#include "widgets/modal.h"

namespace ui {

void ShowPrintout(QWidget* parent, const QString& programFolder, int chapter) {
    const QString path = reference::PrintoutPath(programFolder);
    const platform::WriteResult written = reference::WritePrintout(path, chapter);
    if (!written.ok) {
        widgets::ShowMessage(parent,
                             QStringLiteral("Temp.txtを保存できませんでした。\n") + written.error);
        return;
    }
    // Reached only after a successful write, so a failed write never opens whatever the file held
    // before.
    widgets::OpenOrTell(parent, QUrl::fromLocalFile(path));
}

void OpenReadMe(QWidget* parent, const platform::DocumentFolders& folders) {
    widgets::OpenDocument(parent,
                          platform::DocumentPath(folders, QString::fromUtf8(kReadMeFileName)),
                          QString::fromUtf8(kReadMeMissing));
}

}  // namespace ui
