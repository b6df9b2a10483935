#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace platform {

// The desktop's "open": a file, a web page or a mail address is handed to the user's default
// program. The program neither waits for it nor checks what it does; false only when the
// desktop could not be asked at all.
bool OpenWithDesktop(const QUrl& url);

// Tests put a recorder in place of the desktop (an empty function restores the desktop).
void SetDesktopOpenerForTesting(std::function<bool(const QUrl&)> opener);

// A message box with an OK button and the program's caption, modal over `parent`.
void ShowMessageBox(QWidget* parent, const QString& text);

// Opens the document `fileName` that comes with the program ("ReadMe.txt", found by
// ProgramFolder::DocumentPath) with the desktop; when there is none, shows `missingMessage`
// instead and opens nothing.
void OpenProgramDocument(QWidget* parent, const QString& fileName, const QString& missingMessage);

}  // namespace platform
