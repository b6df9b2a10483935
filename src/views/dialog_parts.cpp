/*
 * Builds the pieces the option dialogs share: a fixed-size modal frame, plain-text labels, number
 * fields and buttons placed at given pixel rectangles, an Enter shortcut, and placement over the
 * main window. A number field gets a validator that refuses the whole edit when any character
 * fails settings::NumberFieldAccepts. PreviewEnter installs one filter on the dialog and on each
 * child that exists at that moment, so controls created afterwards do not forward Enter.
 */
#include "views/dialog_parts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "settings/goal.h"

namespace views {

namespace {

class NumberValidator : public QValidator {
 public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (QChar c : input) {
            // The whole text is checked, so a paste with one refused character is rejected
            // entirely; the character 0x08 is refused whatever NumberFieldAccepts says. Any other
            // text is Acceptable, never Intermediate.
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
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                onEnter_();
                // Returning true consumes the key, so the focused control never receives this
                // Enter.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

 private:
    std::function<void()> onEnter_;
};

}  // namespace

void MakeFixedDialog(QDialog* dialog, const char* name, const QString& caption, QSize client) {
    dialog->setObjectName(QLatin1String(name));
    dialog->setWindowTitle(caption);
    // With CustomizeWindowHint, only the listed title and close hints are kept, so there are no
    // minimise or maximise buttons.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    dialog->setFixedSize(client);
    dialog->setModal(true);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    // Disabled controls keep the system's grey.
    QPalette p = widget->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::WindowText, colour);
        p.setColor(g, QPalette::ButtonText, colour);
    }
    widget->setPalette(p);
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                 const QColor& colour, bool wrap) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    // Plain text, so characters that look like markup are shown as they are.
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(geometry);
    l->setWordWrap(wrap);
    // A default, invalid QColor leaves the palette untouched.
    if (colour.isValid()) SetTextColour(l, colour);
    return l;
}

QLineEdit* AddNumberField(QWidget* parent, const char* name, QRect geometry) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(geometry);
    e->setValidator(new NumberValidator(e));
    // Keeps the field out of input-method composition, so text arrives as plain key presses.
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    return e;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    // Without this, a focused button could become the default and take Enter.
    b->setAutoDefault(false);
    return b;
}

void PreviewEnter(QDialog* dialog, std::function<void()> onEnter) {
    auto* filter = new EnterFilter(dialog, std::move(onEnter));
    dialog->installEventFilter(filter);
    // Only children that exist now are covered; each shares the one filter, which the dialog owns.
    for (QWidget* w : dialog->findChildren<QWidget*>()) w->installEventFilter(filter);
}

void PlaceOver(QDialog* dialog, const QWidget* mainWindow, QPoint offset) {
    // With no main window, the dialog keeps its default position.
    if (mainWindow == nullptr) return;
    dialog->move(mainWindow->frameGeometry().topLeft() + offset);
}

}  // namespace views
