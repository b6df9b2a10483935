#pragma once

// Pieces the option dialogs share: fixed-border modal dialogs laid out in pixels, coloured
// labels, number fields that let only digits and "." through, and Enter anywhere as OK.

#include <QColor>
#include <QDialog>
#include <QRect>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace views {

inline const QColor kDarkBlue(0x00, 0x00, 0x80);
inline const QColor kDarkRed(0x80, 0x00, 0x00);
inline const QColor kRed(0xFF, 0x00, 0x00);

// A modal dialog with a fixed border and no minimise or maximise box, client size in pixels.
void MakeFixedDialog(QDialog* dialog, const char* name, const QString& caption, QSize client);

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                 const QColor& colour = QColor(), bool wrap = false);
void SetTextColour(QWidget* widget, const QColor& colour);

// A field that accepts only the digits 0 to 9 and "." (typed or pasted; Backspace edits as usual)
// and never composes through the input method.
QLineEdit* AddNumberField(QWidget* parent, const char* name, QRect geometry);

QPushButton* AddButton(QWidget* parent, const char* name, const QString& text, QRect geometry);

// Routes Enter (main keyboard or keypad) from every control of `dialog` to `onEnter`, as if the
// dialog saw the keys before its controls. Call after the controls exist.
void PreviewEnter(QDialog* dialog, std::function<void()> onEnter);

// The dialog's top-left corner at `offset` from the main window's top-left corner.
void PlaceOver(QDialog* dialog, const QWidget* mainWindow, QPoint offset = QPoint());

}  // namespace views
