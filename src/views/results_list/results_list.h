#pragma once

#include <memory>

#include "views/results_common/result_window.h"
#include "views/results_list/results_list_rows.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace views {

// frmRanking: the best record of every chapter and section of one mode, in catalogue order and
// in speed order, with linked selection and, in kana mode, the romaji conversion. Modal; shows
// the best records handed in and writes nothing.
class ResultsListWindow : public ResultWindow {
    Q_OBJECT

 public:
    explicit ResultsListWindow(records::BestRecords best, QWidget* parent = nullptr);
    ~ResultsListWindow() override;

    const ResultsList& Model() const { return list_; }
    // Command2 or the key R in kana mode.
    void ToggleConversion();

 protected:
    bool HandleKey(QKeyEvent* event) override;

 private:
    struct Box {
        QLabel* Title = nullptr;
        QLabel* Speed = nullptr;
        QLabel* Grade = nullptr;
    };
    void BuildControls();
    void BuildLists();
    void BuildBestAndWorst();
    void BuildButtons();
    void ConnectLinkedLists();
    Box AddBoxLine(const QString& name, int x, int y, const QColor& colour);
    void Render();
    void LinkClick(QListWidget* to, int row);

    records::BestRecords best_;
    bool conversion_ = false;
    ResultsList list_;
    QListWidget* list1_ = nullptr;
    QListWidget* list2_ = nullptr;
    QListWidget* list4_ = nullptr;
    QListWidget* list5_ = nullptr;
    Box bestChapter_, bestSection_, worstChapter_, worstSection_;
    QLabel* label7_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};

// Opens the results list of `mode` for the main window: reloads the best records from the
// program folder `programFolder` and shows the window modal at the main window's top-left corner.
void ShowResultsList(QWidget* mainWindow, corpus::InputMode mode, const QString& programFolder);

}  // namespace views
