/*
 * Base frame and widget builders for the result windows. ResultWindow is a dialog of 656 x 381
 * pixels set up through MakeFixedDialog. A subclass builds its controls and then calls WatchKeys,
 * so that key presses on its children pass through eventFilter. FilterKey swallows Alt and offers
 * every other key to the subclass's HandleKey; only keys it declines reach the control or
 * QDialog's own handling. The free functions create labels, bars, lists and the twelve chapter
 * buttons, with object names derived from their arguments.
 */
#include "views/results_common/result_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "views/results_common/results_common_rows.h"
#include "widgets/modal.h"

namespace views {

ResultWindow::ResultWindow(const QString& objectName, QWidget* parent) : QDialog(parent) {
    widgets::MakeFixedDialog(this, objectName, QString(), QSize(656, 381));
    setFont(FontOf(kTextFont, 9));
}

void ResultWindow::WatchKeys() {
    // Only children that exist at the moment of the call get the filter. A control created
    // afterwards receives its keys unfiltered, so this must run after the window is fully built.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

bool ResultWindow::FilterKey(QKeyEvent* event) {
    // Returning true for Alt stops the press for every watched control and for the dialog itself.
    if (event->key() == Qt::Key_Alt) return true;
    return HandleKey(event);
}

bool ResultWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && FilterKey(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ResultWindow::keyPressEvent(QKeyEvent* event) {
    // Keys pressed while the dialog itself has focus take the same path. Declined keys fall
    // through to QDialog, which handles Escape and Enter.
    if (!FilterKey(event)) QDialog::keyPressEvent(event);
}

void ExecAt(QDialog& window, QWidget* mainWindow) {
    widgets::PlaceOver(&window, mainWindow);
    widgets::ExecModal(window);
}

QLabel* AddCell(QWidget* parent, const QString& name, const QString& text, QRect rect,
                const QColor& background, const QColor& textColour, Qt::Alignment align) {
    QLabel* cell = AddLabel(parent, name, text, rect, align);
    widgets::SetBackground(cell, background);
    SetTextColour(cell, textColour);
    return cell;
}

QLabel* AddBar(QWidget* parent, const QString& name, QRect rect, const QColor& background,
               const QList<std::pair<int, QString>>& texts) {
    // The bar is an empty cell. Each text becomes a child label that spans from its own x to the
    // next text's x, or to the bar's right edge, in bar coordinates. For a rect at x 10 with width
    // 300 and texts at 20 and 120, the labels start at 10 (width 100) and at 110 (width 190). Any
    // width below 10 is raised to 10.
    QLabel* bar = AddCell(parent, name, QString(), rect, background, Qt::white);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const int x = texts[i].first - rect.x();
        const int right = i + 1 < texts.size() ? texts[i + 1].first - rect.x() : rect.width();
        QLabel* text = AddLabel(bar, QStringLiteral("%1_%2").arg(name).arg(i), texts[i].second,
                                QRect(x, 0, std::max(right - x, 10), rect.height()));
        SetTextColour(text, Qt::white);
    }
    return bar;
}

QListWidget* AddList(QWidget* parent, const QString& name, QRect rect, double points,
                     const QColor& textColour) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setGeometry(rect);
    list->setFont(FontOf(kListFont, points));
    list->setUniformItemSizes(true);
    SetTextColour(list, textColour);
    return list;
}

QLabel* AddChapterName(QWidget* parent, corpus::InputMode mode, int chapter, QRect rect) {
    QLabel* cell = AddCell(
        parent, QStringLiteral("ChapterName_%1").arg(chapter), ChapterCellName(mode, chapter), rect,
        kDarkGrey, Qt::white,
        ChapterCellCentred(mode, chapter) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    cell->setFont(FontOf(ChapterCellFont(mode), 9));
    return cell;
}

std::array<QPushButton*, 12> AddChapterButtons(QWidget* parent, QRect first) {
    std::array<QPushButton*, 12> buttons{};
    for (int c = 0; c < 12; ++c) {
        // The mnemonics run from &A to &L (A plus the row index), and each button sits 26 pixels
        // below the one before.
        auto* button = new QPushButton(QStringLiteral("(&%1)").arg(QChar(u'A' + c)), parent);
        button->setObjectName(QStringLiteral("ChapterButton_%1").arg(c));
        button->setGeometry(first.translated(0, 26 * c));
        button->setFont(FontOf(kTextFont, 7));
        buttons[static_cast<size_t>(c)] = button;
    }
    return buttons;
}

void MarkChosenChapter(const std::array<QPushButton*, 12>& buttons, int chapter) {
    // The chosen chapter's button is disabled, so it cannot be pressed again. A chapter outside
    // 0..11 leaves all twelve buttons enabled.
    for (int c = 0; c < 12; ++c) buttons[static_cast<size_t>(c)]->setEnabled(c != chapter);
}

}  // namespace views
