#include "ui/main_window/main_window.h"

namespace ui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("ホシカゼ憲法  （日本語ローマ字入力）"));
    resize(800, 600);
}

}  // namespace ui
