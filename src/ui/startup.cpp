#include "ui/startup.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

void ShowAlreadyRunning() {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("ホシカゼ憲法"),
                    QString::fromUtf8(kAlreadyRunningMessage), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("msgAlreadyRunning"));
    box.exec();
}

}  // namespace ui
