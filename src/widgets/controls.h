#pragma once

// The pieces every window builds its controls from: fixed-border modal dialogs laid out in
// pixels, labels and buttons with their design names, number fields that let only digits and
// "." through, Enter anywhere as OK, and the place of a window over the main window.

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace widgets {

// A modal dialog named `name` with a fixed border and no minimise or maximise box, client size
// in pixels.
void MakeFixedDialog(QDialog* dialog, const QString& name, const QString& caption, QSize client);

// A plain-text label named `name` (its design name) at `geometry` in its parent.
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, QRect geometry,
                 Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

// A field that accepts only the digits 0 to 9 and "." (typed or pasted; Backspace edits as usual)
// and never composes through the input method.
QLineEdit* AddNumberField(QWidget* parent, const QString& name, QRect geometry);

// A button that is not made the default by taking the focus.
QPushButton* AddButton(QWidget* parent, const QString& name, const QString& text, QRect geometry);

// Routes Enter (main keyboard or keypad) from every control of `dialog` to `onEnter`, as if the
// dialog saw the keys before its controls. Call after the controls exist.
void PreviewEnter(QDialog* dialog, std::function<void()> onEnter);

// Places a window that is not shown yet over the main window: its outer top-left corner at
// `offset` from the main window's outer top-left corner, or, Centred, across the main window at
// `offset.y()` below its top. The window's frame is not known before it is shown: it is taken to
// be as wide as the main window's. Nothing moves without a main window.
enum class Across { FromLeft, Centred };
void PlaceOver(QWidget* window, const QWidget* mainWindow, QPoint offset = QPoint(),
               Across across = Across::FromLeft);

}  // namespace widgets
