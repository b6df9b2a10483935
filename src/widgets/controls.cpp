/*
 * Helpers that build fixed-size dialogs from absolutely placed labels, number fields and buttons,
 * route Enter to one handler, and place a window relative to the main window.
 */
#include "widgets/controls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "settings/goal.h"

namespace widgets {

namespace {

class NumberValidator : public QValidator {
 public:
    using QValidator::QValidator;
    // Any character that NumberFieldAccepts refuses, or a literal backspace character, rejects the
    // whole input. Otherwise the input, even when empty, is Acceptable; Intermediate is never
    // returned.
    State validate(QString& input, int&) const override {
        for (QChar c : input) {
            if (c == QChar(0x08) || !settings::NumberFieldAccepts(c)) return Invalid;
        }
        return Acceptable;
    }
};

class EnterFilter : public QObject {
 public:
    EnterFilter(QObject* parent, std::function<void()> onEnter)
        : QObject(parent), onEnter_(std::move(onEnter)) {}

 protected:
    // Enter and Return on any watched object call the handler and are consumed, so no button or
    // field receives them.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                onEnter_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

 private:
    std::function<void()> onEnter_;
};

}  // namespace

void MakeFixedDialog(QDialog* dialog, const QString& name, const QString& caption, QSize client) {
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    // A fixed-size dialog with a title and a close button only; the size given is the client size.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    dialog->setFixedSize(client);
    dialog->setModal(true);
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, QRect geometry,
                 Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // Plain text, so the label never interprets markup.
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(geometry);
    l->setAlignment(align);
    return l;
}

QLineEdit* AddNumberField(QWidget* parent, const QString& name, QRect geometry) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(geometry);
    e->setValidator(new NumberValidator(e));
    // The input method is off, so characters arrive as plain key input that the validator checks.
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    return e;
}

QPushButton* AddButton(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    // Not auto-default, so focus on the button does not make it take Enter.
    b->setAutoDefault(false);
    return b;
}

void PreviewEnter(QDialog* dialog, std::function<void()> onEnter) {
    // The filter is a child of the dialog and is deleted with it. Only widgets that exist now are
    // watched, so call this after building the dialog's children.
    auto* filter = new EnterFilter(dialog, std::move(onEnter));
    dialog->installEventFilter(filter);
    for (QWidget* w : dialog->findChildren<QWidget*>()) w->installEventFilter(filter);
}

void PlaceOver(QWidget* window, const QWidget* mainWindow, QPoint offset, Across across) {
    // Without a main window, the window stays where it is.
    if (mainWindow == nullptr) return;
    const QRect main = mainWindow->frameGeometry();
    QPoint place = main.topLeft() + offset;
    // For centring, frameWidth is the main window's frame width minus its client width. With a
    // frame at x 100 and width 816 around an 800-wide client, a 400-wide window gets x = 100 +
    // (816 − 400 − 16) / 2 = 300. The offset's y still applies.
    if (across == Across::Centred) {
        const int frameWidth = main.width() - mainWindow->width();
        place.setX(main.left() + (main.width() - window->width() - frameWidth) / 2);
    }
    window->move(place);
}

}  // namespace widgets
