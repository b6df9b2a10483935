#pragma once

// The practice text size for windows laid out at fixed pixel places (the main window, the record
// detail): every control below the window's root, the painted cells of its cell grids, their
// fonts and the root's fixed size grow together by settings::ScaledRect / ScaledFontSize.

#include <QFont>
#include <QHash>
#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

class QObject;
class QWidget;

namespace widgets {

class TextScaler {
 public:
    // Grows everything below `root` to `percent` of its design. The design is what the window's
    // code set: a place, size or font that differs from what the last call showed is taken as the
    // window's new design (also one coordinate at a time, as `move(x, y())` sets it), so a window
    // that lays out again simply calls Refresh afterwards. At 100 % a window that never grew is
    // left untouched.
    void Apply(QWidget* root, int percent);
    void Refresh(QWidget* root) { Apply(root, percent_); }
    int Percent() const { return percent_; }

 private:
    struct Place {
        QRect design;
        QRect shown;
    };
    struct Entry {
        Place place;
        QSize designFixed;  // a fixed size (the root's), or invalid
        QSize shownFixed;
        QFont designFont;
        QFont shownFont;
        bool hasFont = false;
        std::vector<Place> cells;  // a cell grid's cells
    };

    Entry& EntryOf(QWidget* w);
    void Scale(QWidget* w, bool root);

    int percent_ = 100;
    bool grown_ = false;
    QHash<const QObject*, Entry> entries_;
    QObject guard_;  // ends the forgetting of destroyed widgets when the scaler goes first
};

// Marks a widget that its window places from already grown geometry (a mark under a grown cell):
// TextScaler leaves its place alone.
void KeepPlaceWhenScaled(QWidget* w);

}  // namespace widgets
