/*
 * Shows one stored run in a modal dialog: a grid of up to 300 keystroke cells between two pairs of
 * bars, the summary lines, a list of keystrokes with their times, the speed figures and a replay
 * driven by a 20 ms timer. The window owns a RecordDetail model and holds no typing state of its
 * own. Each action (a button, a plain key, a summary line chosen, a timer tick) first calls the
 * model and then Render, which copies the model's labels, button caption, caret cell and replaying
 * flag onto the widgets and starts or stops the timer. The constructor must build the controls
 * before LayOutGrid and the first render, because both use the widgets those steps create.
 */
#include "views/record_detail/record_detail.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "platform/clock.h"
#include "settings/settings_file.h"
#include "settings/text_size.h"
#include "widgets/cell_grid.h"
#include "widgets/colours.h"
#include "widgets/controls.h"
#include "widgets/focus_frame.h"
#include "widgets/fonts.h"
#include "widgets/modal.h"
#include "widgets/twips.h"
#include "widgets/scheme_colours.h"

namespace views {

using widgets::Px;

namespace {

// Cell colours map to entries of the active scheme; Black, and any value the switch does not name,
// falls through to the scheme's text colour.
QColor ColourOf(CellColour colour, const settings::ColourScheme& scheme) {
    switch (colour) {
        case CellColour::Red:
            return widgets::ToColor(scheme.Miss);
        case CellColour::Blue:
            return widgets::ToColor(scheme.Corrected);
        case CellColour::LightGrey:
            return widgets::ToColor(scheme.Typed);
        case CellColour::Black:
            break;
    }
    return widgets::ToColor(scheme.Text);
}

// A one-pixel-high grey divider owned by `parent`.
QFrame* MakeBar(QWidget* parent, const QString& name, QRect rect) {
    auto* bar = new QFrame(parent);
    bar->setObjectName(name);
    bar->setGeometry(rect);
    widgets::SetBackground(bar, widgets::kGrey);
    return bar;
}

}  // namespace

// The model is made in the initializer list so that every later step can query it; a null clock
// falls back to the program clock.
RecordDetailWindow::RecordDetailWindow(const engine::RunRange& range, DetailSource source,
                                       records::RunFile run, QWidget* parent,
                                       platform::Clock* clock)
    : QDialog(parent),
      model_(std::make_unique<RecordDetail>(range, source, std::move(run))),
      clock_(clock ? clock : &platform::ProgramClock()) {
    // The size is given in twips and converted by Px.
    widgets::MakeFixedDialog(this, QStringLiteral("FormD"), QString(), QSize(Px(kWidthTwips), Px(kHeightTwips)));
    BuildControls();
    LayOutGrid();
    setWindowTitle(model_->Caption());
    list1_->addItems(model_->SummaryLines());
    ShowKeystrokes();
    command1_->setFocus();
    // RenderCells(true) pushes every cell to the grid, because shown_ starts default-constructed
    // and a diff would skip any cell that happens to equal it; the Render that follows then
    // repaints only changed cells.
    RenderCells(true);
    Render();
}

RecordDetailWindow::~RecordDetailWindow() = default;

void RecordDetailWindow::BuildControls() {
    setFont(widgets::FontOf(platform::kPGothicFont, 9));
    BuildGrid();
    BuildLists();
    BuildFigures();
    BuildButtons();
    ConnectControls();
}

void RecordDetailWindow::BuildGrid() {
    // The keystroke grid Label1(0..299), painted by one widget between the bars.
    cells_ =
        new widgets::CellGrid(this, QStringLiteral("Label1"), kGridCells,
                              widgets::CellGrid::Style::Text, widgets::CellGrid::Origin::Parent);
    cells_->setObjectName(QStringLiteral("Label1"));
    // The height runs from 360 to 2010 twips, so the grid fills the space from the upper pair of
    // bars down to the lower pair.
    cells_->setGeometry(0, Px(360), Px(9900), Px(2010) - Px(360));

    // Two pairs of thin bars above and below the grid.
    MakeBar(this, QStringLiteral("Shape1_0"), QRect(Px(240), Px(330), Px(9420), 1));
    MakeBar(this, QStringLiteral("Shape1_1"), QRect(Px(240), Px(345), Px(9420), 1));
    MakeBar(this, QStringLiteral("Shape2_0"), QRect(Px(240), Px(2010), Px(9420), 1));
    MakeBar(this, QStringLiteral("Shape2_1"), QRect(Px(240), Px(2025), Px(9420), 1));
}

// List1 the summary lines, List2 the keystrokes with their times.
void RecordDetailWindow::BuildLists() {
    const QFont listFont = widgets::FontOf(platform::kGothicFont, 9);
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setFont(listFont);
    list1_->setGeometry(Px(120), Px(2130), Px(5700), Px(2250));
    // Mouse presses land on the viewport, not on the list itself, so this filter is what sets
    // mousePressOnList1_.
    list1_->viewport()->installEventFilter(this);
    list2_ = new QListWidget(this);
    list2_->setObjectName(QStringLiteral("List2"));
    list2_->setFont(listFont);
    list2_->setGeometry(Px(6000), Px(2130), Px(3600), Px(4500));
    // Every keystroke line uses the same font, so uniform sizes let the list skip measuring each
    // row.
    list2_->setUniformItemSizes(true);
    cells_->setAccessibleName(QStringLiteral("打鍵の記録"));
    list1_->setAccessibleName(QStringLiteral("記録の概要"));
    list2_->setAccessibleName(QStringLiteral("打鍵（キーと時刻）"));
}

// Frame4 with the speeds and misses, the moving speed CS and the big speed.
void RecordDetailWindow::BuildFigures() {
    auto* frame4 = new QGroupBox(this);
    frame4->setObjectName(QStringLiteral("Frame4"));
    frame4->setGeometry(Px(120), Px(4500), Px(3300), Px(1650));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    widgets::AddLabel(frame4, QStringLiteral("Label23_1"), QStringLiteral("TS"),
                      QRect(10, 18, 30, 20));
    widgets::AddLabel(frame4, QStringLiteral("Label23_2"), QStringLiteral("WS"),
                      QRect(115, 18, 30, 20));
    widgets::AddLabel(frame4, QStringLiteral("Label23_0"), QStringLiteral("Case NoMiss"),
                      QRect(10, 46, 90, 20));
    widgets::AddLabel(frame4, QStringLiteral("Label23_3"), QStringLiteral("Miss"),
                      QRect(10, 74, 90, 20));
    // The order matters: Render writes index 0 to 4 as Top, Worst, NoMissSpeed, MissLoss and
    // NoMissGrade.
    figures_ = {
        widgets::AddLabel(frame4, QStringLiteral("Label22_0"), QString(), QRect(40, 18, 60, 20),
                          right),
        widgets::AddLabel(frame4, QStringLiteral("Label22_1"), QString(), QRect(145, 18, 60, 20),
                          right),
        widgets::AddLabel(frame4, QStringLiteral("Label22_2"), QString(), QRect(100, 46, 60, 20),
                          right),
        widgets::AddLabel(frame4, QStringLiteral("Label22_3"), QString(), QRect(100, 74, 60, 20),
                          right),
        widgets::AddLabel(frame4, QStringLiteral("Label22_4"), QString(), QRect(170, 46, 40, 20)),
    };

    widgets::AddLabel(this, QStringLiteral("Label23_4"), QStringLiteral("CS"),
                      QRect(Px(3600), Px(4560), 24, 20));
    movingSpeed_ = widgets::AddLabel(this, QStringLiteral("Label2_1"), QString(),
                                     QRect(Px(3600) + 26, Px(4560), 80, 20), right);
    speed_ = widgets::AddLabel(this, QStringLiteral("Label2_0"), QString(),
                               QRect(Px(3600), Px(4950), 150, 40), right);
    speed_->setFont(widgets::FontOf(platform::kPGothicFont, 20, true));
}

// Replay, Close and the replay's clock Timer1.
void RecordDetailWindow::BuildButtons() {
    command2_ = new QPushButton(QStringLiteral("Replay(&R)"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    // The two buttons stand between Frame4 and List2, clear of both.
    command2_->setGeometry(Px(3600) - 4, Px(5850), 76, 26);
    command1_ = new QPushButton(QStringLiteral("Close(&C)"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(Px(3600) + 76, Px(5850), 76, 26);
    // Enter presses Close unless another button has the focus.
    command1_->setDefault(true);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // Each timeout lets the model show at most one record that is due, so this interval bounds how
    // late a replayed key appears.
    timer1_->setInterval(20);
    timer1_->setTimerType(Qt::PreciseTimer);
}

void RecordDetailWindow::ConnectControls() {
    // The window sees keys before its controls.
    for (QWidget* w : {static_cast<QWidget*>(list1_), static_cast<QWidget*>(list2_),
                       static_cast<QWidget*>(command1_), static_cast<QWidget*>(command2_)}) {
        // With a filter on each focusable control, plain C, R and Esc reach HandleKey whichever
        // control holds the focus.
        w->installEventFilter(this);
    }

    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);
    connect(command2_, &QPushButton::clicked, this, &RecordDetailWindow::ToggleReplay);
    connect(timer1_, &QTimer::timeout, this, &RecordDetailWindow::TickReplay);
    // Keys that move the selection switch the view like a click; the current line the list
    // takes with the focus alone (unselected) does not.
    connect(list1_, &QListWidget::currentRowChanged, this, [this](int row) {
        const QListWidgetItem* item = list1_->item(row);
        if (!mousePressOnList1_ && item && item->isSelected()) SelectSummaryLine(row);
    });
    // A click on the row that is already selected fires too, and reloads that view, which also
    // stops a running replay.
    connect(list1_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { SelectSummaryLine(list1_->row(item)); });
}

// English uses 50 cells per row over 300 cells, other modes 38 per row over 228, so both make six
// rows. For example English cell 51 lies at x = 420 + 1·180 = 600 and y = 390 + 1·270 = 660 twips.
// Cells past UsedCells are parked at −2000 twips, outside the widget.
void RecordDetailWindow::LayOutGrid() {
    // English is recognised only by its 50 cells per row.
    const bool english = model_->CellsPerRow() == 50;
    const QFont font =
        english ? widgets::FixedSysFont() : widgets::FontOf(platform::kPGothicFont, 11);
    const int perRow = model_->CellsPerRow();
    const int pitch = english ? 180 : 240;
    const int width = english ? 180 : 255;
    const int left = english ? 420 : 360;
    cells_->setFont(font);
    for (int i = 0; i < kGridCells; ++i) {
        if (i < model_->UsedCells()) {
            const int x = left + (i % perRow) * pitch;
            const int y = 390 + (i / perRow) * 270;
            cells_->SetCellGeometry(i, QRect(Px(x), Px(y), Px(width), Px(255)));
        } else {
            cells_->SetCellGeometry(i, QRect(-Px(2000), -Px(2000), Px(width), Px(255)));
        }
    }
}

void RecordDetailWindow::Render() {
    RenderCells(false);
    const DetailLabels& labels = model_->Labels();
    speed_->setText(labels.Speed);
    movingSpeed_->setText(labels.MovingSpeed);
    figures_[0]->setText(labels.Top);
    figures_[1]->setText(labels.Worst);
    figures_[2]->setText(labels.NoMissSpeed);
    figures_[3]->setText(labels.MissLoss);
    figures_[4]->setText(labels.NoMissGrade);
    command2_->setText(model_->ReplayCaption());
    cells_->SetCaretCell(model_->ReplayCell());
    // The timer is started only when it is idle, so each tick does not restart its phase. It stops
    // as soon as the model stops replaying, including when ReplayTick ends the replay by itself.
    if (model_->Replaying() && !timer1_->isActive()) timer1_->start();
    if (!model_->Replaying()) timer1_->stop();
}

void RecordDetailWindow::RenderCells(bool all) {
    const auto& cells = model_->Cells();
    for (int i = 0; i < kGridCells; ++i) {
        // Cells equal to what the grid already shows are skipped, so a replay tick repaints only
        // the cells it changed.
        if (!all && cells[i] == shown_[i]) continue;
        cells_->SetText(i, cells[i].Text);
        cells_->SetColour(i, ColourOf(cells[i].Colour, *scheme_));
        shown_[i] = cells[i];
    }
}

void RecordDetailWindow::ShowKeystrokes() {
    list2_->clear();
    list2_->addItems(model_->View().Keystrokes);
}

void RecordDetailWindow::TickReplay() {
    model_->ReplayTick(clock_->NowMs());
    Render();
}

void RecordDetailWindow::ToggleReplay() {
    model_->ToggleReplay(clock_->NowMs());
    Render();
}

// The model returns false for lines that do not map to a view, such as the blank second line, and
// then nothing is redrawn.
void RecordDetailWindow::SelectSummaryLine(int line) {
    if (!model_->SelectSummaryLine(line)) return;
    ShowKeystrokes();
    Render();
}

bool RecordDetailWindow::HandleKey(QKeyEvent* event) {
    // Keys held with Alt or Ctrl are left to the default handling, so the buttons' Alt mnemonics
    // still work.
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
    switch (event->key()) {
        // Plain C and Esc close the window and plain R toggles the replay, matching the button
        // captions.
        case Qt::Key_C:
        case Qt::Key_Escape:
            accept();
            return true;
        case Qt::Key_R:
            ToggleReplay();
            return true;
        default:
            return false;
    }
}

bool RecordDetailWindow::eventFilter(QObject* watched, QEvent* event) {
    // Keys are handled before the filtered control sees them, so a plain letter acts as a command
    // rather than moving the list's selection by keyboard search.
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    if (watched == list1_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) mousePressOnList1_ = true;
        if (event->type() == QEvent::MouseButtonRelease) mousePressOnList1_ = false;
    }
    return QDialog::eventFilter(watched, event);
}

void RecordDetailWindow::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(event)) QDialog::keyPressEvent(event);
}

// The timer stops before the model closes, so no tick arrives after the replay has been dropped.
void RecordDetailWindow::done(int result) {
    timer1_->stop();
    model_->Close();
    QDialog::done(result);
}

// The underline colour and text scaling are applied on every call; the palette, focus frame and
// full cell repaint run only when the scheme really changes. The full repaint is needed because
// RenderCells' diff compares model cells only, which stay the same when the scheme changes.
void RecordDetailWindow::SetDisplay(const settings::DisplayOptions& display) {
    const settings::ColourScheme* scheme = &settings::SchemeOf(display.Scheme);
    // An invalid QColor is passed when misses are not to be underlined.
    cells_->SetUnderlineColour(display.UnderlineMisses ? widgets::ToColor(scheme->Miss) : QColor());
    scaler_.Apply(this, display.TextSize);
    if (scheme == scheme_) return;
    scheme_ = scheme;
    widgets::ApplySchemePalette(this, *scheme_);
    widgets::FocusFrame::Set(
        this, scheme_->KeepsDesktopPalette ? QColor() : widgets::ToColor(scheme_->Focus));
    RenderCells(true);
}

void ShowRecordDetail(QWidget* mainWindow, const engine::RunRange& range, DetailSource source,
                      const QString& programFolder, platform::Clock* clock,
                      const settings::DisplayOptions& display) {
    // The wait cursor covers reading the file and building the window, and is restored before the
    // modal loop so the dialog runs with the normal pointer.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RecordDetailWindow window(range, source, ReadDetailRun(programFolder, range, source),
                              mainWindow, clock);
    window.SetDisplay(display);
    widgets::PlaceOver(&window, mainWindow);
    // Grown with the text, it may reach past the screen from the main window's corner.
    const QScreen* screen = mainWindow != nullptr ? mainWindow->screen() : nullptr;
    // At the normal text size the window keeps the main window's corner; at larger sizes it is
    // moved back inside the screen's available area.
    if (display.TextSize != settings::kNormalTextSize && screen != nullptr) {
        window.move(settings::KeepOnScreen(window.frameGeometry(), screen->availableGeometry()));
    }
    QApplication::restoreOverrideCursor();
    widgets::ExecModal(window);
}

}  // namespace views
