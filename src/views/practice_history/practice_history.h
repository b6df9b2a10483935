#pragma once

#include <QString>
#include <array>

#include "views/practice_history/practice_history_rows.h"
#include "views/results_common/result_window.h"

class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace views {

// frmRireki (練習実績): the practice totals of one mode and, day by day, the day's practice
// with each chapter's and section's best time and runs. Modal; reads the history files of the
// program folder `root` (the newest day on opening, another day on paging) and writes nothing.
class PracticeHistoryWindow : public ResultWindow {
    Q_OBJECT

 public:
    PracticeHistoryWindow(const QString& root, corpus::InputMode mode, int chapter,
                          QWidget* parent = nullptr);
    ~PracticeHistoryWindow() override;

    const PracticeHistory& Model() const { return view_; }
    void ChooseChapter(int chapter);
    // The scroll bar moved to `position` (1 = the newest day).
    void ShowPosition(int position);

 protected:
    bool HandleKey(QKeyEvent* event) override;

 private:
    struct ChapterCells {
        QLabel* RunsAll = nullptr;
        QLabel* Speed = nullptr;
        QLabel* Grade = nullptr;
        QLabel* RunsDay = nullptr;
    };
    void BuildControls();
    void BuildChapterRows();
    void BuildSectionList();
    void BuildDayFigures();
    void BuildDayScroller();
    void Render();

    QString root_;
    PracticeHistoryFiles files_;
    int chapter_ = 0;
    int position_ = 0;
    PracticeHistory view_;
    std::array<ChapterCells, 12> rows_{};
    std::array<QPushButton*, 12> buttons_{};
    QListWidget* list1_ = nullptr;
    QLabel* date_ = nullptr;
    QLabel* practice_ = nullptr;
    QLabel* interruptions_ = nullptr;
    QLabel* lost_ = nullptr;
    QLabel* totalDays_ = nullptr;
    QLabel* totalPractice_ = nullptr;
    QLabel* totalInterruptions_ = nullptr;
    QLabel* totalLost_ = nullptr;
    QLabel* positionLabel_ = nullptr;
    QLabel* dayCount_ = nullptr;
    QScrollBar* hscroll1_ = nullptr;
    QPushButton* command1_ = nullptr;
};

// Opens the practice history of `mode` below `programFolder` for the main window, listing the
// sections of `chapter`, modal at the main window's top-left corner.
void ShowPracticeHistory(QWidget* mainWindow, corpus::InputMode mode, int chapter,
                         const QString& programFolder);

}  // namespace views
