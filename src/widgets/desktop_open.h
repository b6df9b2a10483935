#pragma once

#include <QString>
#include <QUrl>

class QWidget;

namespace widgets {

// platform::OpenWithDesktop, and when the desktop has no program for `url` a message over
// `parent` that says so (platform::NoDesktopProgramMessage). True when the desktop took it.
bool OpenOrTell(QWidget* parent, const QUrl& url);

// Opens the file `path` (a document that comes with the program) with the desktop; when there is
// no such file, shows `missingMessage` instead and opens nothing.
void OpenDocument(QWidget* parent, const QString& path, const QString& missingMessage);

}  // namespace widgets
