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

// OpenWithDesktop, and when the desktop has no program for `url` a message box over `parent`
// that says so (NoDesktopProgramMessage). True when the desktop took it.
bool OpenOrTell(QWidget* parent, const QUrl& url);

// The message when no program of the desktop opens `url`: a file by its path, anything else by
// its address.
QString NoDesktopProgramMessage(const QUrl& url);

// Tests put a recorder in place of the desktop (an empty function restores the desktop).
void SetDesktopOpenerForTesting(std::function<bool(const QUrl&)> opener);

// A message box with an OK button and the program's caption, modal over `parent`.
void ShowMessageBox(QWidget* parent, const QString& text);

// Opens the document `fileName` that comes with the program ("ReadMe.txt", found by
// ProgramFolder::DocumentPath) with the desktop; when there is none, shows `missingMessage`
// instead and opens nothing; says so when the desktop cannot open it.
void OpenProgramDocument(QWidget* parent, const QString& fileName, const QString& missingMessage);

}  // namespace platform
