#pragma once

#include <QFont>

#include "platform/font_names.h"

namespace widgets {

// Maps the font names the windows ask for ("ＭＳ ゴシック", "ＭＳ Ｐゴシック", "FixedSys" and
// their ASCII spellings) to installed fonts: a fixed-pitch Japanese font, a proportional Japanese
// font and a fixed-pitch Latin font. Call once after the application object exists.
void InstallFontSubstitutions();

// "FixedSys" is a raster font with a single 8 x 15 pixel cell whatever size is asked for. Its
// stand-in gets the same cell, so that descenders and the "_" of a missed space stay inside the
// 16- and 17-pixel character cells of the windows.
QFont FixedSysFont();

// A font of `family` at `points`, bold or not, as the windows' designs give them.
QFont FontOf(const QString& family, double points, bool bold = false);

}  // namespace widgets
