#pragma once

#include <QColor>
#include <QFrame>
#include <QRect>
#include <QString>
#include <vector>

namespace widgets {

// A control array of character cells (or lamps) painted by one widget. The practice lines have
// hundreds of cells; as separate widgets every repaint walked all of them, so the window keeps
// them as logical cells here, each with the name, place, text and colour its own label had, and
// repaints only the rectangles of the cells that change.
//
// A cell's place is given in the coordinates of the widget the cells belong to: the grid's
// parent for a grid laid over its parent, the grid itself for a grid that holds its cells
// (the lower line's frame).
class CellGrid : public QFrame {
    Q_OBJECT

 public:
    enum class Style {
        Text,  // a character centred in its cell, in the cell's colour
        Lamp,  // a plain box filled with the cell's fill colour
    };
    enum class Origin { Parent, Self };

    CellGrid(QWidget* parent, const QString& arrayName, int count, Style style, Origin origin);

    int Count() const { return static_cast<int>(cells_.size()); }
    // "lblKana_12": the control array's name and the index.
    QString CellName(int i) const;

    void SetCellGeometry(int i, const QRect& rect);
    QRect CellGeometry(int i) const;
    // The cell's rectangle in the grid's own coordinates (what to grab of it).
    QRect CellRect(int i) const;
    const QString& ArrayName() const { return arrayName_; }
    Style CellStyle() const { return style_; }
    void SetCellVisible(int i, bool visible);
    // Shown: visible, the grid shown, and inside the grid's area.
    bool CellShown(int i) const;

    void SetText(int i, const QString& text);
    QString Text(int i) const { return cells_[static_cast<size_t>(i)].text; }
    void SetColour(int i, const QColor& colour);
    QColor Colour(int i) const { return cells_[static_cast<size_t>(i)].colour; }
    void SetFill(int i, const QColor& fill);
    QColor Fill(int i) const { return cells_[static_cast<size_t>(i)].fill; }

    // Every cell empty, in `colour`.
    void ClearAll(const QColor& colour);
    // Text cells in `colour` are also underlined (a miss that colour alone would not show);
    // an invalid colour underlines nothing.
    void SetUnderlineColour(const QColor& colour);
    QColor UnderlineColour() const { return underline_; }

    // What assistive technology reads: the shown cells' texts in order, and the caret before
    // the cell `i` (the next character to type; -1 for none). Moving the caret sends a
    // text-caret event.
    QString AccessibleText() const;
    int OffsetOfCell(int i) const;
    int CellAtOffset(int offset) const;
    void SetCaretCell(int i);
    int CaretCell() const { return caret_; }

 signals:
    // The caret moved to `offset` in AccessibleText (also sent as a text-caret event).
    void CaretMoved(int offset);

 public:
 protected:
    void paintEvent(QPaintEvent* event) override;

 private:
    struct Cell {
        QRect rect;  // in the cells' coordinates (see Origin)
        QString text;
        QColor colour;
        QColor fill;
        bool visible = true;
    };

    QPoint Offset() const;       // from the cells' coordinates to the grid's
    bool Readable(int i) const;  // visible and inside the grid: what a reader can see
    void Repaint(const Cell& cell);

    QString arrayName_;
    Style style_;
    Origin origin_;
    std::vector<Cell> cells_;
    QColor underline_;
    int caret_ = -1;
};

// Makes the cell grids readable by assistive technology (QAccessibleTextInterface); called once
// before the first window is shown.
void InstallCellGridAccessibility();

// A cell found by its name ("lblKana_12") among the grids below a window.
struct CellRef {
    CellGrid* Grid = nullptr;
    int Index = -1;
    explicit operator bool() const { return Grid != nullptr; }
};
CellRef FindCell(const QWidget* root, const QString& name);

}  // namespace widgets
