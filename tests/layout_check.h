#pragma once

// Checks of a fixed-layout window for the window tests: controls that overlap and labels or
// captions whose text does not fit. Both look at what is visible in the window as it stands. The
// elements of one control array (Label1_0, Label1_1 …) may touch or overlap as designed; they are
// compared with the other controls only.

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include "widgets/cell_grid.h"

namespace layout_check {

inline QString NameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// The name of the control array a control belongs to ("Label1" for "Label1_0"); empty for none.
inline QString ArrayName(const QWidget* w) {
    const QString name = w->objectName();
    const qsizetype underscore = name.lastIndexOf(QLatin1Char('_'));
    if (underscore <= 0) return QString();
    bool number = false;
    name.mid(underscore + 1).toInt(&number);
    return number ? name.left(underscore) : QString();
}

// A plain panel (a QWidget or QFrame of its own, no label or button) that other controls are
// laid on as siblings: it may hold them whole.
inline bool IsBackdrop(const QWidget* w) {
    const QMetaObject* m = w->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject;
}

// An empty label (no text, no picture), such as a cell of the practice line in Ready, shows
// nothing that another control could cover.
inline bool ShowsNothing(const QWidget* w) {
    const auto* label = qobject_cast<const QLabel*>(w);
    return label != nullptr && label->text().isEmpty() && label->pixmap().isNull() &&
           label->movie() == nullptr;
}

// Plain text as a label shows it (word wrap aside); false for rich text.
inline bool IsPlainText(const QLabel* label) {
    return !label->wordWrap() && label->textFormat() != Qt::RichText &&
           !(label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// What a widget shows, in its parent's coordinates: for a label with plain text on the window's
// background, the text as aligned in the label (and clipped to it: a text too wide for its label
// is LabelsTooNarrow's finding); otherwise the whole widget.
inline QRect ShownRect(const QWidget* w) {
    const auto* label = qobject_cast<const QLabel*>(w);
    if (label == nullptr || label->autoFillBackground() || label->text().isEmpty() ||
        !IsPlainText(label)) {
        return w->geometry();
    }
    const int inset = label->margin();
    const QRect room = label->contentsRect().adjusted(inset, inset, -inset, -inset);
    const QSize text = label->fontMetrics().size(0, label->text()).boundedTo(room.size());
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, room)
        .translated(label->pos());
}

// A control as the checks see it: a widget, or a painted cell of a cell grid.
struct Shown {
    QString name;
    QString array;  // the control array it belongs to, if any
    QRect rect;     // what it shows, in its parent's coordinates
    bool backdrop = false;
};

// The visible controls that show something among the children of `parent`, and the widgets
// whose children are to be looked at in turn. A grid laid over its parent stands for its cells;
// a grid that holds its cells is a control of its own, with its cells as its children.
inline QList<Shown> ShownChildren(const QWidget* window, const QWidget* parent,
                                  QList<const QWidget*>& deeper) {
    QList<Shown> shown;
    if (const auto* grid = qobject_cast<const widgets::CellGrid*>(parent)) {
        if (grid->frameShape() != QFrame::NoFrame) {
            for (int i = 0; i < grid->Count(); ++i) {
                if (grid->CellShown(i) && !grid->Text(i).isEmpty())
                    shown << Shown{grid->CellName(i), grid->ArrayName(), grid->CellGeometry(i)};
            }
        }
    }
    for (const QObject* o : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (w == nullptr || w->isWindow() || !w->isVisibleTo(window)) continue;
        // The focus frame lies around the focused control by design.
        if (w->objectName() == QLatin1String("hkFocusFrame")) continue;
        if (const auto* grid = qobject_cast<const widgets::CellGrid*>(w);
            grid && grid->frameShape() == QFrame::NoFrame) {
            for (int i = 0; i < grid->Count(); ++i) {
                const bool lamp = grid->CellStyle() == widgets::CellGrid::Style::Lamp;
                if (grid->CellShown(i) && (lamp || !grid->Text(i).isEmpty()))
                    shown << Shown{grid->CellName(i), grid->ArrayName(), grid->CellGeometry(i)};
            }
            continue;
        }
        if (ShowsNothing(w)) continue;
        const bool framedGrid = qobject_cast<const widgets::CellGrid*>(w) != nullptr;
        shown << Shown{NameOf(w), ArrayName(w), ShownRect(w), IsBackdrop(w) || framedGrid};
        deeper << w;
    }
    return shown;
}

// Pairs "a / b" of visible sibling controls below `window` whose rectangles overlap, other than
// a backdrop holding a control whole and empty labels; a label counts by its text, unless it
// fills its background. A control is compared with its siblings, never with its own children.
inline QStringList OverlappingControls(const QWidget* window) {
    QStringList found;
    QList<const QWidget*> parents = {window};
    while (!parents.isEmpty()) {
        const QWidget* parent = parents.takeFirst();
        const QList<Shown> shown = ShownChildren(window, parent, parents);
        for (int i = 0; i < shown.size(); ++i) {
            for (int j = i + 1; j < shown.size(); ++j) {
                const Shown& a = shown[i];
                const Shown& b = shown[j];
                if (!a.array.isEmpty() && a.array == b.array) continue;
                if (!a.rect.intersects(b.rect)) continue;
                if ((a.backdrop && a.rect.contains(b.rect)) ||
                    (b.backdrop && b.rect.contains(a.rect))) {
                    continue;
                }
                found << a.name + QStringLiteral(" / ") + b.name;
            }
        }
    }
    return found;
}

// Visible plain-text labels below `window` (word-wrapped ones aside) with a line wider than the
// room the label gives it: "name: text (needed > room)".
inline QStringList LabelsTooNarrow(const QWidget* window) {
    QStringList found;
    for (const QLabel* label : window->findChildren<const QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty() || !IsPlainText(label)) {
            continue;
        }
        const int room =
            label->contentsRect().width() - 2 * label->margin() - qMax(label->indent(), 0);
        for (const QString& line : label->text().split(QLatin1Char('\n'))) {
            const int needed = label->fontMetrics().horizontalAdvance(line);
            if (needed > room) {
                found << QStringLiteral("%1: %2 (%3 > %4)")
                             .arg(NameOf(label), line)
                             .arg(needed)
                             .arg(room);
            }
        }
    }
    return found;
}

// Visible word-wrapped labels whose text, wrapped as the label wraps it, is wider or taller than
// the label (a word longer than a line is cut, a last line below the label is lost), and check
// boxes and option buttons whose caption does not fit beside their indicator.
inline QStringList CaptionsCut(const QWidget* window) {
    QStringList found;
    for (const QLabel* label : window->findChildren<const QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty() || !label->wordWrap() ||
            label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
            continue;
        }
        const int inset = label->margin();
        const QRect room = label->contentsRect().adjusted(inset, inset, -inset, -inset);
        const QRect needed =
            label->fontMetrics().boundingRect(room, Qt::TextWordWrap, label->text());
        if (needed.width() > room.width() || needed.height() > room.height()) {
            found << QStringLiteral("%1: %2 (%3x%4 > %5x%6)")
                         .arg(NameOf(label), label->text())
                         .arg(needed.width())
                         .arg(needed.height())
                         .arg(room.width())
                         .arg(room.height());
        }
    }
    for (const QAbstractButton* button : window->findChildren<const QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty()) continue;
        if (!qobject_cast<const QCheckBox*>(button) && !qobject_cast<const QRadioButton*>(button))
            continue;
        const int needed = button->sizeHint().width();
        if (needed > button->width()) {
            found << QStringLiteral("%1: %2 (%3 > %4)")
                         .arg(NameOf(button), button->text())
                         .arg(needed)
                         .arg(button->width());
        }
    }
    return found;
}

// Where everything below `window` is and how it is lettered: one line per widget and per
// painted cell, with the window's own size first. Two snapshots compare equal only when
// nothing moved, grew or changed its font.
inline QStringList Snapshot(const QWidget* window) {
    const auto rectText = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // The parts a list or a button lays out inside itself follow it and are left out.
    const auto designed = [window](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p != nullptr && p != window;
             p = p->parentWidget()) {
            const QMetaObject* m = p->metaObject();
            if (m != &QWidget::staticMetaObject && m != &QFrame::staticMetaObject &&
                !p->inherits("QGroupBox") && !qobject_cast<const widgets::CellGrid*>(p))
                return false;
        }
        return true;
    };
    QStringList lines = {QStringLiteral("size %1x%2").arg(window->width()).arg(window->height())};
    for (const QWidget* w : window->findChildren<const QWidget*>()) {
        if (w->isWindow() || !designed(w)) continue;
        lines << NameOf(w) + u' ' + rectText(w->geometry()) + u' ' + w->font().toString();
        if (const auto* grid = qobject_cast<const widgets::CellGrid*>(w)) {
            for (int i = 0; i < grid->Count(); ++i)
                lines << grid->CellName(i) + u' ' + rectText(grid->CellGeometry(i));
        }
    }
    return lines;
}

// All checks in one text, one fault a line; empty when the layout is sound.
inline QString Faults(const QWidget* window) {
    return (OverlappingControls(window) + LabelsTooNarrow(window) + CaptionsCut(window))
        .join(QLatin1Char('\n'));
}

}  // namespace layout_check
