/*
 * Runs a modal dialog charting one mode's practice progress for a chosen chapter or section.
 * ShowRange normalises the range, refills the section list, rebuilds the series with
 * BuildPracticeChart and resets to page 0. ShowDayPage clamps the page and enables the paging
 * buttons. BuildChart tears down every axis and series and rebuilds them for that page of up to 90
 * days. The Older button raises the page number and Newer lowers it.
 */
#include "views/practice_chart/practice_chart_window.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "views/results_common/results_common_rows.h"
#include "widgets/modal.h"

namespace views {

using namespace progress;

namespace {

constexpr int kDaysPerPage = 90;
// Milliseconds in a day, used to turn the bar half-width from days into axis units.
constexpr qreal kDayMs = 24.0 * 60 * 60 * 1000;
// Each bar is 0.7 of a day wide, which leaves a gap between neighbouring days.
constexpr qreal kBarHalfWidth = 0.35;  // of a day
// The minutes axis reaches this many times the longest day, so that the bars stay in the lower
// part of the plot, below the speeds.
constexpr double kMinutesHeadroom = 3.0;

// A day's place on the axis: its noon, so that a clock change never moves a tick to another date.
qreal Msecs(const QDate& date) {
    // The noon is built in local time, and every series and axis bound uses this same conversion.
    return static_cast<qreal>(QDateTime(date, QTime(12, 0)).toMSecsSinceEpoch());
}

QString RangeTitle(corpus::InputMode mode, const Range& range) {
    const QString title = SectionOf(mode, range).ShortTitle.trimmed();
    // A blank or whitespace-only short title falls back to the range's name.
    return title.isEmpty() ? RangeName(range) : title;
}

// Qt Charts needs a series in the chart before axes can be attached to it, hence this order.
void Attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

}  // namespace

QColor ChartColours::DayBest() { return {30, 90, 200}; }
QColor ChartColours::BestSoFar() { return {220, 110, 0}; }
QColor ChartColours::Minutes() { return {120, 170, 120, 150}; }
QColor ChartColours::Band(int band) {
    static const QColor kBands[] = {{170, 60, 200}, {200, 60, 90}, {40, 140, 160}};
    // Bands past the third reuse the last colour, and negative bands use the first.
    return kBands[std::clamp(band, 0, 2)];
}

PracticeChartWindow::PracticeChartWindow(ModeStore store, const Range& range, QWidget* parent)
    : QDialog(parent), store_(std::move(store)) {
    setObjectName(QStringLiteral("frmPracticeChart"));
    setModal(true);
    setSizeGripEnabled(true);
    // Below this the date labels and the legend begin to crowd each other.
    setMinimumSize(760, 540);

    auto* layout = new QVBoxLayout(this);
    BuildChooser(layout);
    BuildPlot(layout);
    BuildButtons(layout);

    // The combos' activated signals fire only on a user's choice, so the setCurrentIndex calls
    // inside ShowRange do not re-enter it.
    ShowRange(range);
    connect(chapters_, &QComboBox::activated, this, [this](int chapter) {
        // Picking a chapter always starts at its whole chapter, whichever section was shown
        // before.
        ShowRange(Range{chapter, corpus::kWholeChapter});
    });
    connect(sections_, &QComboBox::activated, this, [this](int index) {
        // Each item's data holds its section index, or kWholeChapter for the first item.
        ShowRange(Range{range_.Chapter, sections_->itemData(index).toInt()});
    });
    resize(900, 640);
}

// The chapter and range lists.
void PracticeChartWindow::BuildChooser(QVBoxLayout* layout) {
    auto* chooser = new QHBoxLayout;
    auto* chapterLabel = new QLabel(QStringLiteral("章(&H):"), this);
    chapters_ = new QComboBox(this);
    chapters_->setObjectName(QStringLiteral("cboChapter"));
    for (int c = 0; c < corpus::kChapterCount; ++c)
        chapters_->addItem(RangeTitle(store_.Mode, Range{c, corpus::kWholeChapter}));
    chapterLabel->setBuddy(chapters_);
    auto* sectionLabel = new QLabel(QStringLiteral("範囲(&R):"), this);
    sections_ = new QComboBox(this);
    sections_->setObjectName(QStringLiteral("cboSection"));
    sections_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    sectionLabel->setBuddy(sections_);
    chooser->addWidget(chapterLabel);
    chooser->addWidget(chapters_);
    chooser->addSpacing(12);
    chooser->addWidget(sectionLabel);
    chooser->addWidget(sections_);
    chooser->addStretch();
    layout->addLayout(chooser);
}

// The hint above the plot and the plot.
void PracticeChartWindow::BuildPlot(QVBoxLayout* layout) {
    hint_ = new QLabel(this);
    hint_->setObjectName(QStringLiteral("lblHint"));
    hint_->setWordWrap(true);
    layout->addWidget(hint_);

    chart_ = new QChart;
    chart_->legend()->setAlignment(Qt::AlignBottom);
    view_ = new QChartView(chart_, this);
    view_->setObjectName(QStringLiteral("chtProgress"));
    view_->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(view_, 1);
}

// Paging by 90 days, saving as PNG and closing.
void PracticeChartWindow::BuildButtons(QVBoxLayout* layout) {
    auto* buttons = new QHBoxLayout;
    older_ = new QPushButton(QStringLiteral("◀ 前の90日"), this);
    older_->setObjectName(QStringLiteral("cmdOlder"));
    newer_ = new QPushButton(QStringLiteral("次の90日 ▶"), this);
    newer_->setObjectName(QStringLiteral("cmdNewer"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblPage"));
    auto* save = new QPushButton(QStringLiteral("PNG で保存(&S)..."), this);
    save->setObjectName(QStringLiteral("cmdSave"));
    auto* close = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(older_);
    buttons->addWidget(pageLabel_);
    buttons->addWidget(newer_);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(older_, &QPushButton::clicked, this, [this] { ShowDayPage(page_ + 1); });
    connect(newer_, &QPushButton::clicked, this, [this] { ShowDayPage(page_ - 1); });
    connect(save, &QPushButton::clicked, this, &PracticeChartWindow::SaveWithDialog);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void PracticeChartWindow::FillSections() {
    sections_->clear();
    sections_->addItem(QStringLiteral("章全体（通し）"), corpus::kWholeChapter);
    for (int s = 0; s < corpus::SectionCount(range_.Chapter); ++s)
        sections_->addItem(RangeTitle(store_.Mode, Range{range_.Chapter, s}), s);
    // A missing section gives -1, which falls back to index 0, the whole-chapter item.
    sections_->setCurrentIndex(std::max(0, sections_->findData(range_.Section)));
}

void PracticeChartWindow::ShowRange(const Range& range) {
    // Out-of-range input is normalised rather than refused. A chapter past the last clamps to the
    // last, and a section outside its chapter becomes the whole chapter.
    const int chapter = std::clamp(range.Chapter, 0, corpus::kChapterCount - 1);
    const bool section = !range.WholeChapter() && range.Section >= 0 &&
                         range.Section < corpus::SectionCount(chapter);
    range_ = Range{chapter, section ? range.Section : corpus::kWholeChapter};
    chapters_->setCurrentIndex(range_.Chapter);
    FillSections();
    // Every range change rebuilds the series and returns to page 0.
    series_ = BuildPracticeChart(store_, range_);
    setWindowTitle(QStringLiteral("練習グラフ － %1 %2")
                       .arg(ModeTitle(store_.Mode), RangeTitle(store_.Mode, range_)));
    if (series_.Empty()) {
        hint_->setText(
            QStringLiteral("この範囲の記録はまだありません。練習すると、その日の最高速度と練習時間"
                           "がここに表示されます。"));
    } else {
        hint_->setText(QStringLiteral("点はその日の最高記録、階段状の線はそれまでの最高記録、"
                                      "棒はその日の練習時間です（ベスト %1 件を保存中）。")
                           .arg(series_.StoredRuns));
    }
    ShowDayPage(0);
}

void PracticeChartWindow::ShowDayPage(int page) {
    const int pages = DayPageCount(series_.Days, kDaysPerPage);
    // With no days the page count is 0 and the page becomes 0. With 3 pages, a request for page 5
    // clamps to 2.
    page_ = std::clamp(page, 0, std::max(0, pages - 1));
    BuildChart();
    older_->setEnabled(page_ + 1 < pages);
    newer_->setEnabled(page_ > 0);
}

// The page of days: its date axis, the speed and minute axes, then the series from the back to
// the front: minute bars, grade band guides, the best so far, the day bests.
void PracticeChartWindow::BuildChart() {
    // removeAllSeries deletes the series. removeAxis only hands ownership back, so each axis is
    // deleted explicitly.
    chart_->removeAllSeries();
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }
    const std::vector<DayBar> days = DayPage(series_.Days, page_, kDaysPerPage);
    const QDate today = QDate::currentDate();
    // An empty page still gets an axis: the seven days ending today.
    const DateAxisSpan span = days.empty() ? DateAxisFor(today.addDays(-6), today)
                                           : DateAxisFor(days.front().Date, days.back().Date);
    pageLabel_->setText(days.empty() ? QString()
                                     : QStringLiteral("%1 ～ %2")
                                           .arg(days.front().Date.toString(Qt::ISODate),
                                                days.back().Date.toString(Qt::ISODate)));
    const Axes axes = AddAxes(span);
    // The speed top is handed on so that band guides above it are left out.
    const double top = ScaleAxes(axes, days);
    AddMinuteBars(axes, days);
    AddBandGuides(axes, span, top);
    AddSpeedSeries(axes, span);
}

PracticeChartWindow::Axes PracticeChartWindow::AddAxes(const DateAxisSpan& span) {
    Axes axes;
    axes.x = new QDateTimeAxis;
    axes.x->setObjectName(QStringLiteral("axisDate"));
    axes.x->setFormat(QStringLiteral("yyyy/MM/dd"));
    axes.x->setTickCount(span.TickCount);
    axes.x->setRange(QDateTime::fromMSecsSinceEpoch(qint64(Msecs(span.First))),
                     QDateTime::fromMSecsSinceEpoch(qint64(Msecs(span.Last))));
    axes.x->setLabelsAngle(span.TickCount > 6 ? -45 : 0);
    axes.speed = new QValueAxis;
    axes.speed->setObjectName(QStringLiteral("axisSpeed"));
    axes.speed->setTitleText(QStringLiteral("打鍵/分"));
    axes.speed->setLabelFormat(QStringLiteral("%.0f"));
    axes.minutes = new QValueAxis;
    axes.minutes->setObjectName(QStringLiteral("axisMinutes"));
    axes.minutes->setTitleText(QStringLiteral("練習時間（分）"));
    chart_->addAxis(axes.x, Qt::AlignBottom);
    chart_->addAxis(axes.speed, Qt::AlignLeft);
    chart_->addAxis(axes.minutes, Qt::AlignRight);
    return axes;
}

double PracticeChartWindow::ScaleAxes(const Axes& axes, const std::vector<DayBar>& days) const {
    double top = 0;
    for (const SpeedPoint& p : series_.DayBests) top = std::max(top, p.Speed);
    // The slowest band guide is always in view; faster ones where the runs come near them.
    if (!series_.Bands.empty()) top = std::max(top, series_.Bands.back().Speed);
    // Ten percent headroom over the highest point or band. With neither, the axis runs from 0 to
    // 100. The top returned is the value before applyNiceNumbers widens the axis.
    top *= 1.1;
    axes.speed->setRange(0, top > 0 ? top : 100);
    axes.speed->applyNiceNumbers();
    double longest = 0;
    for (const DayBar& d : days) longest = std::max(longest, d.Minutes);
    // At least one minute, so the axis never has zero height. A longest day of 12 minutes asks for
    // 36 before nice numbers.
    axes.minutes->setRange(0, std::max(1.0, longest * kMinutesHeadroom));
    axes.minutes->applyNiceNumbers();
    // Short days need a decimal, or their ticks would read 0, 0, 1, 1.
    axes.minutes->setLabelFormat(axes.minutes->max() < 10 ? QStringLiteral("%.1f")
                                                          : QStringLiteral("%.0f"));
    return top;
}

// The minutes: one bar per day, centred on the day, below its point.
void PracticeChartWindow::AddMinuteBars(const Axes& axes, const std::vector<DayBar>& days) {
    // Four points per day trace a rectangle down to zero, so an area with no lower series fills
    // each day as a separate bar.
    auto* outline = new QLineSeries;
    for (const DayBar& d : days) {
        const qreal centre = Msecs(d.Date);
        const qreal half = kBarHalfWidth * kDayMs;
        outline->append(centre - half, 0);
        outline->append(centre - half, d.Minutes);
        outline->append(centre + half, d.Minutes);
        outline->append(centre + half, 0);
    }
    auto* bars = new QAreaSeries(outline);
    // Reparenting ties the outline's lifetime to the area series, which is deleted with the
    // chart's series.
    outline->setParent(bars);
    bars->setName(QStringLiteral("練習時間（分）"));
    bars->setColor(ChartColours::Minutes());
    bars->setBorderColor(ChartColours::Minutes().darker(130));
    Attach(chart_, bars, axes.x, axes.minutes);
    // `days` is copied into the lambda, so the tooltip still has the data after BuildChart
    // returns. The first day whose bar covers the hovered x gets the tooltip.
    connect(bars, &QAreaSeries::hovered, this, [this, days](const QPointF& point, bool state) {
        if (!state) return;
        for (const DayBar& d : days) {
            if (std::abs(point.x() - Msecs(d.Date)) <= kBarHalfWidth * kDayMs) {
                QToolTip::showText(QCursor::pos(),
                                   QStringLiteral("%1　%2 分　%3 回")
                                       .arg(d.Date.toString(QStringLiteral("yyyy/MM/dd")))
                                       .arg(d.Minutes, 0, 'f', 1)
                                       .arg(d.Runs),
                                   view_);
                return;
            }
        }
    });
}

// A dashed line per grade band below the top of the speed axis.
void PracticeChartWindow::AddBandGuides(const Axes& axes, const DateAxisSpan& span, double top) {
    for (size_t i = 0; i < series_.Bands.size(); ++i) {
        const BandGuide& band = series_.Bands[i];
        // Guides above the top are skipped. The last band always passes, since ScaleAxes raised
        // the top to at least its speed.
        if (band.Speed > top) continue;
        auto* line = new QLineSeries;
        line->setName(band.Name);
        line->append(Msecs(span.First), band.Speed);
        line->append(Msecs(span.Last), band.Speed);
        line->setPen(QPen(ChartColours::Band(static_cast<int>(i)), 1.5, Qt::DashLine));
        Attach(chart_, line, axes.x, axes.speed);
    }
}

// The best so far as steps and each day's best as a point.
void PracticeChartWindow::AddSpeedSeries(const Axes& axes, const DateAxisSpan& span) {
    auto* best = new QLineSeries;
    best->setName(QStringLiteral("それまでの最高"));
    // The steps run to the page's last day, so the best so far stays visible up to the right edge.
    for (const SpeedPoint& p : BestSoFarSteps(series_.BestSoFar, span.Last))
        best->append(Msecs(p.Date), p.Speed);
    best->setPen(QPen(ChartColours::BestSoFar(), 2));
    Attach(chart_, best, axes.x, axes.speed);
    auto* points = new QScatterSeries;
    points->setName(QStringLiteral("その日の最高"));
    points->setMarkerSize(8);
    points->setColor(ChartColours::DayBest());
    points->setBorderColor(ChartColours::DayBest().darker(130));
    for (const SpeedPoint& p : series_.DayBests) points->append(Msecs(p.Date), p.Speed);
    Attach(chart_, points, axes.x, axes.speed);
}

bool PracticeChartWindow::SavePng(const QString& path) const {
    // The image is the chart view as currently drawn, at the widget's size.
    return view_->grab().save(path, "PNG");
}

void PracticeChartWindow::SaveWithDialog() {
    QFileDialog dialog(this, QStringLiteral("グラフを PNG で保存"),
                       QStringLiteral("練習グラフ.png"), QStringLiteral("PNG 画像 (*.png)"));
    dialog.setObjectName(QStringLiteral("dlgSaveChart"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (widgets::ExecModal(dialog) != QDialog::Accepted) return;
    // value(0) gives an empty path when nothing was selected, and the save is then skipped.
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty()) return;
    if (!SavePng(path)) {
        widgets::ShowMessage(this, QStringLiteral("%1 に保存できませんでした。").arg(path),
                             {windowTitle(), widgets::MessageIcon::Warning});
    }
}

void ShowPracticeChart(QWidget* mainWindow, const QString& root, corpus::InputMode mode,
                       const Range& range) {
    // The store is loaded afresh for each opening, and the window is destroyed when the modal run
    // returns.
    PracticeChartWindow window(LoadModeStore(root, mode, false), range, mainWindow);
    widgets::ExecModal(window);
}

}  // namespace views
