#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "records/best_records.h"
#include "settings/goal.h"
#include "settings/settings_file.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace views {

// What frmIndicator edits for one input mode (GoalLevel, GoalSet and IndicatorStep of the
// settings file).
struct GoalChoice {
    std::uint8_t Level = 0;
    bool Set = false;
    settings::IndicatorSteps Steps;
};

// frmIndicator "目標設定、目標インジケーター設定（…入力）": the goal of the mode and the seconds
// per goal-lamp block. Controls: Frame1 / Frame2 (the step frames) with their instructions
// Label1_0 / Label1_1 and the fields Text1_0, Text2_0 (whole chapter) and Text1_1, Text2_1
// (section); Frame3 with Option1_0..5 and the value cells lblBest_0..5 / lblWorst_0..5; Check1
// "目標を設定しない"; Command1 OK (also Enter anywhere), Command2 ｷｬﾝｾﾙ (also Esc).
class GoalDialog : public QDialog {
    Q_OBJECT

 public:
    // Option buttons and the box change Choice() (Level, Set) at once; Cancel puts them back;
    // the close box keeps them. The step fields reach Choice().Steps only when confirmed and
    // valid. `best` (the records of `mode`) fills the value cells.
    GoalDialog(const GoalChoice& current, corpus::InputMode mode, const records::BestRecords& best,
               QWidget* parent = nullptr);

    const GoalChoice& Choice() const { return choice_; }

    // OK or Enter: stores the valid fields in order and closes when all four are valid;
    // otherwise shows the first invalid field's message in red and keeps the dialog open.
    void Confirm();
    void reject() override;

 protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

 private:
    void BuildStepFrame(int frame);
    void FillStepFields();
    void BuildExplanations();
    void BuildGoalOptions(corpus::InputMode mode, const records::BestRecords& best);
    void BuildGoalOffBox();
    void BuildButtons();
    void SetGoalOff(bool off);

    GoalChoice choice_;
    const GoalChoice saved_;
    std::array<QLabel*, 2> rules_{};
    std::array<QLineEdit*, settings::kStepFieldCount> fields_{};      // indexed by StepField
    std::array<QRadioButton*, settings::kGoalLevelCount> options_{};  // by button
    std::array<QLabel*, 3 * settings::kGoalLevelCount> cells_{};      // best, "～", worst
    QCheckBox* check1_ = nullptr;
};

// frmIndicator over `over`, at its top-left corner, opened with `current`: the goal and steps as
// the dialog leaves them (after ｷｬﾝｾﾙ the level and the box of `current`, and the steps that a
// confirmation stored before).
GoalChoice ChooseGoal(const GoalChoice& current, corpus::InputMode mode,
                      const records::BestRecords& best, QWidget* over);

}  // namespace views
