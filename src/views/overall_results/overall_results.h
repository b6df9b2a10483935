#pragma once

#include <array>

#include "views/overall_results/overall_results_rows.h"
#include "views/results_common/result_window.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace views {

// frmSougou: the best whole-chapter runs, the section bests of a chosen chapter and the overall
// points, speed, grade and class of one mode. Modal; shows the best records handed in and
// writes nothing.
class OverallResultsWindow : public ResultWindow {
    Q_OBJECT

 public:
    OverallResultsWindow(records::BestRecords best, int chapter, QWidget* parent = nullptr);
    ~OverallResultsWindow() override;

    const OverallResults& Model() const { return view_; }
    void ChooseChapter(int chapter);
    // Command3 or the key R in kana mode.
    void ToggleConversion();

 protected:
    bool HandleKey(QKeyEvent* event) override;

 private:
    struct ChapterCells {
        QLabel* Speed = nullptr;
        QLabel* Grade = nullptr;
        QLabel* MissRate = nullptr;
        QLabel* Date = nullptr;
    };
    void BuildControls();
    void BuildChapterRows();
    void BuildSectionList();
    void BuildOverallBox();
    void BuildButtons();
    void Render();

    records::BestRecords best_;
    int chapter_ = 0;
    bool conversion_ = false;
    OverallResults view_;
    std::array<ChapterCells, 12> rows_{};
    std::array<QPushButton*, 12> buttons_{};
    QListWidget* list1_ = nullptr;
    QLabel* boxTitle_ = nullptr;
    QLabel* provisional_ = nullptr;
    QLabel* points_ = nullptr;
    QLabel* speed_ = nullptr;
    QLabel* date_ = nullptr;
    QLabel* grade_ = nullptr;
    std::array<QLabel*, 4> classes_{};
    QLabel* label7_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command3_ = nullptr;
};

// Opens the overall results of `mode` for the main window, listing the sections of `chapter`:
// reloads the best records from the program folder `programFolder` and shows the window modal at
// the main window's top-left corner.
void ShowOverallResults(QWidget* mainWindow, corpus::InputMode mode, int chapter,
                        const QString& programFolder);

}  // namespace views
