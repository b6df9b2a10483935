#pragma once

// A frame around the control that has the keyboard, once the keyboard moved it (Tab, an access
// key), as desktops show the focus: the desktop style marks the focus of some controls faintly or
// not at all (a default button, tree lists, text views, charts), and in a colour scheme of the
// program's own (ダーク, ハイコントラスト) in colours that may vanish on the scheme's background.
// The frame is two pixels wide, in the window's highlight colour or the scheme's focus colour,
// laid over the control's parent just outside the control; it takes no mouse and no keyboard,
// follows the focus and the control when it moves or grows, and goes with a mouse click.

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace widgets {

class FocusFrame : public QWidget {
    Q_OBJECT

 public:
    // Every window of the program gets its frame (call once, after the application exists).
    static void InstallForAllWindows();
    // The frame of `window` in `colour`, made on first use; an invalid colour gives it back the
    // window's highlight colour.
    static void Set(QWidget* window, const QColor& colour);
    // The frame `window` shows, or null.
    static FocusFrame* Of(const QWidget* window);

    QColor Colour() const;
    // The control it surrounds now, or null.
    QWidget* Target() const { return target_; }

 protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

 private:
    explicit FocusFrame(QWidget* window);
    void Follow(QWidget* focus);
    void Place();

    QWidget* window_;
    QColor colour_;
    QPointer<QWidget> target_;
};

}  // namespace widgets
