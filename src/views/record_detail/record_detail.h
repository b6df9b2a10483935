#pragma once

#include <QDialog>
#include <QVector>
#include <memory>

#include "settings/display_options.h"
#include "views/record_detail/record_detail_rows.h"
#include "widgets/text_scale.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace widgets {
class CellGrid;
}

namespace platform {
class Clock;
}

namespace views {

// FormD: one stored run of a range in every detail, with its replay. Modal; reads no file itself
// (the run is handed in) and writes none.
class RecordDetailWindow : public QDialog {
    Q_OBJECT

 public:
    // `clock` gives the replay's ticks (the program clock unless a test passes its own).
    RecordDetailWindow(const engine::RunRange& range, DetailSource source, records::RunFile run,
                       QWidget* parent = nullptr, platform::Clock* clock = nullptr);
    ~RecordDetailWindow() override;

    const RecordDetail& Model() const { return *model_; }

    // The window's size at the normal text size, twips.
    static constexpr int kWidthTwips = 9900;
    static constexpr int kHeightTwips = 6900;

    // The colour scheme, underlined misses and text size of the display options.
    void SetDisplay(const settings::DisplayOptions& display);

    // One replay tick (Timer1's work), for tests that drive the clock themselves.
    void TickReplay();

 protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

 private:
    void BuildControls();
    void BuildGrid();
    void BuildLists();
    void BuildFigures();
    void BuildButtons();
    void ConnectControls();
    void LayOutGrid();
    bool HandleKey(QKeyEvent* event);
    void ToggleReplay();
    void SelectSummaryLine(int line);
    void Render();
    void RenderCells(bool all);  // all cells, or those that changed
    void ShowKeystrokes();

    std::unique_ptr<RecordDetail> model_;
    platform::Clock* clock_;
    const settings::ColourScheme* scheme_ = &settings::SchemeOf(settings::ColourSchemeId::Standard);
    widgets::TextScaler scaler_;

    widgets::CellGrid* cells_ = nullptr;      // Label1(0..299)
    std::array<GridCell, kGridCells> shown_;  // what the cells show now
    QLabel* speed_ = nullptr;                 // Label2(0)
    QLabel* movingSpeed_ = nullptr;           // Label2(1)
    QVector<QLabel*> figures_;                // Label22(0..4)
    QListWidget* list1_ = nullptr;
    QListWidget* list2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QTimer* timer1_ = nullptr;
    bool mousePressOnList1_ = false;
};

// Opens the record detail of the main window's current practice range: reads the best-run or
// last-run file of `range` below `programFolder`, shows FormD modal with its left and top at
// `mainWindow`'s (busy pointer while it loads) and returns when it is closed; `clock` gives the
// replay's ticks. The window looks sections up on its own and leaves the caller's range,
// KeyCount and RomajiKeyCount untouched.
void ShowRecordDetail(QWidget* mainWindow, const engine::RunRange& range, DetailSource source,
                      const QString& programFolder, platform::Clock* clock,
                      const settings::DisplayOptions& display = {});

}  // namespace views
