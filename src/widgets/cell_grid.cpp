/*
 * Draws a whole array of character cells or lamps in one widget and exposes them as text to
 * assistive technology. Each cell keeps its rectangle, text, colours and visibility. Every setter
 * compares before changing and repaints only the cell's own rectangle, translated by Offset when
 * cells are placed in the parent's coordinates. On the reading side, AccessibleText, OffsetOfCell
 * and CellAtOffset join the texts of readable cells. CellGridAccessible answers reader queries
 * through them, and SetCaretCell announces the caret. FindCell resolves a cell by its
 * "array_index" name.
 */
#include "widgets/cell_grid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionFrame>

namespace widgets {

CellGrid::CellGrid(QWidget* parent, const QString& arrayName, int count, Style style, Origin origin)
    : QFrame(parent), arrayName_(arrayName), style_(style), origin_(origin) {
    // Every grid calls this, but the factory is registered only once.
    InstallCellGridAccessibility();
    const QColor text = palette().color(QPalette::WindowText);
    const QColor fill = palette().color(QPalette::Window);
    // New cells start empty and visible, with an empty rectangle, in the palette's text and window
    // colours.
    cells_.resize(static_cast<size_t>(count), Cell{QRect(), QString(), text, fill, true});
    // Mouse clicks pass through the grid to the widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString CellGrid::CellName(int i) const { return QStringLiteral("%1_%2").arg(arrayName_).arg(i); }

// A grid laid over its parent subtracts its own position. A grid at (10, 20) draws a cell placed
// at (30, 40) at (20, 20) in its own coordinates.
QPoint CellGrid::Offset() const { return origin_ == Origin::Parent ? -pos() : QPoint(); }

void CellGrid::Repaint(const Cell& cell) {
    // Hidden cells and cells with an empty rectangle need no repaint.
    if (cell.visible && !cell.rect.isEmpty()) update(cell.rect.translated(Offset()));
}

void CellGrid::SetCellGeometry(int i, const QRect& rect) {
    Cell& cell = cells_[static_cast<size_t>(i)];
    if (cell.rect == rect) return;
    // Both the old and the new rectangle are repainted, so the cell is erased where it was and
    // drawn where it goes.
    Repaint(cell);
    cell.rect = rect;
    Repaint(cell);
}

QRect CellGrid::CellGeometry(int i) const { return cells_[static_cast<size_t>(i)].rect; }

QRect CellGrid::CellRect(int i) const { return CellGeometry(i).translated(Offset()); }

void CellGrid::SetCellVisible(int i, bool visible) {
    Cell& cell = cells_[static_cast<size_t>(i)];
    if (cell.visible == visible) return;
    // Visibility is forced true for the repaint, so the rectangle is invalidated both when hiding
    // (to erase the cell) and when showing. update only schedules the paint, which then sees the
    // new state.
    cell.visible = true;
    Repaint(cell);
    cell.visible = visible;
}

bool CellGrid::CellShown(int i) const {
    return cells_[static_cast<size_t>(i)].visible && isVisible() && rect().intersects(CellRect(i));
}

void CellGrid::SetText(int i, const QString& text) {
    Cell& cell = cells_[static_cast<size_t>(i)];
    if (cell.text == text) return;
    cell.text = text;
    Repaint(cell);
}

void CellGrid::SetColour(int i, const QColor& colour) {
    Cell& cell = cells_[static_cast<size_t>(i)];
    if (cell.colour == colour) return;
    cell.colour = colour;
    // In Text style an empty cell draws nothing, so a colour change there needs no repaint.
    if (!cell.text.isEmpty()) Repaint(cell);
}

void CellGrid::SetFill(int i, const QColor& fill) {
    Cell& cell = cells_[static_cast<size_t>(i)];
    if (cell.fill == fill) return;
    cell.fill = fill;
    Repaint(cell);
}

// Text is cleared before the colour is set, so SetColour sees an empty cell and skips its repaint.
void CellGrid::ClearAll(const QColor& colour) {
    for (int i = 0; i < Count(); ++i) {
        SetText(i, QString());
        SetColour(i, colour);
    }
}

void CellGrid::SetUnderlineColour(const QColor& colour) {
    if (underline_ == colour) return;
    underline_ = colour;
    // Any text cell may be affected, so the whole grid is repainted.
    update();
}

// Unlike CellShown, this ignores whether the grid itself is shown, so a hidden grid still reports
// its text.
bool CellGrid::Readable(int i) const {
    return cells_[static_cast<size_t>(i)].visible && rect().intersects(CellRect(i));
}

QString CellGrid::AccessibleText() const {
    QString text;
    for (int i = 0; i < Count(); ++i) {
        if (Readable(i)) text += cells_[static_cast<size_t>(i)].text;
    }
    return text;
}

int CellGrid::OffsetOfCell(int i) const {
    // Sums the text lengths of readable cells before i. With readable texts "a", "", "bc", "d",
    // cell 3 starts at offset 3. An i past the end gives the full length.
    int offset = 0;
    for (int k = 0; k < i && k < Count(); ++k) {
        if (Readable(k)) offset += static_cast<int>(cells_[static_cast<size_t>(k)].text.size());
    }
    return offset;
}

// The inverse of OffsetOfCell, over non-empty readable cells. With "a", "", "bc", offset 2 falls
// in cell 2 because 2 < 1 + 2. An offset at or past the end gives -1.
int CellGrid::CellAtOffset(int offset) const {
    int at = 0;
    for (int i = 0; i < Count(); ++i) {
        const Cell& cell = cells_[static_cast<size_t>(i)];
        if (!Readable(i) || cell.text.isEmpty()) continue;
        if (offset < at + cell.text.size()) return i;
        at += static_cast<int>(cell.text.size());
    }
    return -1;
}

void CellGrid::SetCaretCell(int i) {
    if (caret_ == i) return;
    caret_ = i;
    // A negative index clears the caret without an event or a signal.
    if (i < 0) return;
    const int offset = OffsetOfCell(i);
    QAccessibleTextCursorEvent event(this, offset);
    QAccessible::updateAccessibility(&event);
    emit CaretMoved(offset);
}

void CellGrid::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);  // the grid's own frame, if it has one
    QPainter p(this);
    const QRect dirty = event->rect();
    const QPoint offset = Offset();
    // Lamp style ignores text and colour. Each visible lamp in the dirty area is filled, then
    // given a one-pixel box frame in the current style, neither sunken nor raised.
    if (style_ == Style::Lamp) {
        // As a boxed frame filled with its colour draws itself.
        QStyleOptionFrame box;
        box.initFrom(this);
        box.frameShape = QFrame::Box;
        box.lineWidth = 1;
        box.midLineWidth = 0;
        box.state &= ~(QStyle::State_Sunken | QStyle::State_Raised);
        for (const Cell& cell : cells_) {
            const QRect r = cell.rect.translated(offset);
            if (!cell.visible || !r.intersects(dirty)) continue;
            p.fillRect(r, cell.fill);
            box.rect = r;
            style()->drawControl(QStyle::CE_ShapedFrame, &box, &p, this);
        }
        return;
    }
    for (const Cell& cell : cells_) {
        // Text style skips hidden cells, empty cells and cells outside the dirty rectangle.
        if (!cell.visible || cell.text.isEmpty()) continue;
        const QRect r = cell.rect.translated(offset);
        if (!r.intersects(dirty)) continue;
        p.setPen(cell.colour);
        // Only cells whose colour equals the underline colour are underlined. The widget font is
        // restored afterwards so the underline does not carry to the next cell.
        const bool underlined = underline_.isValid() && cell.colour == underline_;
        if (underlined) {
            QFont f = font();
            f.setUnderline(true);
            p.setFont(f);
        }
        p.drawText(r, Qt::AlignCenter, cell.text);
        if (underlined) p.setFont(font());
    }
}

}  // namespace widgets

namespace widgets {

namespace {

// A grid as one text: its cells in order, the caret at the next character to type.
class CellGridAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
    // Lamp grids are presented as a graphic, text grids as static text.
    explicit CellGridAccessible(CellGrid* grid)
        : QAccessibleWidget(grid, grid->CellStyle() == CellGrid::Style::Lamp
                                      ? QAccessible::Graphic
                                      : QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        // Only Text grids offer the text interface; Lamp grids get the default.
        if (t == QAccessible::TextInterface && Grid()->CellStyle() == CellGrid::Style::Text)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Grid()->AccessibleText();
        return QAccessibleWidget::text(t);
    }

    // QAccessibleTextInterface: read only, no selection.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override {
        const int caret = Grid()->CaretCell();
        // Without a caret, the cursor reports offset 0.
        return caret < 0 ? 0 : Grid()->OffsetOfCell(caret);
    }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        // Built fresh from AccessibleText on each call; mid clamps any range that runs past the
        // end.
        return Grid()->AccessibleText().mid(start, end - start);
    }
    int characterCount() const override {
        return static_cast<int>(Grid()->AccessibleText().size());
    }
    // Every character of a multi-character cell reports the whole cell's rectangle, in global
    // coordinates.
    QRect characterRect(int offset) const override {
        const int i = Grid()->CellAtOffset(offset);
        if (i < 0) return {};
        const QRect r = Grid()->CellRect(i);
        return QRect(Grid()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = Grid()->mapFromGlobal(point);
        for (int i = 0; i < Grid()->Count(); ++i) {
            // The first cell under the point that has text gives the offset of its first
            // character; a point on no such cell gives -1.
            if (Grid()->CellRect(i).contains(local) && !Grid()->Text(i).isEmpty())
                return Grid()->OffsetOfCell(i);
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    // There are no attributes, so each offset is reported as its own one-character run.
    QString attributes(int offset, int* start, int* end) const override {
        *start = offset;
        *end = offset + 1;
        return {};
    }

 private:
    CellGrid* Grid() const { return static_cast<CellGrid*>(widget()); }
};

QAccessibleInterface* CellGridFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("widgets::CellGrid") && object->isWidgetType())
        return new CellGridAccessible(static_cast<CellGrid*>(object));
    return nullptr;
}

}  // namespace

void InstallCellGridAccessibility() {
    // Registered once per process by the static's initialiser.
    static const bool installed = [] {
        QAccessible::installFactory(&CellGridFactory);
        return true;
    }();
    (void)installed;
}

CellRef FindCell(const QWidget* root, const QString& name) {
    // "lblKana_12" splits at the last underscore into "lblKana" and 12. A name with no underscore,
    // one at the start, or a non-numeric tail finds nothing.
    const qsizetype underscore = name.lastIndexOf(QLatin1Char('_'));
    bool number = false;
    const int index = name.mid(underscore + 1).toInt(&number);
    if (underscore <= 0 || !number) return {};
    const QString array = name.left(underscore);
    // The first grid below root with that array name and the index in range wins.
    for (CellGrid* grid : root->findChildren<CellGrid*>()) {
        if (grid->ArrayName() == array && index >= 0 && index < grid->Count()) return {grid, index};
    }
    return {};
}

}  // namespace widgets
