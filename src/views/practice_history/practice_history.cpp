/*
 * Shows one input mode's practice history in a modal dialog and lets the user move through the
 * days with a scroll bar or the keyboard. The constructor reads the totals and the newest day into
 * files_, builds the fixed-position controls, and fills them through BuildPracticeHistory and
 * Render. Moving the scroll bar calls ShowPosition, which reads one more day file and rebuilds
 * view_. Choosing a chapter only rebuilds view_ from the files already in memory. Render copies
 * the texts of view_ into the widgets and is the only place that writes them.
 */
#include "views/practice_history/practice_history.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <optional>

#include "views/results_common/results_common_rows.h"

namespace views {

namespace {

// The scroll bar's move for a paging key: older days to the right and down, newer to the left
// and up, five days a page, Home the newest day and End the oldest.
std::optional<QAbstractSlider::SliderAction> PagingAction(int key) {
    // Position 1 is the newest day, so the Add actions raise the value towards older days. Home
    // goes to the minimum (1, the newest day) and End to the maximum (DayCount, the oldest day).
    switch (key) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            return QAbstractSlider::SliderSingleStepAdd;
        case Qt::Key_Left:
        case Qt::Key_Up:
            return QAbstractSlider::SliderSingleStepSub;
        case Qt::Key_PageDown:
            return QAbstractSlider::SliderPageStepAdd;
        case Qt::Key_PageUp:
            return QAbstractSlider::SliderPageStepSub;
        case Qt::Key_Home:
            return QAbstractSlider::SliderToMinimum;
        case Qt::Key_End:
            return QAbstractSlider::SliderToMaximum;
        default:
            return std::nullopt;
    }
}

// A caption and its value; a grey value cell for the figures of interruptions.
QLabel* AddFigure(QWidget* parent, const QString& name, const QString& caption, QRect rect,
                  bool grey) {
    // The caption takes the first 62 px of the rect, and the value starts 2 px after it, at x +
    // 64. For QRect(6, 6, 130, 24), the caption spans x 6 to 68 and the value spans x 70 to 136
    // (66 px wide).
    AddLabel(parent, name + QStringLiteral("Caption"), caption,
             QRect(rect.x(), rect.y(), 62, rect.height()));
    const QRect valueRect(rect.x() + 64, rect.y(), rect.width() - 64, rect.height());
    return grey ? AddCell(parent, name, QString(), valueRect, kSilver, Qt::black,
                          Qt::AlignRight | Qt::AlignVCenter)
                : AddLabel(parent, name, QString(), valueRect, Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

// The chapter is clamped into 0..kResultChapters-1 before anything is built, so an out-of-range
// chapter opens on the first or last one.
PracticeHistoryWindow::PracticeHistoryWindow(const QString& root, corpus::InputMode mode,
                                             int chapter, QWidget* parent)
    : ResultWindow(QStringLiteral("frmRireki"), parent),
      root_(root),
      chapter_(std::clamp(chapter, 0, kResultChapters - 1)) {
    // This also sets position_: 1 when there is a dated newest day, else 0, which leaves the
    // scroll bar disabled.
    files_ = OpenPracticeHistory(root_, mode, &position_);
    BuildControls();
    WatchKeys();
    view_ = BuildPracticeHistory(files_, position_, chapter_);
    MarkChosenChapter(buttons_, chapter_);
    hscroll1_->setEnabled(view_.ScrollEnabled);
    // The range and value are set before valueChanged is connected below. Setting them here
    // therefore does not call ShowPosition, which would read the newest day file a second time.
    if (view_.ScrollEnabled) {
        hscroll1_->setRange(1, view_.DayCount);
        hscroll1_->setValue(position_);
    }
    connect(hscroll1_, &QScrollBar::valueChanged, this, &PracticeHistoryWindow::ShowPosition);
    Render();
    command1_->setFocus();
}

PracticeHistoryWindow::~PracticeHistoryWindow() = default;

void PracticeHistoryWindow::BuildControls() {
    BuildChapterRows();
    BuildSectionList();
    BuildDayFigures();
    BuildDayScroller();
    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);
    for (int c = 0; c < kResultChapters; ++c) {
        // c is captured by value, so each button keeps its own chapter index after the loop ends.
        connect(buttons_[c], &QPushButton::clicked, this, [this, c] { ChooseChapter(c); });
    }
}

// Left: a row per chapter (whole-chapter runs, speed, grade, runs of the day) and its button.
void PracticeHistoryWindow::BuildChapterRows() {
    const corpus::InputMode mode = files_.Mode;
    AddBar(this, QStringLiteral("HeaderLeft"), QRect(24, 22, 296, 22), kMaroon,
           {{28, QStringLiteral("通し練習")},
            {104, QStringLiteral("通算回数")},
            {170, QStringLiteral("strokes/m")},
            {262, QStringLiteral("回数")}});
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (int c = 0; c < kResultChapters; ++c) {
        // Rows are 26 px apart starting at y 44. For chapter 2, y is 96 and the text cells sit at
        // 98.
        const int y = 44 + 26 * c;
        AddChapterName(this, mode, c, QRect(24, y + 2, 66, 22));
        ChapterCells& row = rows_[c];
        row.RunsAll = AddLabel(this, QStringLiteral("RunsAll_%1").arg(c), QString(),
                               QRect(92, y + 2, 50, 22), right);
        row.Speed = AddLabel(this, QStringLiteral("Speed_%1").arg(c), QString(),
                             QRect(146, y + 2, 70, 22), right);
        row.Grade = AddCell(this, QStringLiteral("Grade_%1").arg(c), QString(),
                            QRect(220, y + 3, 32, 20), kSilver, Qt::black);
        row.RunsDay = AddLabel(this, QStringLiteral("RunsDay_%1").arg(c), QString(),
                               QRect(254, y + 2, 36, 22), right);
    }
    buttons_ = AddChapterButtons(this, QRect(296, 47, 24, 18));
}

// Right: the sections of the chosen chapter.
void PracticeHistoryWindow::BuildSectionList() {
    // In English mode the three right-hand headings move 6 px to the right; for example, 通算回数
    // starts at 436 instead of 430.
    const int shift = files_.Mode == corpus::InputMode::English ? 6 : 0;
    AddBar(this, QStringLiteral("HeaderRight"), QRect(336, 22, 297, 22), kMaroon,
           {{340, QStringLiteral("条項別練習")},
            {430 + shift, QStringLiteral("通算回数")},
            {494 + shift, QStringLiteral("strokes/m")},
            {584 + shift, QStringLiteral("回数")}});
    list1_ = AddList(this, QStringLiteral("List1"), QRect(336, 44, 297, 147), 9.75);
    list1_->setAccessibleName(QStringLiteral("条項別練習（通算回数、strokes/m、回数）"));
}

void PracticeHistoryWindow::BuildDayFigures() {
    // The shown day, then the totals over all days.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("DayFrame"));
    frame->setGeometry(336, 200, 297, 72);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* rule = new QFrame(frame);
    rule->setGeometry(4, 36, 289, 1);
    rule->setFrameStyle(QFrame::HLine | QFrame::Plain);
    const auto pair = &AddFigure;
    date_ = pair(frame, QStringLiteral("DayDate"), QStringLiteral("練習日"), QRect(6, 6, 130, 24),
                 false);
    practice_ = pair(frame, QStringLiteral("DayPractice"), QStringLiteral("練習時間"),
                     QRect(150, 6, 140, 24), false);
    interruptions_ = pair(frame, QStringLiteral("DayInterruptions"), QStringLiteral("中断回数"),
                          QRect(6, 42, 130, 24), true);
    lost_ = pair(frame, QStringLiteral("DayLost"), QStringLiteral("消失時間"),
                 QRect(150, 42, 140, 24), true);
    totalDays_ = pair(this, QStringLiteral("TotalDays"), QStringLiteral("練習日数"),
                      QRect(342, 278, 130, 24), false);
    totalPractice_ = pair(this, QStringLiteral("TotalPractice"), QStringLiteral("総練習時間"),
                          QRect(486, 278, 147, 24), false);
    totalInterruptions_ = pair(this, QStringLiteral("TotalInterruptions"),
                               QStringLiteral("総中断回数"), QRect(342, 306, 130, 24), true);
    totalLost_ = pair(this, QStringLiteral("TotalLost"), QStringLiteral("総消失時間"),
                      QRect(486, 306, 147, 24), true);
}

// The day's place among the days, the scroll bar that chooses it, and OK.
void PracticeHistoryWindow::BuildDayScroller() {
    positionLabel_ = AddLabel(this, QStringLiteral("DayPosition"), QString(),
                              QRect(342, 340, 40, 16), Qt::AlignRight | Qt::AlignVCenter);
    AddLabel(this, QStringLiteral("DaySlash"), QStringLiteral("/"), QRect(384, 340, 8, 16),
             Qt::AlignCenter);
    dayCount_ = AddLabel(this, QStringLiteral("DayCount"), QString(), QRect(394, 340, 32, 16));
    hscroll1_ = new QScrollBar(Qt::Horizontal, this);
    hscroll1_->setObjectName(QStringLiteral("HScroll1"));
    hscroll1_->setGeometry(429, 340, 132, 16);
    // The range starts as 1..1. The constructor widens it to 1..DayCount only when there are days
    // to page through.
    hscroll1_->setMinimum(1);
    hscroll1_->setMaximum(1);
    hscroll1_->setSingleStep(1);
    // The page step of 5 is what PageUp and PageDown move through PagingAction's page actions.
    hscroll1_->setPageStep(5);
    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(576, 336, 57, 22);
    command1_->setDefault(true);
}

// Every widget text comes from view_, so any change to the shown data has to rebuild view_ before
// this runs.
void PracticeHistoryWindow::Render() {
    setWindowTitle(view_.Caption);
    for (int c = 0; c < kResultChapters; ++c) {
        const HistoryChapterRow& row = view_.Chapters[c];
        rows_[c].RunsAll->setText(row.RunsAll);
        rows_[c].Speed->setText(row.Speed);
        rows_[c].Grade->setText(row.Grade);
        rows_[c].Grade->setFont(FontOf(row.GradeFont, 9));
        rows_[c].RunsDay->setText(row.RunsDay);
    }
    // The list is cleared first; without that, each Render would append another copy of the rows.
    list1_->clear();
    list1_->addItems(view_.List1);
    date_->setText(view_.Date);
    practice_->setText(view_.Practice);
    interruptions_->setText(view_.Interruptions);
    lost_->setText(view_.Lost);
    totalDays_->setText(view_.TotalDays);
    totalPractice_->setText(view_.TotalPractice);
    totalInterruptions_->setText(view_.TotalInterruptions);
    totalLost_->setText(view_.TotalLost);
    positionLabel_->setText(view_.PositionText);
    dayCount_->setText(view_.DayCountText);
}

// Out-of-range positions, and any position while paging is disabled, are ignored, and files_ stays
// unchanged.
void PracticeHistoryWindow::ShowPosition(int position) {
    if (!view_.ScrollEnabled || position < 1 || position > view_.DayCount) return;
    position_ = position;
    // Only the day file is re-read; the totals read on opening are kept.
    ReadDayAtPosition(files_, root_, position_);
    view_ = BuildPracticeHistory(files_, position_, chapter_);
    Render();
}

void PracticeHistoryWindow::ChooseChapter(int chapter) {
    if (chapter < 0 || chapter >= kResultChapters) return;
    chapter_ = chapter;
    MarkChosenChapter(buttons_, chapter_);
    // No file is read here: the view is rebuilt from the files_ already in memory, with the new
    // chapter's sections.
    view_ = BuildPracticeHistory(files_, position_, chapter_);
    Render();
    command1_->setFocus();
}

bool PracticeHistoryWindow::HandleKey(QKeyEvent* event) {
    // Returning false passes Alt combinations on, so the buttons' mnemonics still work.
    if (event->modifiers() & Qt::AltModifier) return false;  // the buttons' mnemonics
    const bool inList = focusWidget() == list1_;
    const bool sideways = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    // In the section list only Left and Right page the days. Up, Down, PageUp, PageDown, Home and
    // End fall through to the chapter letter check instead.
    if (const auto action = PagingAction(event->key()); action && (sideways || !inList)) {
        // The days page from the keyboard as the scroll bar pages them; in the section list
        // only Left and Right do, its other keys move in the list.
        if (hscroll1_->isEnabled()) hscroll1_->triggerAction(*action);
        // The paging key is consumed even when the scroll bar is disabled. When it is enabled,
        // triggerAction changes the value, and valueChanged then reaches ShowPosition.
        return true;
    }
    const int chapter = ChapterOfLetterKey(event->key());
    if (chapter < 0) return false;
    ChooseChapter(chapter);
    return true;
}

void ShowPracticeHistory(QWidget* mainWindow, corpus::InputMode mode, int chapter,
                         const QString& programFolder) {
    // The window lives on the stack, so it is destroyed when this function returns.
    PracticeHistoryWindow window(programFolder, mode, chapter, mainWindow);
    ExecAt(window, mainWindow);
}

}  // namespace views
