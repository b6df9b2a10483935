#pragma once

#include <QColor>

class QWidget;

namespace widgets {

// The colours of the windows' designs, one name each. A colour a single control uses once stays
// beside that control.
inline const QColor kNavy(0x00, 0x00, 0x80);
inline const QColor kMaroon(0x80, 0x00, 0x00);
inline const QColor kRed(0xFF, 0x00, 0x00);
inline const QColor kBlue(0x00, 0x00, 0xFF);
inline const QColor kSilver(0xC0, 0xC0, 0xC0);
inline const QColor kGrey(0x80, 0x80, 0x80);
inline const QColor kDarkGrey(0x40, 0x40, 0x40);

// Sets the text colour of a label, button or list (its window text, button text and item text)
// for the active and inactive window; a disabled control keeps the system's grey. Nothing is
// repainted when the colour is already set.
void SetTextColour(QWidget* widget, const QColor& colour);

// Fills the background of `widget` with `colour`.
void SetBackground(QWidget* widget, const QColor& colour);

}  // namespace widgets
