/*
 * Lays out a fixed-size dialog that edits a miss-rate limit in memory. OK and Enter both go
 * through Confirm, which either stores the parsed value and accepts, or turns the rule label red
 * and keeps the dialog open. ChooseMissRateLimit builds the dialog, places it over a window, runs
 * it modally and then reads Limit back.
 */
#include "views/miss_rate_dialog/miss_rate_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "settings/goal.h"
#include "widgets/colours.h"
#include "widgets/controls.h"
#include "widgets/modal.h"
#include "widgets/twips.h"

namespace views {

using widgets::AddButton;
using widgets::AddLabel;
using widgets::SetTextColour;

MissRateDialog::MissRateDialog(float limit, QWidget* parent) : QDialog(parent), limit_(limit) {
    widgets::MakeFixedDialog(this, "frmMiss", QStringLiteral("ミス率上限設定"), QSize(384, 150));
    AddLabel(this, "Label1", QStringLiteral("打鍵数に対してミスできる率の上限を設定します。"),
             QRect(16, 12, 352, 18));
    label2_ = AddLabel(this, "Label2", settings::kMissRateRule, QRect(16, 36, 352, 18));
    SetTextColour(label2_, widgets::kNavy);
    AddLabel(this, "Label3", QStringLiteral("デフォルトは 25.0%です。"), QRect(16, 60, 352, 18));
    text1_ = widgets::AddNumberField(this, "Text1", QRect(16, 100, 56, 24));
    text1_->setAccessibleName(QStringLiteral("ミス率の上限（%）"));
    AddLabel(this, "Label4", QStringLiteral("%"), QRect(76, 103, 20, 18));
    QPushButton* ok = AddButton(this, "Command1", QStringLiteral("OK"), QRect(232, 100, 65, 25));
    QPushButton* cancel =
        AddButton(this, "Command2", QStringLiteral("ｷｬﾝｾﾙ"), QRect(304, 100, 65, 25));
    connect(ok, &QPushButton::clicked, this, &MissRateDialog::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The field starts with the current limit fully selected, so typing replaces it instead of
    // appending to it.
    text1_->setText(settings::MissRateFieldText(limit_));
    text1_->selectAll();
    text1_->setFocus();
    widgets::PreviewEnter(this, [this] { Confirm(); });
}

void MissRateDialog::Confirm() {
    // An empty result means the text broke the rule. limit_ is then left untouched, so a later
    // cancel still returns the starting value.
    const std::optional<float> v = settings::CheckMissRateText(text1_->text());
    if (!v) {
        SetTextColour(label2_, widgets::kRed);
        label2_->setText(settings::kMissRateRule);
        text1_->clear();
        text1_->setFocus();
        return;
    }
    limit_ = *v;
    accept();
}

float ChooseMissRateLimit(float current, QWidget* over) {
    MissRateDialog dialog(current, over);
    widgets::PlaceOver(&dialog, over, widgets::TwipsPoint(4600, 750));
    widgets::ExecModal(dialog);
    // After ｷｬﾝｾﾙ, Esc or the close box this is still `current`, because only a successful Confirm
    // writes limit_.
    return dialog.Limit();
}

}  // namespace views
