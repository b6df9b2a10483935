#include "widgets/cell_grid.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionFrame>

namespace widgets {

CellGrid::CellGrid(QWidget* parent, const QString& arrayName, int count, Style style, Origin origin)
    : QFrame(parent), arrayName_(arrayName), style_(style), origin_(origin) {
    const QColor text = palette().color(QPalette::WindowText);
    const QColor fill = palette().color(QPalette::Window);
    cells_.resize(static_cast<size_t>(count), Cell{QRect(), QString(), text, fill, true});
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString CellGrid::CellName(int i) const { return QStringLiteral("%1_%2").arg(arrayName_).arg(i); }

QPoint CellGrid::Offset() const { return origin_ == Origin::Parent ? -pos() : QPoint(); }

void CellGrid::Repaint(const Cell& cell) {
    if (cell.visible && !cell.rect.isEmpty()) update(cell.rect.translated(Offset()));
}

void CellGrid::SetCellGeometry(int i, const QRect& rect) {
    Cell& cell = cells_[static_cast<size_t>(i)];
    if (cell.rect == rect) return;
    Repaint(cell);
    cell.rect = rect;
    Repaint(cell);
}

QRect CellGrid::CellGeometry(int i) const { return cells_[static_cast<size_t>(i)].rect; }

QRect CellGrid::CellRect(int i) const { return CellGeometry(i).translated(Offset()); }

void CellGrid::SetCellVisible(int i, bool visible) {
    Cell& cell = cells_[static_cast<size_t>(i)];
    if (cell.visible == visible) return;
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
    if (!cell.text.isEmpty()) Repaint(cell);
}

void CellGrid::SetFill(int i, const QColor& fill) {
    Cell& cell = cells_[static_cast<size_t>(i)];
    if (cell.fill == fill) return;
    cell.fill = fill;
    Repaint(cell);
}

void CellGrid::ClearAll(const QColor& colour) {
    for (int i = 0; i < Count(); ++i) {
        SetText(i, QString());
        SetColour(i, colour);
    }
}

void CellGrid::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);  // the grid's own frame, if it has one
    QPainter p(this);
    const QRect dirty = event->rect();
    const QPoint offset = Offset();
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
        if (!cell.visible || cell.text.isEmpty()) continue;
        const QRect r = cell.rect.translated(offset);
        if (!r.intersects(dirty)) continue;
        p.setPen(cell.colour);
        p.drawText(r, Qt::AlignCenter, cell.text);
    }
}

}  // namespace widgets

namespace widgets {

CellRef FindCell(const QWidget* root, const QString& name) {
    const qsizetype underscore = name.lastIndexOf(QLatin1Char('_'));
    bool number = false;
    const int index = name.mid(underscore + 1).toInt(&number);
    if (underscore <= 0 || !number) return {};
    const QString array = name.left(underscore);
    for (CellGrid* grid : root->findChildren<CellGrid*>()) {
        if (grid->ArrayName() == array && index >= 0 && index < grid->Count()) return {grid, index};
    }
    return {};
}

}  // namespace widgets
