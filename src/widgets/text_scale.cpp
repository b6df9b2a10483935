/*
 * Grows windows laid out at fixed pixel places by a text-size percent. For each widget it
 * remembers the design the window's code set and the scaled value last shown. TextScaler::Apply
 * records the percent and walks the tree through Scale, which gets each widget's entry from
 * EntryOf on first sight. Each later pass compares the live geometry, fixed size and font with
 * what it last showed and takes any difference as a new design. It always rescales from the
 * design, never from a grown value. Cell grids' painted cells follow the same path, and the walk
 * descends only into plain containers.
 */
#include "widgets/text_scale.h"

#include <QFrame>
#include <QGroupBox>
#include <QWidget>

#include "settings/text_size.h"
#include "widgets/cell_grid.h"

namespace widgets {

namespace {

// A dynamic property name: KeepPlaceWhenScaled sets it and Scale reads it.
constexpr char kKeepPlace[] = "hkKeepPlaceWhenScaled";

// A coordinate the window's code changed since it was shown grown is its new design.
QRect Followed(const QRect& current, const QRect& shown, const QRect& design) {
    // Each coordinate on its own. With design x 100 shown at 110 (110 %), a call of move(120, y())
    // makes 120 the new design x, while y still equals its shown value and so keeps its design.
    return QRect(current.x() != shown.x() ? current.x() : design.x(),
                 current.y() != shown.y() ? current.y() : design.y(),
                 current.width() != shown.width() ? current.width() : design.width(),
                 current.height() != shown.height() ? current.height() : design.height());
}

double SizeOf(const QFont& font) {
    // Points where the font has them, else its pixel size; a pixel-sized font reports a point size
    // of -1.
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
}

void SetSize(QFont& font, double size, bool points) {
    if (points) {
        font.setPointSizeF(size);
    } else {
        font.setPixelSize(static_cast<int>(size));
    }
}

// A font the window's code changed since it was shown grown is its new design; a change that
// kept the grown size (a new family on a copy of the shown font) keeps the design's size.
QFont FollowedFont(const QFont& current, const QFont& shown, const QFont& design) {
    QFont f = current;
    const bool points = current.pointSizeF() > 0;
    // The design's size comes back only when the size is still the shown one and its unit matches
    // the design's. A font the code resized keeps that size as its new design.
    if (SizeOf(current) == SizeOf(shown) && points == (design.pointSizeF() > 0)) {
        SetSize(f, SizeOf(design), points);
    }
    return f;
}

QFont ScaledFont(QFont font, int percent) {
    // At normal size the font is returned as it is, so a pass back to 100 % restores the design
    // font unchanged.
    if (percent == settings::kNormalTextSize) return font;
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(settings::ScaledFontSize(font.pointSizeF(), percent));
    } else if (font.pixelSize() > 0) {
        font.setPixelSize(settings::ScaledLength(font.pixelSize(), percent));
    }
    return font;
}

// The children of these hold places of the design; other widgets (lists, buttons, combo boxes)
// lay out their own parts.
bool HoldsDesignedChildren(const QWidget* w) {
    // The meta-object must match exactly, so subclasses of QWidget or QFrame such as labels do not
    // count. Any QGroupBox or CellGrid, subclasses included, does count.
    const QMetaObject* m = w->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject ||
           qobject_cast<const QGroupBox*>(w) != nullptr ||
           qobject_cast<const CellGrid*>(w) != nullptr;
}

}  // namespace

void KeepPlaceWhenScaled(QWidget* w) { w->setProperty(kKeepPlace, true); }

TextScaler::Entry& TextScaler::EntryOf(QWidget* w) {
    auto it = entries_.find(w);
    if (it != entries_.end()) return *it;
    // Dropping the entry on destruction keeps a later widget at the same address from taking over
    // a stale design.
    QObject::connect(w, &QObject::destroyed, &guard_, [this](QObject* o) { entries_.remove(o); });
    Entry e;
    e.place = {w->geometry(), w->geometry()};
    // Only a widget whose minimum equals its maximum has a fixed size; otherwise designFixed stays
    // invalid and Scale leaves its size alone.
    if (w->minimumSize() == w->maximumSize()) e.designFixed = e.shownFixed = w->minimumSize();
    e.designFont = e.shownFont = w->font();
    if (auto* grid = qobject_cast<CellGrid*>(w)) {
        for (int i = 0; i < grid->Count(); ++i) {
            e.cells.push_back({grid->CellGeometry(i), grid->CellGeometry(i)});
        }
    }
    return entries_.insert(w, e).value();
}

void TextScaler::Apply(QWidget* root, int percent) {
    // A percent that is not a known text size falls back to normal size.
    if (!settings::IsTextSize(percent)) percent = settings::kNormalTextSize;
    percent_ = percent;
    // Once the window has grown, a later 100 % pass still runs, so everything returns to its
    // design.
    if (percent != settings::kNormalTextSize) grown_ = true;
    if (!grown_) return;
    Scale(root, true);
}

void TextScaler::Scale(QWidget* w, bool root) {
    Entry& e = EntryOf(w);
    const int p = percent_;

    if (root) {
        if (e.designFixed.isValid()) {
            const QSize current = w->minimumSize();
            // A fixed size the code set that differs from the one shown becomes the design before
            // the scaled size is worked out again.
            if (w->minimumSize() == w->maximumSize() && current != e.shownFixed) {
                e.designFixed = current;
            }
            e.shownFixed = settings::ScaledSize(e.designFixed, p);
            if (current != e.shownFixed) w->setFixedSize(e.shownFixed);
        }
    } else if (!w->property(kKeepPlace).toBool()) {
        e.place.design = Followed(w->geometry(), e.place.shown, e.place.design);
        e.place.shown = settings::ScaledRect(e.place.design, p);
        if (w->geometry() != e.place.shown) w->setGeometry(e.place.shown);
    }

    // The root's font is what its controls inherit; below it only fonts a control set itself.
    if (root || w->testAttribute(Qt::WA_SetFont)) {
        const QFont current = w->font();
        // Only a font that differs from the last shown one is read as a new design.
        if (current != e.shownFont) e.designFont = FollowedFont(current, e.shownFont, e.designFont);
        e.shownFont = ScaledFont(e.designFont, p);
        if (current != e.shownFont) {
            w->setFont(e.shownFont);
            // Reads back the font the widget actually resolved, so the next pass compares with
            // what the widget really reports.
            e.shownFont = w->font();
        }
    }

    if (auto* grid = qobject_cast<CellGrid*>(w)) {
        // Bounded by both counts, so cells that have no recorded design are left alone.
        for (int i = 0; i < grid->Count() && i < static_cast<int>(e.cells.size()); ++i) {
            Place& cell = e.cells[static_cast<size_t>(i)];
            const QRect current = grid->CellGeometry(i);
            cell.design = Followed(current, cell.shown, cell.design);
            cell.shown = settings::ScaledRect(cell.design, p);
            if (current != cell.shown) grid->SetCellGeometry(i, cell.shown);
        }
    }

    // Stops at controls that lay out their own parts; child windows are skipped below.
    if (!root && !HoldsDesignedChildren(w)) return;
    for (QObject* o : w->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (child == nullptr || child->isWindow()) continue;
        Scale(child, false);
    }
}

}  // namespace widgets
