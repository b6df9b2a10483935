#include "views/practice_chart/practice_chart_window.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "views/weak_keys/weak_keys_window.h"
#include "widgets/modal.h"

namespace views {

using namespace progress;

namespace {

constexpr int kDaysPerPage = 90;

qreal Msecs(const QDate& date) { return static_cast<qreal>(date.startOfDay().toMSecsSinceEpoch()); }

QString RangeTitle(corpus::InputMode mode, const Range& range) {
    const QString title = SectionOf(mode, range).ShortTitle.trimmed();
    return title.isEmpty() ? RangeName(range) : title;
}

QChartView* MakeView(QChart* chart, const char* name, QWidget* parent) {
    auto* view = new QChartView(chart, parent);
    view->setObjectName(QLatin1String(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(400, 180);
    return view;
}

}  // namespace

PracticeChartWindow::PracticeChartWindow(corpus::InputMode mode, const Range& range,
                                         PracticeChartSeries series, QWidget* parent)
    : QDialog(parent), mode_(mode), series_(std::move(series)) {
    setObjectName(QStringLiteral("frmPracticeChart"));
    setWindowTitle(
        QStringLiteral("練習グラフ － %1 %2").arg(ModeTitle(mode), RangeTitle(mode, range)));
    setModal(true);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    hint_ = new QLabel(this);
    hint_->setObjectName(QStringLiteral("lblHint"));
    hint_->setWordWrap(true);
    if (series_.Empty()) {
        hint_->setText(
            QStringLiteral("この範囲の記録はまだありません。練習すると、その日の最高速度と練習時間"
                           "がここに表示されます。"));
    } else {
        hint_->setText(
            QStringLiteral(
                "点はその日の最高記録、線はそれまでの最高記録です（ベスト %1 件を保存中）。")
                .arg(series_.StoredRuns));
    }
    layout->addWidget(hint_);

    charts_ = new QWidget(this);
    auto* chartLayout = new QVBoxLayout(charts_);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    speed_ = new QChart;
    BuildSpeedChart();
    chartLayout->addWidget(MakeView(speed_, "chtSpeed", charts_), 3);
    days_ = new QChart;
    days_->setTitle(QStringLiteral("練習日ごとの練習時間と回数"));
    daysView_ = MakeView(days_, "chtDays", charts_);
    chartLayout->addWidget(daysView_, 2);
    layout->addWidget(charts_, 1);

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

    ShowDayPage(0);
    resize(900, 680);
}

void PracticeChartWindow::BuildSpeedChart() {
    speed_->setTitle(QStringLiteral("速度の推移（打鍵/分）"));
    auto* x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("yyyy/MM/dd"));
    auto* y = new QValueAxis;
    y->setTitleText(QStringLiteral("打鍵/分"));
    y->setLabelFormat(QStringLiteral("%.0f"));
    speed_->addAxis(x, Qt::AlignBottom);
    speed_->addAxis(y, Qt::AlignLeft);

    QDate first = QDate::currentDate().addDays(-30), last = QDate::currentDate();
    if (!series_.DayBests.empty()) {
        first = series_.DayBests.front().Date.addDays(-1);
        last = series_.DayBests.back().Date.addDays(1);
    }
    double top = 0;
    for (const SpeedPoint& p : series_.DayBests) top = std::max(top, p.Speed);
    // The slowest band guide is always in view; faster ones where the runs come near them.
    if (!series_.Bands.empty()) top = std::max(top, series_.Bands.back().Speed);
    top *= 1.1;
    x->setRange(first.startOfDay(), last.startOfDay());
    y->setRange(0, top > 0 ? top : 100);
    y->applyNiceNumbers();

    const QColor bandColors[] = {QColor(170, 60, 200), QColor(40, 120, 220), QColor(40, 160, 90)};
    for (size_t i = 0; i < series_.Bands.size(); ++i) {
        const BandGuide& band = series_.Bands[i];
        if (band.Speed > top) continue;
        auto* line = new QLineSeries;
        line->setName(band.Name);
        line->append(Msecs(first), band.Speed);
        line->append(Msecs(last), band.Speed);
        QPen pen(bandColors[i % 3], 1.5, Qt::DashLine);
        line->setPen(pen);
        speed_->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
    }
    auto* best = new QLineSeries;
    best->setName(QStringLiteral("最高記録"));
    for (const SpeedPoint& p : series_.BestSoFar) best->append(Msecs(p.Date), p.Speed);
    best->setPen(QPen(QColor(220, 120, 0), 2));
    auto* points = new QScatterSeries;
    points->setName(QStringLiteral("その日の最高"));
    points->setMarkerSize(8);
    for (const SpeedPoint& p : series_.DayBests) points->append(Msecs(p.Date), p.Speed);
    for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{best, points}) {
        speed_->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
    }
    speed_->legend()->setAlignment(Qt::AlignBottom);
}

void PracticeChartWindow::ShowDayPage(int page) {
    const int pages = DayPageCount(series_.Days, kDaysPerPage);
    page_ = std::clamp(page, 0, std::max(0, pages - 1));
    const std::vector<DayBar> days = DayPage(series_.Days, page_, kDaysPerPage);

    days_->removeAllSeries();
    for (QAbstractAxis* axis : days_->axes()) {
        days_->removeAxis(axis);
        delete axis;
    }
    auto* minutes = new QBarSet(QStringLiteral("練習時間（分）"));
    auto* runs = new QLineSeries;
    runs->setName(QStringLiteral("回数"));
    runs->setPointsVisible(true);
    QStringList dates;
    double maxMinutes = 0, maxRuns = 0;
    for (size_t i = 0; i < days.size(); ++i) {
        *minutes << days[i].Minutes;
        runs->append(static_cast<qreal>(i), days[i].Runs);
        dates << days[i].Date.toString(QStringLiteral("MM/dd"));
        maxMinutes = std::max(maxMinutes, days[i].Minutes);
        maxRuns = std::max(maxRuns, double(days[i].Runs));
    }
    auto* bars = new QBarSeries;
    bars->append(minutes);
    auto* x = new QBarCategoryAxis;
    x->append(dates.isEmpty() ? QStringList{QString()} : dates);
    x->setLabelsAngle(dates.size() > 20 ? -90 : 0);
    auto* yMinutes = new QValueAxis;
    yMinutes->setTitleText(QStringLiteral("分"));
    yMinutes->setRange(0, std::max(1.0, maxMinutes * 1.15));
    yMinutes->applyNiceNumbers();
    yMinutes->setLabelFormat(QStringLiteral("%.1f"));
    auto* yRuns = new QValueAxis;
    yRuns->setTitleText(QStringLiteral("回"));
    yRuns->setRange(0, std::max(2.0, maxRuns * 1.15));
    yRuns->applyNiceNumbers();
    yRuns->setTickType(QValueAxis::TicksDynamic);
    yRuns->setTickAnchor(0);
    yRuns->setTickInterval(std::max(1.0, std::ceil(yRuns->max() / 5)));
    yRuns->setLabelFormat(QStringLiteral("%.0f"));
    days_->addAxis(x, Qt::AlignBottom);
    days_->addAxis(yMinutes, Qt::AlignLeft);
    days_->addAxis(yRuns, Qt::AlignRight);
    days_->addSeries(bars);
    bars->attachAxis(x);
    bars->attachAxis(yMinutes);
    days_->addSeries(runs);
    runs->attachAxis(x);
    runs->attachAxis(yRuns);
    days_->legend()->setAlignment(Qt::AlignBottom);

    older_->setEnabled(page_ + 1 < pages);
    newer_->setEnabled(page_ > 0);
    pageLabel_->setText(days.empty() ? QString()
                                     : QStringLiteral("%1 ～ %2")
                                           .arg(days.front().Date.toString(Qt::ISODate),
                                                days.back().Date.toString(Qt::ISODate)));
}

bool PracticeChartWindow::SavePng(const QString& path) const {
    return charts_->grab().save(path, "PNG");
}

void PracticeChartWindow::SaveWithDialog() {
    QFileDialog dialog(this, QStringLiteral("グラフを PNG で保存"),
                       QStringLiteral("練習グラフ.png"), QStringLiteral("PNG 画像 (*.png)"));
    dialog.setObjectName(QStringLiteral("dlgSaveChart"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (widgets::ExecModal(dialog) != QDialog::Accepted) return;
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty()) return;
    if (!SavePng(path)) {
        widgets::ShowMessage(this, QStringLiteral("%1 に保存できませんでした。").arg(path),
                             {windowTitle(), widgets::MessageIcon::Warning});
    }
}

void ShowPracticeChart(QWidget* mainWindow, const QString& root, corpus::InputMode mode,
                       const Range& range) {
    const ModeStore store = LoadModeStore(root, mode, false);
    PracticeChartWindow window(mode, range, BuildPracticeChart(store, range), mainWindow);
    widgets::ExecModal(window);
}

}  // namespace views
