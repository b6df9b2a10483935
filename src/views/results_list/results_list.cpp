#include "views/results_list/results_list.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "views/results_common/results_common_rows.h"

namespace views {

namespace {

constexpr int kCaptionWidth = 34;  // the dark caption cell of the best and worst boxes

}  // namespace

ResultsListWindow::ResultsListWindow(records::BestRecords best, QWidget* parent)
    : ResultWindow(QStringLiteral("frmRanking"), parent), best_(std::move(best)) {
    BuildControls();
    WatchKeys();
    list_ = BuildResultsList(best_, false);
    Render();
    command1_->setFocus();
}

ResultsListWindow::~ResultsListWindow() = default;

ResultsListWindow::Box ResultsListWindow::AddBoxLine(const QString& name, int x, int y,
                                                     const QColor& colour) {
    // Title, speed and grade fill the box from the caption cell to its right edge.
    const int titleWidth = 265 - kCaptionWidth - 2 - 84 - 2 - 30;
    Box line;
    line.Title =
        AddLabel(this, name + QStringLiteral("Title"), QString(), QRect(x, y, titleWidth, 20));
    line.Speed = AddLabel(this, name + QStringLiteral("Speed"), QString(),
                          QRect(x + titleWidth, y, 84, 20), Qt::AlignRight | Qt::AlignVCenter);
    line.Grade = AddLabel(this, name + QStringLiteral("Grade"), QString(),
                          QRect(x + titleWidth + 86, y, 30, 20), Qt::AlignCenter);
    line.Grade->setFont(FontOf(kListFont, 9));
    for (QLabel* l : {line.Title, line.Speed, line.Grade}) SetTextColour(l, colour);
    return line;
}

void ResultsListWindow::BuildControls() {
    BuildLists();
    BuildBestAndWorst();
    BuildButtons();
    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);
    connect(command2_, &QPushButton::clicked, this, &ResultsListWindow::ToggleConversion);
    ConnectLinkedLists();
}

// The mode-order lists (List4 chapters, List1 sections) and the speed-order ones (List5, List2).
void ResultsListWindow::BuildLists() {
    AddBar(this, QStringLiteral("HeaderLeft"), QRect(20, 24, 291, 22), kNavy,
           {{32, QStringLiteral("モード順")},
            {148, QStringLiteral("s/m")},
            {206, QStringLiteral("ms%")},
            {242, QStringLiteral("date")}});
    list4_ = AddList(this, QStringLiteral("List4"), QRect(20, 46, 291, 64), 9);
    list1_ = AddList(this, QStringLiteral("List1"), QRect(20, 114, 291, 196), 9, kNavy);
    AddBar(this, QStringLiteral("HeaderRight"), QRect(320, 24, 315, 22), kNavy,
           {{352, QStringLiteral("スピード順")},
            {474, QStringLiteral("s/m")},
            {531, QStringLiteral("ms%")},
            {566, QStringLiteral("date")}});
    list5_ = AddList(this, QStringLiteral("List5"), QRect(320, 46, 315, 64), 9);
    list2_ = AddList(this, QStringLiteral("List2"), QRect(320, 114, 315, 196), 9, kNavy);
    // For screen readers: what each list holds, with its columns.
    const QString columns = QStringLiteral("（s/m、ms%、date）");
    list4_->setAccessibleName(QStringLiteral("章、モード順") + columns);
    list1_->setAccessibleName(QStringLiteral("条項、モード順") + columns);
    list5_->setAccessibleName(QStringLiteral("章、スピード順") + columns);
    list2_->setAccessibleName(QStringLiteral("条項、スピード順") + columns);
}

void ResultsListWindow::BuildBestAndWorst() {
    // The best and worst boxes: a dark caption cell, the chapter line above the section line.
    // The caption stands on two lines ("Best" over "Mode"), so that it shows whole in a cell
    // narrow enough to leave the lines their room.
    for (int b = 0; b < 2; ++b) {
        const int x = b == 0 ? 20 : 294;
        auto* frame =
            AddLabel(this, b == 0 ? QStringLiteral("BestBox") : QStringLiteral("WorstBox"),
                     QString(), QRect(x, 319, 267, 40));
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        AddCell(this, b == 0 ? QStringLiteral("BestCaption") : QStringLiteral("WorstCaption"),
                b == 0 ? QStringLiteral("Best\nMode") : QStringLiteral("Worst\nMode"),
                QRect(x, 319, kCaptionWidth, 40), kDarkGrey, Qt::white)
            ->setFont(FontOf(kListFont, 8));
    }
    const int line = kCaptionWidth + 2;
    bestChapter_ = AddBoxLine(QStringLiteral("BestChapter"), 20 + line, 319, Qt::black);
    bestSection_ = AddBoxLine(QStringLiteral("BestSection"), 20 + line, 339, kNavy);
    worstChapter_ = AddBoxLine(QStringLiteral("WorstChapter"), 294 + line, 319, Qt::black);
    worstSection_ = AddBoxLine(QStringLiteral("WorstSection"), 294 + line, 339, kNavy);
}

// OK, and for kana the romaji conversion's label and button.
void ResultsListWindow::BuildButtons() {
    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(570, 334, 65, 25);
    command1_->setDefault(true);
    const bool kana = best_.Mode == corpus::InputMode::Kana;
    label7_ =
        AddLabel(this, QStringLiteral("Label7"), ConversionLabel(false), QRect(570, 318, 50, 14));
    command2_ = new QPushButton(this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setGeometry(620, 318, 14, 14);
    label7_->setVisible(kana);
    command2_->setVisible(kana);
}

// A click on a line selects the same range in the other order's list.
void ResultsListWindow::ConnectLinkedLists() {
    connect(list4_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        LinkClick(list5_, List5RowOfList4Row(list_, list4_->row(item)));
    });
    connect(list5_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        LinkClick(list4_, List4RowOfList5Row(list_, list5_->row(item)));
    });
    connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        LinkClick(list2_, List2RowOfList1Row(list_, list1_->row(item)));
    });
    connect(list2_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        LinkClick(list1_, List1RowOfList2Row(list_, list2_->row(item)));
    });
}

void ResultsListWindow::LinkClick(QListWidget* to, int row) {
    if (row >= 0) to->setCurrentRow(row);
    command1_->setFocus();
}

void ResultsListWindow::Render() {
    setWindowTitle(list_.Caption);
    label7_->setText(list_.ConversionLabel);
    // The filler of a section without record ends in a blank one column beyond a record row:
    // shown without its trailing blanks, it never makes a list wider than its rows.
    const std::pair<QListWidget*, const QStringList*> lists[] = {{list4_, &list_.List4},
                                                                 {list1_, &list_.List1},
                                                                 {list5_, &list_.List5},
                                                                 {list2_, &list_.List2}};
    for (const auto& [widget, rows] : lists) {
        widget->clear();
        for (const QString& row : *rows) {
            qsizetype end = row.size();
            while (end > 0 && row[end - 1] == u' ') --end;
            widget->addItem(row.left(end));
        }
    }
    const std::pair<Box*, const BoxLine*> lines[] = {{&bestChapter_, &list_.BestChapter},
                                                     {&bestSection_, &list_.BestSection},
                                                     {&worstChapter_, &list_.WorstChapter},
                                                     {&worstSection_, &list_.WorstSection}};
    for (const auto& [box, line] : lines) {
        box->Title->setText(line->Title);
        box->Speed->setText(line->Speed);
        box->Grade->setText(line->Grade);
    }
}

void ResultsListWindow::ToggleConversion() {
    if (best_.Mode != corpus::InputMode::Kana) return;
    conversion_ = !conversion_;
    list_ = BuildResultsList(best_, conversion_);
    Render();
    command1_->setFocus();
}

bool ResultsListWindow::HandleKey(QKeyEvent* event) {
    if (event->key() == Qt::Key_R && best_.Mode == corpus::InputMode::Kana) {
        ToggleConversion();
        return true;
    }
    return false;
}

void ShowResultsList(QWidget* mainWindow, corpus::InputMode mode, const QString& programFolder) {
    ResultsListWindow window(records::LoadBestRecords(programFolder, mode), mainWindow);
    ExecAt(window, mainWindow);
}

}  // namespace views
