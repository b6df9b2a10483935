#pragma once

#include <QMainWindow>

namespace ui {

// frmMain: the practice window.
class MainWindow : public QMainWindow {
    Q_OBJECT

 public:
    explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace ui
