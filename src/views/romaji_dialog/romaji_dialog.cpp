/*
 * Edits a copy of the romaji spellings through framed radio-button groups, one per SpellingGroups
 * entry. The constructor builds the texts, the frames and the buttons, then checks each selectable
 * group's current value. Every check of a selectable option runs Choose, which writes the option
 * index into spelling_ at once. Cancel and Esc go through reject, which restores saved_; OK and
 * the close box accept the dialog, so spelling_ stays as chosen.
 */
#include "views/romaji_dialog/romaji_dialog.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "views/romaji_dialog/romaji_dialog_rows.h"
#include "widgets/colours.h"
#include "widgets/controls.h"
#include "widgets/modal.h"

namespace views {

using widgets::AddButton;
using widgets::AddLabel;
using widgets::kMaroon;
using widgets::kNavy;
using widgets::SetTextColour;

namespace {

constexpr int kFrameWidth = 120;
constexpr int kFrameHeight = 96;
constexpr int kFramesTop = 112;

void SetUnderline(QRadioButton* button, bool on) {
    QFont f = button->font();
    f.setUnderline(on);
    button->setFont(f);
}

}  // namespace

RomajiDialog::RomajiDialog(const corpus::RomajiSpelling& spelling, QWidget* parent)
    : QDialog(parent), spelling_(spelling), saved_(spelling) {
    widgets::MakeFixedDialog(this, "frmSetting", QStringLiteral("ローマ字表示設定"),
                             QSize(648, 362));
    BuildTexts();
    for (int g = 0; g < kSpellingGroupCount; ++g) BuildGroup(g);
    BuildButtons();
    ShowOpeningValues();
    // Set only after the opening values are shown, so that Choose moves the focus for user clicks
    // and not during setup.
    opened_ = true;
    findChild<QPushButton*>(QStringLiteral("Command1"))->setFocus();
}

void RomajiDialog::BuildTexts() {
    const int textWidth = 616;
    AddLabel(this, "Label1",
             QStringLiteral("下に掲げるかな（16個）は、表示されるローマ字に係わりなくいずれの"
                            "入力も可能です。"),
             QRect(16, 10, textWidth, 18));
    SetTextColour(AddLabel(this, "Label2",
                           QStringLiteral("「じ、ふ、しゃしゅしょ、かくこ、ん、ちゅちょ」については"
                                          "表示する文字を選択してください。"),
                           QRect(16, 30, textWidth, 18)),
                  kMaroon);
    SetTextColour(
        AddLabel(this, "Label3", QStringLiteral("その他のかなの表示は青色のローマ字に固定です。"),
                 QRect(16, 50, textWidth, 18)),
        kNavy);
    AddLabel(this, "Label4",
             QStringLiteral("「ん」に関しては、続く文字が子音の N と Y の時及び母音の時に "
                            "NN(XN)、その他は N で表示されます。"),
             QRect(16, 70, textWidth, 18));
    AddLabel(this, "Label5",
             QStringLiteral("速く打つことが目的ですから、小さいかな「ゃゅょっ」は単独では"
                            "打ちません。"),
             QRect(16, 90, textWidth, 18));
}

// A framed group: a selectable one (maroon caption) takes a click, a fixed one shows its one
// spelling underlined in navy and the others disabled.
void RomajiDialog::BuildGroup(int g) {
    const SpellingGroup& group = SpellingGroups()[g];
    auto* frame = new QGroupBox(group.Caption, this);
    frame->setObjectName(group.Name);
    // Frames run five to a row, 124 px apart, with each row 104 px lower; for example, g = 7 sits
    // at (264, 216).
    frame->setGeometry(16 + (g % 5) * (kFrameWidth + 4), kFramesTop + (g / 5) * 104, kFrameWidth,
                       kFrameHeight);
    if (group.Selectable()) SetTextColour(frame, kMaroon);
    // The button group keeps one option checked per frame; its ids are the option indices.
    auto* buttons = new QButtonGroup(frame);
    QList<QRadioButton*> row;
    for (int o = 0; o < group.Options.size(); ++o) {
        auto* b = new QRadioButton(group.Options[o], frame);
        b->setObjectName(group.OptionName + QLatin1Char('_') + QString::number(o));
        b->setGeometry(6, 22 + o * 22, kFrameWidth - 10, 20);  // "SHA SHU SHO" whole
        SetTextColour(b, QColor(Qt::black));
        buttons->addButton(b, o);
        row << b;
        if (group.Selectable()) {
            connect(b, &QRadioButton::toggled, this, [this, g, o](bool on) {
                // Only the newly checked option acts; the toggle-off of the previously checked one
                // is ignored.
                if (on) Choose(g, o);
            });
        } else if (o == group.FixedChoice) {
            b->setChecked(true);
            SetUnderline(b, true);
            SetTextColour(b, kNavy);
        } else {
            b->setEnabled(false);
        }
    }
    // options_[g] lines up with SpellingGroups()[g], because Choose and ShowOpeningValues index
    // both with the same g.
    options_ << row;
}

void RomajiDialog::BuildButtons() {
    QPushButton* ok = AddButton(this, "Command1", QStringLiteral("OK"), QRect(488, 325, 65, 25));
    QPushButton* cancel =
        AddButton(this, "Command2", QStringLiteral("ｷｬﾝｾﾙ"), QRect(567, 325, 65, 25));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &RomajiDialog::reject);
}

// Every selectable group shows its current value.
void RomajiDialog::ShowOpeningValues() {
    const auto& groups = SpellingGroups();
    for (int g = 0; g < kSpellingGroupCount; ++g) {
        if (!groups[g].Selectable()) continue;
        const int chosen = ChosenOption(groups[g], spelling_);
        // ChosenOption keeps the index in range. A button that is already checked would emit no
        // toggled signal, so Choose is called directly; otherwise checking the button fires
        // toggled, which calls Choose.
        if (options_[g][chosen]->isChecked()) {
            Choose(g, chosen);
        } else {
            options_[g][chosen]->setChecked(true);
        }
    }
}

void RomajiDialog::Choose(int group, int option) {
    const SpellingGroup& g = SpellingGroups()[group];
    // Writes the option index into the group's field of spelling_ through its member pointer, then
    // underlines only the chosen option.
    spelling_.*g.Value = option;
    for (int o = 0; o < options_[group].size(); ++o) {
        SetUnderline(options_[group][o], o == option);
    }
    if (opened_) findChild<QPushButton*>(QStringLiteral("Command1"))->setFocus();
}

void RomajiDialog::reject() {
    // Puts back the opening values before closing, so Spelling() afterwards returns them.
    spelling_ = saved_;
    QDialog::reject();
}

void RomajiDialog::closeEvent(QCloseEvent* event) {
    // The close box keeps the values, as OK does.
    event->accept();
    opened_ = false;
    // done(Accepted) ends the dialog without going through reject, so saved_ is not put back.
    QDialog::done(QDialog::Accepted);
}

corpus::RomajiSpelling ChooseRomajiSpelling(const corpus::RomajiSpelling& current, QWidget* over) {
    RomajiDialog dialog(current, over);
    widgets::PlaceOver(&dialog, over);
    // Whatever ends the modal run, the result is the dialog's spelling_: the chosen spellings, or
    // saved_ after reject.
    widgets::ExecModal(dialog);
    return dialog.Spelling();
}

}  // namespace views
