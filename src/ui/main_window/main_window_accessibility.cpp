// What the main window tells assistive technology: the names of its painted lines and of its
// figures ("SPM 123.4"), the caret in the practice line, and the moments worth announcing.

#include <QLabel>
#include <QListWidget>
#include <QMenu>

#include "widgets/accessibility.h"
#include "widgets/cell_grid.h"
#include "widgets/live_number.h"
#include "ui/main_window/chapter_labels.h"
#include "ui/main_window/main_window.h"

namespace ui {

using widgets::SetFigureCaption;
using widgets::Announce;

void MainWindow::NameControls() {
    c_.lblKana->setAccessibleName(QStringLiteral("練習文"));
    c_.lblNext->setAccessibleName(QStringLiteral("次の行"));
    c_.Picture1->setAccessibleName(QStringLiteral("下段"));
    c_.Indicator->setAccessibleName(QStringLiteral("目標ランプ"));
    c_.List1->setAccessibleName(QStringLiteral("条項（番号と見出し）"));
    // The elapsed-time item gets its caption when the pop-up opens; until then a reader walking
    // the menus meets it with the caption of no time at all.
    m_.mnuTimeb->setTitle(ElapsedCaption(0));
    SetFigureCaption(c_.Label10, QStringLiteral("レベル %1"));
    SetFigureCaption(c_.KeikaTime, QStringLiteral("SPM %1"));
    SetFigureCaption(c_.Label21_2, QStringLiteral("%1 秒"));
    SetFigureCaption(c_.lblMissNo, QStringLiteral("ミス %1"));
    SetFigureCaption(c_.Label21_0, QStringLiteral("打鍵 %1"));
    for (int i = 0; i < 3; ++i)
        SetFigureCaption(c_.lblSpeed[i], c_.Label18[i]->text() + QStringLiteral(" %1"));
}

void MainWindow::FollowCaret() {
    c_.lblKana->SetCaretCell(
        controller_.Phase() == engine::RunPhase::Running ? controller_.DisplayPos() : -1);
}

void MainWindow::AnnounceResult() {
    Announce(this, QStringLiteral("完了。レベル %1、SPM %2")
                       .arg(c_.Label10->text().trimmed(), c_.KeikaTime->text().trimmed()));
}

}  // namespace ui
