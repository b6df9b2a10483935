#pragma once

// 練習グラフ: the progress of one range in one input mode. Above, the speed of each practice
// day's best run with the best speed so far and the grade bands as guides; below, the practice
// minutes and runs per day, 90 practice days a page. Modal and resizable; the charts follow the
// window's size and can be saved as a PNG image. Reads the store when it opens, writes nothing.

#include <QDialog>

#include "progress/chart_series.h"

class QChart;
class QChartView;
class QLabel;
class QPushButton;

namespace views {

class PracticeChartWindow : public QDialog {
    Q_OBJECT

 public:
    PracticeChartWindow(corpus::InputMode mode, const progress::Range& range,
                        progress::PracticeChartSeries series, QWidget* parent = nullptr);

    // The page of days shown (0 = the newest 90 practice days).
    int DayPageShown() const { return page_; }
    void ShowDayPage(int page);
    // Both charts as one PNG image; false when the file cannot be written.
    bool SavePng(const QString& path) const;

    QChart* SpeedChart() const { return speed_; }
    QChart* DaysChart() const { return days_; }

 private:
    void BuildSpeedChart();
    void SaveWithDialog();

    corpus::InputMode mode_;
    progress::PracticeChartSeries series_;
    int page_ = 0;
    QWidget* charts_ = nullptr;
    QChart* speed_ = nullptr;
    QChart* days_ = nullptr;
    QChartView* daysView_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QPushButton* older_ = nullptr;
    QPushButton* newer_ = nullptr;
};

// Reads the store of `mode` below the program folder `root` and shows the chart of `range` modally.
void ShowPracticeChart(QWidget* mainWindow, const QString& root, corpus::InputMode mode,
                       const progress::Range& range);

}  // namespace views
