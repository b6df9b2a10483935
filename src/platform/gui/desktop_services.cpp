#include "platform/gui/desktop_services.h"

#include <QDesktopServices>

namespace platform {

namespace {

std::function<bool(const QUrl&)>& Opener() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

}  // namespace

bool OpenWithDesktop(const QUrl& url) {
    if (Opener()) return Opener()(url);
    return QDesktopServices::openUrl(url);
}

void SetDesktopOpenerForTesting(std::function<bool(const QUrl&)> opener) {
    Opener() = std::move(opener);
}

}  // namespace platform
