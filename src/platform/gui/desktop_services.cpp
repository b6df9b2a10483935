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

QString NoDesktopProgramMessage(const QUrl& url) {
    const QString what = url.isLocalFile() ? url.toLocalFile() : url.toString();
    return QStringLiteral(
               "開くためのプログラムが見つかりませんでした。\n%1\n"
               "（デスクトップの既定のアプリケーションと xdg-utils が必要です。）")
        .arg(what);
}

void SetDesktopOpenerForTesting(std::function<bool(const QUrl&)> opener) {
    Opener() = std::move(opener);
}

}  // namespace platform
