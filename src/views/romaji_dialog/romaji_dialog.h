#pragma once

#include <QDialog>
#include <QList>

#include "corpus/corpus.h"

class QRadioButton;

namespace ui {
class MainWindow;
}

namespace views {

// frmSetting "ローマ字表示設定": the romaji spellings the practice display shows. Ten framed
// groups (Shi, Ji, Chi, Tsu, Fu, Sha, Frame1, Nn, Ja, Cha); the options of a group are named
// after it with their index (OptJi_0, OptJi_1, OptShi_0 …). Command1 OK, Command2 ｷｬﾝｾﾙ.
class RomajiDialog : public QDialog {
    Q_OBJECT

 public:
    // A click on an option stores it in `spelling` at once; Cancel (or Esc) puts back the
    // values the dialog opened with; OK and the close box keep them.
    RomajiDialog(corpus::RomajiSpelling& spelling, QWidget* parent = nullptr);

    void reject() override;

 protected:
    void closeEvent(QCloseEvent* event) override;

 private:
    void Choose(int group, int option);

    corpus::RomajiSpelling& spelling_;
    corpus::RomajiSpelling saved_;
    bool opened_ = false;
    QList<QList<QRadioButton*>> options_;
};

// Opens frmSetting for the main window's settings at its top-left corner.
void OpenRomajiDialog(ui::MainWindow& window);

}  // namespace views
