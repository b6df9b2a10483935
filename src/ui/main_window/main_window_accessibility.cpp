// What the main window tells assistive technology: the names of its painted lines and of its
// figures ("SPM 123.4"), the caret in the practice line, and the moments worth announcing.

#include <QLabel>
#include <QListWidget>
#include <QMenu>

#include "ui/announce.h"
#include "ui/cell_grid.h"
#include "ui/main_window/chapter_labels.h"
#include "ui/main_window/main_window.h"

namespace ui {

namespace {

void NameIfChanged(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name) widget->setAccessibleName(name);
}

}  // namespace

void MainWindow::NameControls() {
    c_.lblKana->setAccessibleName(QStringLiteral("練習文"));
    c_.lblNext->setAccessibleName(QStringLiteral("次の行"));
    c_.Picture1->setAccessibleName(QStringLiteral("下段"));
    c_.Indicator->setAccessibleName(QStringLiteral("目標ランプ"));
    c_.List1->setAccessibleName(QStringLiteral("条項（番号と見出し）"));
    // The elapsed-time item gets its caption when the pop-up opens; until then a reader walking
    // the menus meets it with the caption of no time at all.
    m_.mnuTimeb->setTitle(ElapsedCaption(0));
    NameFigures();
}

void MainWindow::NameFigures() {
    const auto trimmed = [](const QLabel* l) { return l->text().trimmed(); };
    NameIfChanged(c_.Label10, QStringLiteral("レベル ") + trimmed(c_.Label10));
    NameIfChanged(c_.KeikaTime, QStringLiteral("SPM ") + trimmed(c_.KeikaTime));
    NameIfChanged(c_.Label21[2], trimmed(c_.Label21[2]) + QStringLiteral(" 秒"));
    NameIfChanged(c_.lblMissNo, QStringLiteral("ミス ") + trimmed(c_.lblMissNo));
    NameIfChanged(c_.Label21[0], QStringLiteral("打鍵 ") + trimmed(c_.Label21[0]));
    for (int i = 0; i < 3; ++i) {
        NameIfChanged(c_.lblSpeed[i], c_.Label18[i]->text() + u' ' + trimmed(c_.lblSpeed[i]));
    }
    c_.lblKana->SetCaretCell(
        controller_.Phase() == engine::RunPhase::Running ? controller_.DisplayPos() : -1);
}

void MainWindow::AnnounceResult() {
    Announce(this, QStringLiteral("完了。レベル %1、SPM %2")
                       .arg(c_.Label10->text().trimmed(), c_.KeikaTime->text().trimmed()));
}

}  // namespace ui
