#pragma once

#include <QDialog>
#include <array>

#include "records/best_records.h"
#include "settings/goal.h"
#include "settings/settings_file.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace ui {
class MainWindow;
}

namespace views {

// frmIndicator "目標設定、目標インジケーター設定（…入力）": the goal of the mode and the seconds
// per goal-lamp block. Controls: Frame1 / Frame2 (the step frames) with their instructions
// Label1_0 / Label1_1 and the fields Text1_0, Text2_0 (whole chapter) and Text1_1, Text2_1
// (section); Frame3 with Option1_0..5 and the value cells lblBest_0..5 / lblWorst_0..5; Check1
// "目標を設定しない"; Command1 OK (also Enter anywhere), Command2 ｷｬﾝｾﾙ (also Esc).
class GoalDialog : public QDialog {
    Q_OBJECT

 public:
    // Option buttons and the box change `settings` (GoalLevel, GoalSet of `mode`) at once;
    // Cancel puts them back; the close box keeps them. The step fields reach the settings
    // only when confirmed and valid. `best` fills the value cells.
    GoalDialog(settings::SettingsFile& settings, corpus::InputMode mode,
               const records::BestRecords& best, QWidget* parent = nullptr);

    // OK or Enter: stores the valid fields in order and closes when all four are valid;
    // otherwise shows the first invalid field's message in red and keeps the dialog open.
    void Confirm();
    void reject() override;

 protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

 private:
    void SetGoalOff(bool off);

    settings::SettingsFile& settings_;
    int mode_;
    std::uint8_t savedLevel_;
    bool savedSet_;
    std::array<QLabel*, 2> rules_{};
    std::array<QLineEdit*, settings::kStepFieldCount> fields_{};      // indexed by StepField
    std::array<QRadioButton*, settings::kGoalLevelCount> options_{};  // by button
    std::array<QLabel*, 3 * settings::kGoalLevelCount> cells_{};      // best, "～", worst
    QCheckBox* check1_ = nullptr;
};

// Opens frmIndicator for the main window's mode and range at its top-left corner; when it
// closes, the main window recomputes its goal from the range's best time.
void OpenGoalDialog(ui::MainWindow& window);

}  // namespace views
