#pragma once

#include <QColor>

#include "settings/display_options.h"

class QWidget;

namespace widgets {

inline QColor ToColor(settings::Rgb c) { return QColor(c.R, c.G, c.B); }

// Gives `window` and everything in it the scheme's palette; a scheme that keeps the desktop's
// palette returns the window to the palette it inherits.
void ApplySchemePalette(QWidget* window, const settings::ColourScheme& scheme);
// Sets one palette role of `widget` (a panel with a colour of its own).
void SetRoleColour(QWidget* widget, int role, settings::Rgb colour);

}  // namespace widgets
