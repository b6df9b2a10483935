/*
 * Shows one mode's overall results in a modal window whose widgets only display an OverallResults
 * model. The constructor builds every control, computes the model with BuildOverallResults and
 * copies it into the widgets with Render. Each later change rebuilds the whole model from best_
 * and renders it again: a chapter button, a chapter letter key, or Command3 or R in kana mode. The
 * widget pointers must exist before the first Render, which writes through them without checks.
 */
#include "views/overall_results/overall_results.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "views/results_common/results_common_rows.h"

namespace views {

OverallResultsWindow::OverallResultsWindow(records::BestRecords best, int chapter, QWidget* parent)
    : ResultWindow(QStringLiteral("frmSougou"), parent),
      best_(std::move(best)),
      chapter_(std::clamp(chapter, 0, kResultChapters - 1)) {
    // Controls come first because Render dereferences every label pointer. Conversion starts off,
    // so the first model is built with false.
    BuildControls();
    WatchKeys();
    view_ = BuildOverallResults(best_, chapter_, false);
    MarkChosenChapter(buttons_, chapter_);
    Render();
    // OK is the default button and has focus, so Enter closes the window straight away.
    command1_->setFocus();
}

OverallResultsWindow::~OverallResultsWindow() = default;

void OverallResultsWindow::BuildControls() {
    BuildChapterRows();
    BuildSectionList();
    BuildOverallBox();
    BuildButtons();
    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);
    connect(command3_, &QPushButton::clicked, this, &OverallResultsWindow::ToggleConversion);
    for (int c = 0; c < kResultChapters; ++c) {
        // Each lambda captures its own chapter index by value, so button c always chooses chapter
        // c.
        connect(buttons_[c], &QPushButton::clicked, this, [this, c] { ChooseChapter(c); });
    }
    // A click in the list would otherwise leave focus in the list; it is handed back to OK.
    connect(list1_, &QListWidget::itemClicked, this, [this] { command1_->setFocus(); });
}

// Left: a row per chapter (speed, grade, miss rate, date) and its button.
void OverallResultsWindow::BuildChapterRows() {
    const corpus::InputMode mode = best_.Mode;
    AddBar(this, QStringLiteral("HeaderLeft"), QRect(24, 24, 296, 22), kNavy,
           {{28, QStringLiteral("通し練習")},
            {100, QStringLiteral("strokes/m")},
            {162, QStringLiteral("level")},
            {200, QStringLiteral("miss")},
            {250, QStringLiteral("date")}});
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (int c = 0; c < kResultChapters; ++c) {
        // Rows are 26 pixels apart from y = 46, so chapter 3 sits at y = 124 and its text cells 2
        // pixels lower.
        const int y = 46 + 26 * c;
        AddChapterName(this, mode, c, QRect(24, y + 2, 66, 22));
        ChapterCells& row = rows_[c];
        row.Speed = AddLabel(this, QStringLiteral("Speed_%1").arg(c), QString(),
                             QRect(92, y + 2, 62, 22), right);
        row.Grade = AddCell(this, QStringLiteral("Grade_%1").arg(c), QString(),
                            QRect(158, y + 3, 32, 20), kSilver, Qt::black);
        row.MissRate = AddLabel(this, QStringLiteral("MissRate_%1").arg(c), QString(),
                                QRect(192, y + 2, 44, 22), right);
        row.Date =
            AddLabel(this, QStringLiteral("Date_%1").arg(c), QString(), QRect(240, y + 2, 54, 22));
    }
    buttons_ = AddChapterButtons(this, QRect(296, 49, 24, 18));
}

// Right: the sections of the chosen chapter.
void OverallResultsWindow::BuildSectionList() {
    // In English mode the column captions of the right header move 4 pixels to the right.
    const int shift = best_.Mode == corpus::InputMode::English ? 4 : 0;
    AddBar(this, QStringLiteral("HeaderRight"), QRect(336, 24, 297, 22), kNavy,
           {{340, QStringLiteral("条項別練習")},
            {446 + shift, QStringLiteral("s/m")},
            {496 + shift, QStringLiteral("lvl")},
            {530 + shift, QStringLiteral("ms")},
            {568 + shift, QStringLiteral("date")}});
    list1_ = AddList(this, QStringLiteral("List1"), QRect(336, 46, 297, 186), 9.75);
    list1_->setAccessibleName(QStringLiteral("条項別練習（s/m、lvl、ms、date）"));
}

// The overall figures (points, speed, grade, latest date) and the class names beside them.
void OverallResultsWindow::BuildOverallBox() {
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    boxTitle_ = AddBar(this, QStringLiteral("OverallBar"), QRect(336, 249, 216, 22), kNavy, {});
    boxTitle_->setContentsMargins(4, 0, 0, 0);
    boxTitle_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The provisional note is a child of the title bar, so its x of 140 is inside the bar, not the
    // window.
    provisional_ =
        AddLabel(boxTitle_, QStringLiteral("Provisional"), QString(), QRect(140, 0, 76, 22));
    SetTextColour(provisional_, Qt::white);
    const QString captions[] = {QStringLiteral("総合ポイント"), QStringLiteral("総合スピード"),
                                QStringLiteral("総合レベル")};
    for (int i = 0; i < 3; ++i) {
        AddCell(this, QStringLiteral("OverallCaption_%1").arg(i), captions[i],
                QRect(336, 275 + 27 * i, 84, 24), kDarkGrey, Qt::white);
    }
    const QFont value = FontOf(kListFont, 12, true);
    points_ = AddLabel(this, QStringLiteral("Points"), QString(), QRect(424, 275, 128, 24), right);
    speed_ =
        AddLabel(this, QStringLiteral("OverallSpeed"), QString(), QRect(424, 302, 128, 24), right);
    date_ = AddLabel(this, QStringLiteral("LatestDate"), QString(), QRect(424, 329, 76, 24));
    grade_ = AddLabel(this, QStringLiteral("OverallGrade"), QString(), QRect(500, 329, 52, 24),
                      Qt::AlignCenter);
    for (QLabel* l : {points_, speed_, grade_}) l->setFont(value);
    date_->setFont(FontOf(kListFont, 9, true));
    const bool kana = best_.Mode == corpus::InputMode::Kana;
    for (int i = 0; i < 4; ++i) {
        // The class names are stacked 20 pixels apart, and 16 apart in kana mode. For example,
        // class 3 lands at y = 310 normally and at y = 298 in kana.
        classes_[i] = AddLabel(this, QStringLiteral("Class_%1").arg(i), kClassNames[i],
                               QRect(560, 250 + 20 * i - (kana ? 4 * i : 0), 80, 18));
    }
}

// OK, and for kana the romaji conversion's label and button.
void OverallResultsWindow::BuildButtons() {
    const bool kana = best_.Mode == corpus::InputMode::Kana;
    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(568, 334, 65, 25);
    command1_->setDefault(true);
    label7_ =
        AddLabel(this, QStringLiteral("Label7"), ConversionLabel(false), QRect(568, 316, 50, 14));
    command3_ = new QPushButton(this);
    command3_->setObjectName(QStringLiteral("Command3"));
    command3_->setGeometry(620, 316, 13, 13);
    // The conversion label and button exist in every mode but are shown only in kana.
    // ToggleConversion and the R key also do nothing outside kana.
    label7_->setVisible(kana);
    command3_->setVisible(kana);
}

void OverallResultsWindow::Render() {
    setWindowTitle(view_.Caption);
    label7_->setText(view_.ConversionLabel);
    for (int c = 0; c < kResultChapters; ++c) {
        const OverallChapterRow& row = view_.Chapters[c];
        rows_[c].Speed->setText(row.Speed);
        rows_[c].Grade->setText(row.Grade);
        // The grade cell takes the font named by the row, at size 9, so codes of different grades
        // can use different faces.
        rows_[c].Grade->setFont(FontOf(row.GradeFont, 9));
        rows_[c].MissRate->setText(row.MissRate);
        rows_[c].MissRate->setToolTip(row.MissTip);
        rows_[c].Date->setText(row.Date);
    }
    // The list is cleared before refilling, so it always holds exactly the model's heading and
    // section rows.
    list1_->clear();
    list1_->addItems(view_.List1);

    const OverallBox& box = view_.Box;
    boxTitle_->setText(box.Title);
    provisional_->setText(box.Provisional);
    points_->setText(box.Points);
    speed_->setText(box.Speed);
    grade_->setText(box.Grade);
    date_->setText(box.Date);
    for (QLabel* l : {points_, speed_, grade_, date_}) {
        // Incomplete totals, meaning some chapter has no record, draw all four values grey.
        SetTextColour(l, box.Grey ? kGrey : QColor(Qt::black));
    }
    // Only the class whose index equals LitClass is enabled. With LitClass at -1, as for
    // incomplete or empty totals, every class name is disabled.
    for (int i = 0; i < 4; ++i) classes_[i]->setEnabled(i == box.LitClass);
}

void OverallResultsWindow::ChooseChapter(int chapter) {
    // Unlike the constructor, this ignores an out-of-range chapter instead of clamping it.
    if (chapter < 0 || chapter >= kResultChapters) return;
    chapter_ = chapter;
    MarkChosenChapter(buttons_, chapter_);
    // The current conversion state carries over when another chapter is chosen.
    view_ = BuildOverallResults(best_, chapter_, conversion_);
    Render();
    command1_->setFocus();
}

void OverallResultsWindow::ToggleConversion() {
    if (best_.Mode != corpus::InputMode::Kana) return;
    conversion_ = !conversion_;
    view_ = BuildOverallResults(best_, chapter_, conversion_);
    Render();
    command1_->setFocus();
}

bool OverallResultsWindow::HandleKey(QKeyEvent* event) {
    // Keys held with Alt are passed on, so the buttons' mnemonics still work.
    if (event->modifiers() & Qt::AltModifier) return false;  // the buttons' mnemonics
    // A negative result means the key names no chapter, and the key is then checked for R.
    const int chapter = ChapterOfLetterKey(event->key());
    if (chapter >= 0) {
        ChooseChapter(chapter);
        return true;
    }
    if (event->key() == Qt::Key_R && best_.Mode == corpus::InputMode::Kana) {
        ToggleConversion();
        return true;
    }
    return false;
}

void ShowOverallResults(QWidget* mainWindow, corpus::InputMode mode, int chapter,
                        const QString& programFolder) {
    // The records are loaded afresh on every call. The window lives on the stack and is destroyed
    // when ExecAt returns.
    OverallResultsWindow window(records::LoadBestRecords(programFolder, mode), chapter, mainWindow);
    ExecAt(window, mainWindow);
}

}  // namespace views
