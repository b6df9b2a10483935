#pragma once

#include <QDialog>

#include "settings/display_options.h"
#include "views/rank_in/rank_in_rows.h"

class QLabel;
class QPushButton;
class QTimer;

namespace views {

class SparkleCanvas;

// frmDialog: the modal rank-in message after a saved run. Controls are named as designed:
// lblHoshi_0, lblHoshi_1, Label1 (rank), Label2, Label3, Command1 (OK), Timer1..Timer3.
class RankInDialog : public QDialog {
    Q_OBJECT

 public:
    // `finishRank`: the run's 0-based slot, 100 when it did not enter. Placed centred over
    // `mainWindow` (when given), 1515 twips below its top, in the main window's colour scheme.
    explicit RankInDialog(
        int finishRank, QWidget* mainWindow = nullptr,
        const settings::ColourScheme& scheme = settings::SchemeOf(settings::ColourSchemeId::Standard));
    ~RankInDialog() override;

    int StarColour() const { return starColour_; }
    const SparkleState& Sparkle() const { return sparkle_; }

 protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

 private:
    void BlinkStars();
    void DrawSparkles();

    SparkleCanvas* canvas_ = nullptr;
    QLabel* hoshi_[2] = {nullptr, nullptr};
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QPushButton* command1_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;
    QTimer* timer3_ = nullptr;
    const settings::ColourScheme& scheme_;
    int starColour_ = 0;
    SparkleState sparkle_;
};

// Shows the dialog modally and returns when it is closed.
void ShowRankIn(int finishRank, QWidget* mainWindow, const settings::ColourScheme& scheme);

}  // namespace views
