/*
 * Hands a URL or a bundled file to the desktop's program, and tells the user over the parent
 * window when the file is absent or no program takes it.
 */
#include "widgets/desktop_open.h"

#include <QFileInfo>

#include "platform/gui/desktop_services.h"
#include "widgets/modal.h"

namespace widgets {

bool OpenOrTell(QWidget* parent, const QUrl& url) {
    if (platform::OpenWithDesktop(url)) return true;
    ShowMessage(parent, platform::NoDesktopProgramMessage(url));
    return false;
}

void OpenDocument(QWidget* parent, const QString& path, const QString& missingMessage) {
    if (!QFileInfo(path).isFile()) {
        ShowMessage(parent, missingMessage);
        return;
    }
    OpenOrTell(parent, QUrl::fromLocalFile(path));
}

}  // namespace widgets
