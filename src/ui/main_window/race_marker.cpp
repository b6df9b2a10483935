/*
 * Owns two overlay controls on the main window's client area, created hidden: an underline frame
 * and a status label. Show moves the underline under a cell of lblKana or lblNext and sets the
 * lead text, ShowResult replaces that with the final difference, and Hide clears both.
 */
#include "ui/main_window/race_marker.h"

#include <QFrame>
#include <QLabel>

#include "platform/font_names.h"
#include "ui/main_window/main_window_controls.h"
#include "widgets/cell_grid.h"
#include "widgets/colours.h"
#include "widgets/fonts.h"
#include "widgets/text_scale.h"
#include "widgets/twips.h"

namespace ui {

using widgets::CellGrid;
using widgets::TwipsRect;

namespace {

constexpr int kMarkHeight = 3;  // pixels

}  // namespace

RaceMarker::RaceMarker(QWidget* central) : mark_(new QFrame(central)), label_(new QLabel(central)) {
    mark_->setObjectName(QStringLiteral("GhostMark"));
    widgets::SetBackground(mark_, kGhostColor);
    mark_->setAttribute(Qt::WA_TransparentForMouseEvents);
    widgets::KeepPlaceWhenScaled(mark_);  // placed under a cell that has grown already
    mark_->hide();

    label_->setObjectName(QStringLiteral("lblGhost"));
    label_->setGeometry(TwipsRect(6300, 4080, 3300, 270));
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_->setTextFormat(Qt::PlainText);
    label_->setFont(widgets::FontOf(platform::kPGothicFont, 9, true));
    ShowLeadColour(false);
    // Both controls ignore the mouse, so clicks pass to the controls they lie over.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->hide();
}

void RaceMarker::Show(const engine::GhostMarker& marker, const MainWindowControls& c) {
    const CellGrid* grid = nullptr;
    // A grid is chosen only for a cell index below the used count of its line; any other place or
    // index leaves the grid null, and the underline is hidden.
    if (marker.Place == engine::GhostPlace::Upper &&
        marker.Cell < MainWindowControls::kUsedUpperCells) {
        grid = c.lblKana;
    } else if (marker.Place == engine::GhostPlace::Preview &&
               marker.Cell < MainWindowControls::kPreviewCells) {
        grid = c.lblNext;
    }
    if (grid && marker.Cell >= 0 && grid->CellShown(marker.Cell)) {
        const QRect r = grid->CellGeometry(marker.Cell);
        // The underline fills the cell's last kMarkHeight pixel rows: for a cell with top 100 and
        // height 20, bottom() is 119, so the mark spans rows 117 to 119.
        mark_->setGeometry(r.left(), r.bottom() - kMarkHeight + 1, r.width(), kMarkHeight);
        mark_->show();
        mark_->raise();
    } else {
        mark_->hide();
    }
    const QString lead = engine::GhostLeadText(marker);
    if (lead.isEmpty()) {
        label_->hide();
    } else {
        // A negative lead counts as behind and gets the dark orange colour.
        ShowLeadColour(marker.Lead < 0);
        label_->setText(lead);
        label_->show();
    }
}

void RaceMarker::ShowResult(const QString& text, bool behind) {
    mark_->hide();
    ShowLeadColour(behind);
    label_->setText(text);
    label_->show();
}

void RaceMarker::ShowLeadColour(bool behind) {
    widgets::SetTextColour(label_, behind ? kGhostBehindColor : kGhostColor);
}

void RaceMarker::Hide() {
    mark_->hide();
    label_->hide();
}

}  // namespace ui
