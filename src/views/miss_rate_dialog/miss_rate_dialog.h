#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace views {

// frmMiss "ミス率上限設定": edits the miss-rate limit in memory. Controls: Label1..Label4,
// Text1 (the limit), Command1 (OK, also Enter anywhere), Command2 (ｷｬﾝｾﾙ, also Esc).
class MissRateDialog : public QDialog {
    Q_OBJECT

 public:
    // Shows `limit`; Limit() changes only when an accepted entry closes the dialog.
    explicit MissRateDialog(float limit, QWidget* parent = nullptr);

    float Limit() const { return limit_; }

    // OK: stores the field's limit and closes, or turns the rule red, empties the field and
    // keeps the dialog open.
    void Confirm();

 private:
    float limit_;
    QLabel* label2_ = nullptr;
    QLineEdit* text1_ = nullptr;
};

// frmMiss over `over`, at its top + 750 and left + 4600 twips, opened with `current`: the limit
// entered (`current` again after ｷｬﾝｾﾙ, Esc or the close box).
float ChooseMissRateLimit(float current, QWidget* over);

}  // namespace views
