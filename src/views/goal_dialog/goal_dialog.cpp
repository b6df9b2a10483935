/*
 * Builds the goal and indicator-step dialog at fixed pixel positions. It edits a GoalChoice in
 * choice_, while saved_ keeps the values it opened with. The radio options and the off box write
 * Level and Set into choice_ as soon as they change. The four step fields are parsed and stored
 * only by Confirm, which both OK and Enter reach. reject restores Level and Set from saved_ but
 * leaves Steps as the last Confirm left them. The close box ends the dialog as rejected and
 * restores nothing.
 */
#include "views/goal_dialog/goal_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/font_names.h"
#include "views/goal_dialog/goal_dialog_rows.h"
#include "widgets/colours.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/modal.h"

namespace views {

using widgets::AddButton;
using widgets::AddLabel;
using widgets::AddNumberField;
using widgets::kBlue;
using widgets::kNavy;
using widgets::kRed;
using widgets::SetTextColour;

namespace {

using settings::StepField;

const QColor kLampYellow(0xFF, 0xFF, 0x00);

// One block of the goal-lamp samples.
void AddBlock(QWidget* parent, int x, int y, const QColor& colour) {
    // Each sample block is 12 by 10 pixels; callers place them 16 pixels apart.
    auto* block = new QFrame(parent);
    block->setGeometry(x, y, 12, 10);
    block->setFrameShape(QFrame::Box);
    block->setAutoFillBackground(true);
    QPalette p = block->palette();
    p.setColor(QPalette::Window, colour);
    block->setPalette(p);
}

// For example, Indexed("Label1", 1) gives "Label1_1".
QString Indexed(const char* name, int index) {
    return QLatin1String(name) + QLatin1Char('_') + QString::number(index);
}

}  // namespace

GoalDialog::GoalDialog(const GoalChoice& current, corpus::InputMode mode,
                       const records::BestRecords& best, QWidget* parent)
    : QDialog(parent), choice_(current), saved_(current) {
    widgets::MakeFixedDialog(this, "frmIndicator", GoalDialogCaption(mode), QSize(650, 372));
    // Left: the two step frames (whole chapter, section).
    BuildStepFrame(0);
    BuildStepFrame(1);
    // Needs the fields of both frames, so it must follow both BuildStepFrame calls.
    FillStepFields();
    // Right: explanations, the goal options with their value cells, the box.
    BuildExplanations();
    BuildGoalOptions(mode, best);
    // BuildGoalOffBox calls SetGoalOff, which walks options_ and cells_, so it must come after
    // BuildGoalOptions.
    BuildGoalOffBox();
    // Last, because PreviewEnter reaches only the controls that already exist.
    BuildButtons();
}

// Frame1 (f = 0, whole chapter) or Frame2 (f = 1, section): the rule, the two fields with
// their sample lamp blocks and defaults.
void GoalDialog::BuildStepFrame(int f) {
    auto* frame = new QGroupBox(f == 0 ? QStringLiteral(" 通し練習 インジケーター設定")
                                       : QStringLiteral(" 条項別練習 インジケーター設定"),
                                this);
    frame->setObjectName(f == 0 ? QStringLiteral("Frame1") : QStringLiteral("Frame2"));
    frame->setGeometry(24, f == 0 ? 16 : 192, 273, 167);
    const auto ahead = f == 0 ? StepField::ChapterAhead : StepField::SectionAhead;
    const auto behind = f == 0 ? StepField::ChapterBehind : StepField::SectionBehind;
    rules_[f] = AddLabel(frame, "", settings::StepRuleText(ahead), QRect(10, 20, 253, 32));
    rules_[f]->setWordWrap(true);
    SetTextColour(rules_[f], kNavy);
    rules_[f]->setObjectName(Indexed("Label1", f));
    AddLabel(frame, "", QStringLiteral("目標を上回っている場合"), QRect(10, 58, 150, 18));
    // fields_ is indexed by the StepField value. Frame 0 fills ChapterAhead and ChapterBehind;
    // frame 1 fills the two Section fields.
    fields_[int(ahead)] = AddNumberField(frame, "", QRect(162, 55, 40, 22));
    fields_[int(ahead)]->setObjectName(Indexed("Text1", f));
    AddLabel(frame, "", QStringLiteral("秒"), QRect(206, 58, 16, 18));
    for (int k = 0; k < 4; ++k) AddBlock(frame, 18 + k * 16, 86, kBlue);
    AddLabel(frame, "",
             f == 0 ? QStringLiteral("（デフォルトは 1.0秒）")
                    : QStringLiteral("（デフォルトは 0.5秒）"),
             QRect(90, 82, 170, 18));
    AddLabel(frame, "", QStringLiteral("目標を下回っている場合"), QRect(10, 110, 150, 18));
    fields_[int(behind)] = AddNumberField(frame, "", QRect(162, 107, 40, 22));
    fields_[int(behind)]->setObjectName(Indexed("Text2", f));
    AddLabel(frame, "", QStringLiteral("秒"), QRect(206, 110, 16, 18));
    // The behind sample shows two yellow blocks, then two red ones.
    for (int k = 0; k < 4; ++k) AddBlock(frame, 18 + k * 16, 138, k < 2 ? kLampYellow : kRed);
    AddLabel(frame, "",
             f == 0 ? QStringLiteral("（デフォルトは 2.0秒）")
                    : QStringLiteral("（デフォルトは 1.0秒）"),
             QRect(90, 134, 170, 18));
}

void GoalDialog::FillStepFields() {
    const settings::IndicatorSteps& steps = choice_.Steps;
    // values[i] goes to fields_[i], so this order must match the StepField numbering
    // BuildStepFrame used. Confirm likewise treats indexes below 2 as the whole-chapter frame.
    const std::array<float, settings::kStepFieldCount> values = {
        steps.ChapterStepAhead, steps.ChapterStepBehind, steps.SectionStepAhead,
        steps.SectionStepBehind};
    for (int i = 0; i < settings::kStepFieldCount; ++i) {
        fields_[i]->setText(settings::StepFieldText(values[i]));
        // The dialog filters only these four fields; eventFilter relies on that for its cast.
        fields_[i]->installEventFilter(this);
    }
}

void GoalDialog::BuildExplanations() {
    AddLabel(this, "Label2",
             QStringLiteral("目標インジケーターによって、目標スピードと現在のスピードとの差を"
                            "リアルタイムで確認することができます。"),
             QRect(320, 10, 313, 36))
        ->setWordWrap(true);
    AddLabel(this, "Label3",
             QStringLiteral("←　インジケーターの１ブロックが、目標との差何秒に相当するかを"
                            "設定します。"),
             QRect(320, 50, 313, 34))
        ->setWordWrap(true);
}

// Frame3: an option per goal level with the level's best and worst value cells.
void GoalDialog::BuildGoalOptions(corpus::InputMode mode, const records::BestRecords& best) {
    auto* goalFrame = new QGroupBox(QStringLiteral(" 目標設定 "), this);
    goalFrame->setObjectName(QStringLiteral("Frame3"));
    goalFrame->setGeometry(320, 88, 313, 185);
    const settings::GoalValueCells cells =
        settings::ComputeGoalValueCells(mode, GoalCellRecords(best));
    for (int b = 0; b < settings::kGoalLevelCount; ++b) {
        // The button index b sets the row position and object names, and the level picks the
        // caption and cells. For example, b = 2 sits at y = 74.
        const int level = settings::GoalLevelOfButton(b);
        const int y = 22 + b * 26;
        auto* option = new QRadioButton(settings::GoalLevelCaption(level), goalFrame);
        option->setObjectName(Indexed("Option1", b));
        // The longest caption, "自己ベストより２つ上のレベル", shows whole beside its indicator.
        option->setGeometry(6, y, 194, 20);
        connect(option, &QRadioButton::toggled, this, [this, level](bool on) {
            // Only the option being switched on writes the level, so the one being switched off
            // cannot overwrite it.
            if (on) choice_.Level = static_cast<std::uint8_t>(level);
        });
        options_[b] = option;
        // The value cells in the narrow digits of the proportional Gothic, to make that room.
        cells_[3 * b] = AddLabel(goalFrame, "", cells.Left[level], QRect(200, y, 50, 20));
        cells_[3 * b]->setObjectName(Indexed("lblBest", b));
        cells_[3 * b]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cells_[3 * b + 1] = AddLabel(goalFrame, "", QStringLiteral("～"), QRect(250, y, 12, 20));
        cells_[3 * b + 2] = AddLabel(goalFrame, "", cells.Right[level], QRect(262, y, 49, 20));
        for (int k = 0; k < 3; ++k)
            cells_[3 * b + k]->setFont(widgets::FontOf(platform::kPGothicFont, 9));
        cells_[3 * b + 2]->setObjectName(Indexed("lblWorst", b));
        cells_[3 * b + 2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Checking the saved level's button runs the toggled lambda, which writes that button's level
    // into choice_.Level.
    options_[settings::GoalButtonOfLevel(saved_.Level)]->setChecked(true);
}

// Label4 and Frame4 with Check1 "目標を設定しない".
void GoalDialog::BuildGoalOffBox() {
    AddLabel(this, "Label4",
             QStringLiteral("「通し練習」の中で記録した各条項の成績は、ここで表示される目標スピー"
                            "ド・レベルには反映されません。"),
             QRect(320, 278, 313, 32))
        ->setWordWrap(true);
    auto* checkFrame = new QGroupBox(this);
    checkFrame->setObjectName(QStringLiteral("Frame4"));
    checkFrame->setGeometry(320, 314, 160, 42);
    check1_ = new QCheckBox(QStringLiteral("目標を設定しない"), checkFrame);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setGeometry(10, 12, 140, 22);
    check1_->setChecked(!saved_.Set);
    // The box was set before its signal was connected, so the initial state is applied here; this
    // also sets choice_.Set from saved_.
    SetGoalOff(!saved_.Set);
    connect(check1_, &QCheckBox::toggled, this, &GoalDialog::SetGoalOff);
}

void GoalDialog::BuildButtons() {
    QPushButton* ok = AddButton(this, "Command1", QStringLiteral("OK"), QRect(496, 335, 65, 25));
    QPushButton* cancel =
        AddButton(this, "Command2", QStringLiteral("ｷｬﾝｾﾙ"), QRect(568, 335, 65, 25));
    connect(ok, &QPushButton::clicked, this, &GoalDialog::Confirm);
    connect(cancel, &QPushButton::clicked, this, &GoalDialog::reject);
    // Enter goes to Confirm rather than accept, so invalid fields keep the dialog open.
    widgets::PreviewEnter(this, [this] { Confirm(); });
    ok->setFocus();
}

void GoalDialog::SetGoalOff(bool off) {
    choice_.Set = !off;
    // Turning the goal off disables the options but keeps choice_.Level as chosen.
    for (QRadioButton* o : options_) o->setEnabled(!off);
    for (QLabel* c : cells_) c->setEnabled(!off);
}

void GoalDialog::Confirm() {
    std::array<QString, settings::kStepFieldCount> texts;
    for (int i = 0; i < settings::kStepFieldCount; ++i) texts[i] = fields_[i]->text();
    const settings::StepFieldsOutcome outcome = settings::StoreStepFields(choice_.Steps, texts);
    if (outcome.AllValid) {
        accept();
        return;
    }
    // Read only when AllValid is false. For example, an invalid field at index 3 picks rules_[1],
    // the section frame's rule.
    const int field = static_cast<int>(*outcome.FirstInvalid);
    QLabel* rule = rules_[field < 2 ? 0 : 1];
    SetTextColour(rule, kRed);
    // The rule label keeps the red message until another failure overwrites it.
    rule->setText(outcome.Message);
    // The refocus goes through eventFilter, which selects the now-empty text.
    fields_[field]->clear();
    fields_[field]->setFocus();
}

void GoalDialog::reject() {
    // Steps are not restored; a successful Confirm has already closed the dialog.
    choice_.Level = saved_.Level;
    choice_.Set = saved_.Set;
    QDialog::reject();
}

void GoalDialog::closeEvent(QCloseEvent* event) {
    // The close box keeps the option and the box as they are and stores no field.
    event->accept();
    // done(Rejected) bypasses reject, so Level and Set keep their current values.
    QDialog::done(QDialog::Rejected);
}

bool GoalDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // A field that receives the focus gets its whole text selected.
        auto* field = static_cast<QLineEdit*>(watched);
        // Deferred to the event loop, so the selection is made after the field has finished
        // handling the focus change and the click or key that caused it.
        QTimer::singleShot(0, field, [field] { field->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

GoalChoice ChooseGoal(const GoalChoice& current, corpus::InputMode mode,
                      const records::BestRecords& best, QWidget* over) {
    GoalDialog dialog(current, mode, best, over);
    // With no offset, the dialog's corner lands on the frame's top-left corner of `over`; a null
    // `over` leaves the default position.
    widgets::PlaceOver(&dialog, over);
    widgets::ExecModal(dialog);
    return dialog.Choice();
}

}  // namespace views
