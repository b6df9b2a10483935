/*
 * Opens the ranking read-me from the document folders through the desktop, passing along the
 * message to show when the file is missing.
 */
#include "ui/ranking_menu.h"

#include "platform/program_folder.h"
#include "widgets/desktop_open.h"

namespace ui {

void OpenRankingReadMe(QWidget* parent, const platform::DocumentFolders& folders) {
    widgets::OpenDocument(
        parent, platform::DocumentPath(folders, QString::fromUtf8(kRankingDocumentFileName)),
        QString::fromUtf8(kRankingDocumentMissing));
}

}  // namespace ui
