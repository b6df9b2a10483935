#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace ui {
class MainWindow;
}

namespace views {

// frmMiss "ミス率上限設定": edits the miss-rate limit in memory. Controls: Label1..Label4,
// Text1 (the limit), Command1 (OK, also Enter anywhere), Command2 (ｷｬﾝｾﾙ, also Esc).
class MissRateDialog : public QDialog {
    Q_OBJECT

 public:
    // `limit` is changed only when an accepted entry closes the dialog.
    MissRateDialog(float& limit, QWidget* parent = nullptr);

    // OK: stores the field's limit and closes, or turns the rule red, empties the field and
    // keeps the dialog open.
    void Confirm();

 private:
    float& limit_;
    QLabel* label2_ = nullptr;
    QLineEdit* text1_ = nullptr;
};

// Opens frmMiss for the main window's settings, at its top + 750 and left + 4600 twips.
void OpenMissRateDialog(ui::MainWindow& window);

}  // namespace views
