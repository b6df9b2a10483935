#pragma once

#include <QDialog>
#include <QList>

#include "corpus/corpus.h"

class QRadioButton;

namespace views {

// frmSetting "ローマ字表示設定": the romaji spellings the practice display shows. Ten framed
// groups (Shi, Ji, Chi, Tsu, Fu, Sha, Frame1, Nn, Ja, Cha); the options of a group are named
// after it with their index (OptJi_0, OptJi_1, OptShi_0 …). Command1 OK, Command2 ｷｬﾝｾﾙ.
class RomajiDialog : public QDialog {
    Q_OBJECT

 public:
    // A click on an option is kept at once (Spelling()); Cancel (or Esc) puts back the values
    // the dialog opened with; OK and the close box keep them.
    explicit RomajiDialog(const corpus::RomajiSpelling& spelling, QWidget* parent = nullptr);

    const corpus::RomajiSpelling& Spelling() const { return spelling_; }

    void reject() override;

 protected:
    void closeEvent(QCloseEvent* event) override;

 private:
    void BuildTexts();
    void BuildGroup(int group);
    void BuildButtons();
    void ShowOpeningValues();
    void Choose(int group, int option);

    corpus::RomajiSpelling spelling_;
    const corpus::RomajiSpelling saved_;
    bool opened_ = false;
    QList<QList<QRadioButton*>> options_;
};

// frmSetting over `over`, at its top-left corner, opened with `current`: the spellings chosen
// (`current` again after ｷｬﾝｾﾙ or Esc).
corpus::RomajiSpelling ChooseRomajiSpelling(const corpus::RomajiSpelling& current, QWidget* over);

}  // namespace views
