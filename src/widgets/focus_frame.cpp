/*
 * Draws a keyboard-focus ring for each top-level window. InstallForAllWindows makes a window's
 * frame when focus first lands on one of its controls. From then on, the frame's own focusChanged
 * connection drives Follow, which moves the frame's event filter to the newly focused control and
 * reparents the frame beside it. Place sizes the frame around the control and masks it to a ring.
 * The filter calls Place again when the control moves, resizes, shows, hides or takes focus.
 */
#include "widgets/focus_frame.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

#include "widgets/text_scale.h"

namespace widgets {

namespace {

constexpr int kWidth = 2;
constexpr char kObjectName[] = "hkFocusFrame";

}  // namespace

FocusFrame::FocusFrame(QWidget* window) : QWidget(window), window_(window) {
    setObjectName(QLatin1String(kObjectName));
    // Taking no mouse and no focus leaves clicks to the control beneath and keeps the frame from
    // ever becoming the focus it follows.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    KeepPlaceWhenScaled(this);
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { Follow(now); });
}

FocusFrame* FocusFrame::Of(const QWidget* window) {
    // findChildren searches the whole subtree, which matters because Follow reparents the frame
    // below the window; comparing window_ skips the frames of windows nested inside.
    for (FocusFrame* f : window->findChildren<FocusFrame*>(QLatin1String(kObjectName))) {
        if (f->window_ == window) return f;
    }
    return nullptr;
}

void FocusFrame::InstallForAllWindows() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        // A window with the keyboard itself (a menu, a dialog without controls) needs no frame.
        if (now == nullptr || now->isWindow() || Of(now->window()) != nullptr) return;
        (new FocusFrame(now->window()))->Follow(now);
    });
}

QColor FocusFrame::Colour() const {
    return colour_.isValid() ? colour_ : window_->palette().color(QPalette::Highlight);
}

void FocusFrame::Set(QWidget* window, const QColor& colour) {
    FocusFrame* frame = Of(window);
    if (frame == nullptr) frame = new FocusFrame(window);
    frame->colour_ = colour;
    frame->Follow(QApplication::focusWidget());
    frame->update();
}

void FocusFrame::Follow(QWidget* focus) {
    if (target_) target_->removeEventFilter(this);
    target_ = nullptr;
    // Every frame hears every focus change, so the frames of other windows hide here.
    if (focus == nullptr || focus->isWindow() || focus->window() != window_ || focus == this) {
        hide();
        return;
    }
    target_ = focus;
    target_->installEventFilter(this);
    // Sharing the control's parent puts the frame in the same coordinates as target_->geometry().
    setParent(focus->parentWidget());
    Place();
}

void FocusFrame::Place() {
    // Shown as the desktop shows the focus: after the keyboard moved it, until a click.
    if (!target_ || !target_->isVisible() ||
        !window_->testAttribute(Qt::WA_KeyboardFocusChange)) {
        hide();
        return;
    }
    setGeometry(target_->geometry().adjusted(-kWidth, -kWidth, kWidth, kWidth));
    // Cutting out the inner rectangle leaves a ring kWidth wide: a control at (10,10) sized 100x20
    // gets a frame at (8,8) sized 104x24 with its middle 100x20 removed, so the control stays
    // visible.
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(kWidth, kWidth, -kWidth, -kWidth))));
    show();
    raise();
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::FocusIn:
                Place();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Colour());
}

}  // namespace widgets
