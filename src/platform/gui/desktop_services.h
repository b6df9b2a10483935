#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace platform {

// The desktop's "open": a file, a web page or a mail address is handed to the user's default
// program. The program neither waits for it nor checks what it does; false only when the
// desktop could not be asked at all.
bool OpenWithDesktop(const QUrl& url);

// The message when no program of the desktop opens `url`: a file by its path, anything else by
// its address.
QString NoDesktopProgramMessage(const QUrl& url);

// Tests put a recorder in place of the desktop (an empty function restores the desktop).
void SetDesktopOpenerForTesting(std::function<bool(const QUrl&)> opener);

}  // namespace platform
