#pragma once

// 練習グラフ: the progress of one range in one input mode, chosen in the window (chapter and
// section; it opens on the main window's). One plot over one date axis: the speed of each
// practice day's best run, the best speed so far as a step line and the grade bands as guides
// above, the practice minutes of each day as bars below their points, 90 practice days a page.
// Every series keeps its colour whatever the range. Modal and resizable; the plot follows the
// window's size and can be saved as a PNG image. Reads the store when it opens, writes nothing.

#include <QDialog>

#include "progress/chart_series.h"

class QChart;
class QChartView;
class QComboBox;
class QDateTimeAxis;
class QLabel;
class QPushButton;
class QValueAxis;
class QVBoxLayout;

namespace views {

// The colours of the chart's series, the same in every range.
struct ChartColours {
    static QColor DayBest();
    static QColor BestSoFar();
    static QColor Minutes();
    static QColor Band(int band);  // 0 = the fastest band
};

class PracticeChartWindow : public QDialog {
    Q_OBJECT

 public:
    // `store` is the mode's store (read without run files); the window opens on `range`.
    PracticeChartWindow(progress::ModeStore store, const progress::Range& range,
                        QWidget* parent = nullptr);

    const progress::Range& RangeShown() const { return range_; }
    void ShowRange(const progress::Range& range);
    // The page of days shown (0 = the newest 90 practice days).
    int DayPageShown() const { return page_; }
    void ShowDayPage(int page);
    // The plot as a PNG image; false when the file cannot be written.
    bool SavePng(const QString& path) const;

    QChart* Chart() const { return chart_; }

 private:
    // The plot's three axes, owned by the chart.
    struct Axes {
        QDateTimeAxis* x = nullptr;
        QValueAxis* speed = nullptr;
        QValueAxis* minutes = nullptr;
    };
    void BuildChooser(QVBoxLayout* layout);
    void BuildPlot(QVBoxLayout* layout);
    void BuildButtons(QVBoxLayout* layout);
    void FillSections();
    void BuildChart();
    Axes AddAxes(const progress::DateAxisSpan& span);
    // Ranges of the speed and minute axes; returns the top of the speed axis.
    double ScaleAxes(const Axes& axes, const std::vector<progress::DayBar>& days) const;
    void AddMinuteBars(const Axes& axes, const std::vector<progress::DayBar>& days);
    void AddBandGuides(const Axes& axes, const progress::DateAxisSpan& span, double top);
    void AddSpeedSeries(const Axes& axes, const progress::DateAxisSpan& span);
    void SaveWithDialog();

    progress::ModeStore store_;
    progress::Range range_;
    progress::PracticeChartSeries series_;
    int page_ = 0;
    QComboBox* chapters_ = nullptr;
    QComboBox* sections_ = nullptr;
    QChartView* view_ = nullptr;
    QChart* chart_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QPushButton* older_ = nullptr;
    QPushButton* newer_ = nullptr;
};

// Reads the store of `mode` below the program folder `root` and shows the chart, opening on
// `range`, modally.
void ShowPracticeChart(QWidget* mainWindow, const QString& root, corpus::InputMode mode,
                       const progress::Range& range);

}  // namespace views
