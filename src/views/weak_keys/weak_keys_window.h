#pragma once

// 苦手キー: a JIS keyboard coloured by how often each key was missed, over every stored keystroke
// log of one input mode, with the most-missed keys and two-key sequences. Modal and resizable;
// reads the logs when it opens and writes nothing.

#include <QDialog>
#include <QWidget>
#include <vector>

#include "coach/practice_log.h"
#include "progress/jis_keyboard.h"
#include "progress/weak_keys.h"

class QTreeWidget;

namespace views {

// The keyboard drawing; the keys follow the widget's width.
class KeyboardMap : public QWidget {
    Q_OBJECT

 public:
    KeyboardMap(corpus::InputMode mode, std::vector<progress::CapCounts> caps,
                QWidget* parent = nullptr);

    QSize sizeHint() const override { return {750, 250}; }
    QSize minimumSizeHint() const override { return {450, 150}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // The key at a point, -1 for none; the tooltip text of a key ("" for keys never typed).
    int CapAt(const QPoint& pos) const;
    QString ToolTipOf(int cap) const;
    QRectF CapRect(int cap) const;
    // The fill colour of a key (grey when never typed, pale to red with the miss rate).
    QColor ColorOf(int cap) const;

 protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

 private:
    corpus::InputMode mode_;
    std::vector<progress::CapCounts> caps_;
};

class WeakKeysWindow : public QDialog {
    Q_OBJECT

 public:
    WeakKeysWindow(corpus::InputMode mode, const progress::WeakKeys& counts,
                   QWidget* parent = nullptr);

    KeyboardMap* Map() const { return map_; }
    QTreeWidget* KeyList() const { return keys_; }
    QTreeWidget* PairList() const { return pairs_; }

 private:
    KeyboardMap* map_ = nullptr;
    QTreeWidget* keys_ = nullptr;
    QTreeWidget* pairs_ = nullptr;
};

// Counts the runs of `mode` in the practice log `log` (without one: the stored best and last
// runs below the program folder `root`) and shows the window modally.
void ShowWeakKeys(QWidget* mainWindow, const QString& root, const coach::PracticeLog* log,
                  corpus::InputMode mode);

}  // namespace views
