/*
 * Hands a URL to the desktop's default program, and shows the message boxes for when it cannot.
 * OpenOrTell and OpenProgramDocument both go through OpenWithDesktop, so an opener set by
 * SetDesktopOpenerForTesting replaces every open in the process.
 */
#include "platform/gui/desktop_services.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>

#include "platform/program_folder.h"

namespace platform {

namespace {

// One opener for the whole process, created on first use. It stays empty until a test sets one.
std::function<bool(const QUrl&)>& Opener() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

}  // namespace

bool OpenWithDesktop(const QUrl& url) {
    // An empty std::function tests false, so the real desktop is used.
    if (Opener()) return Opener()(url);
    return QDesktopServices::openUrl(url);
}

bool OpenOrTell(QWidget* parent, const QUrl& url) {
    if (OpenWithDesktop(url)) return true;
    ShowMessageBox(parent, NoDesktopProgramMessage(url));
    return false;
}

QString NoDesktopProgramMessage(const QUrl& url) {
    const QString what = url.isLocalFile() ? url.toLocalFile() : url.toString();
    return QStringLiteral("開くためのプログラムが見つかりませんでした。\n%1\n"
                          "（デスクトップの既定のアプリケーションと xdg-utils が必要です。）")
        .arg(what);
}

void SetDesktopOpenerForTesting(std::function<bool(const QUrl&)> opener) {
    Opener() = std::move(opener);
}

void ShowMessageBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("ホシカゼ憲法"), text, QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("msgBox"));
    box.exec();
}

void OpenProgramDocument(QWidget* parent, const QString& fileName, const QString& missingMessage) {
    const QString path = ProgramFolder::DocumentPath(fileName);
    // This check comes first so that a missing document shows missingMessage instead of the
    // desktop's no-program message.
    if (!QFileInfo(path).isFile()) {
        ShowMessageBox(parent, missingMessage);
        return;
    }
    OpenOrTell(parent, QUrl::fromLocalFile(path));
}

}  // namespace platform
