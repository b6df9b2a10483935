#pragma once

// What the three result windows (frmRanking, frmSougou, frmRireki) share on screen: the modal
// frame of 656 x 381 pixels that sees every key before its controls and consumes Alt, and small
// builders for their coloured bars, cells, lists and chapter buttons.

#include <QColor>
#include <QDialog>
#include <QList>
#include <QRect>
#include <array>
#include <utility>

#include "corpus/corpus.h"
#include "widgets/colours.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace views {

class ResultWindow : public QDialog {
    Q_OBJECT

 protected:
    ResultWindow(const QString& objectName, QWidget* parent);
    // Lets the window see the keys of every control built so far.
    void WatchKeys();
    // A key the window handles itself (Alt is consumed before it gets here).
    virtual bool HandleKey(QKeyEvent* event) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

 private:
    bool FilterKey(QKeyEvent* event);
};

// Places `window` with its top-left corner at `mainWindow`'s and shows it modally.
void ExecAt(QDialog& window, QWidget* mainWindow);

using widgets::AddLabel;
using widgets::FontOf;
using widgets::kDarkGrey;
using widgets::kGrey;
using widgets::kMaroon;
using widgets::kNavy;
using widgets::kSilver;
using widgets::SetTextColour;

// A label on a filled background.
QLabel* AddCell(QWidget* parent, const QString& name, const QString& text, QRect rect,
                const QColor& background, const QColor& textColour,
                Qt::Alignment align = Qt::AlignCenter);
// A coloured header bar with white texts at the given x positions (window coordinates).
QLabel* AddBar(QWidget* parent, const QString& name, QRect rect, const QColor& background,
               const QList<std::pair<int, QString>>& texts);
// A list in the fixed-pitch font.
QListWidget* AddList(QWidget* parent, const QString& name, QRect rect, double points,
                     const QColor& textColour = Qt::black);

// The dark name cell of chapter `chapter`.
QLabel* AddChapterName(QWidget* parent, corpus::InputMode mode, int chapter, QRect rect);
// The small buttons "(&A)" … "(&L)", one per chapter row, 26 pixels apart from `first`.
std::array<QPushButton*, 12> AddChapterButtons(QWidget* parent, QRect first);
// Enables every chapter button but the chosen one.
void MarkChosenChapter(const std::array<QPushButton*, 12>& buttons, int chapter);

}  // namespace views
