#pragma once

#include "corpus/corpus.h"
#include "ui/main_window/main_window_controls.h"

class QMainWindow;

namespace ui {

// Size of frmMain's client area (below the menu bar), twips.
inline constexpr int kClientWidthTwips = 12450;
inline constexpr int kClientHeightTwips = 4700;

// Creates every control of frmMain on `central` at its design place.
MainWindowControls BuildControls(QWidget* central);

// Creates the menu bar and the elapsed-time pop-up with their captions and shortcuts.
MainWindowMenus BuildMenus(QMainWindow* window);

// Places, sizes and sets the font of the upper-line and preview cells for the mode; all cells
// end up empty and shown.
void LayoutUpperLine(MainWindowControls& c, corpus::InputMode mode, const QColor& text);

// The lower section: the lower line Picture1 (shown or not, at a place in twips), the blank
// panel Shape4, and the status labels (speeds, counters, miss counter, progress bar).
void ArrangeLowerSection(MainWindowControls& c, bool lowerLineVisible, int leftTwips, int topTwips,
                         bool shape4Visible, bool statusVisible);

// The lower section's fonts for the mode (kana cells use the proportional Japanese font).
void SetLowerLineFont(MainWindowControls& c, corpus::InputMode mode);

// The fonts of the titles (Label7, Label20) and of the section list for the mode. Japanese
// titles ("第９６条第２項", "【 ９章　改正 】") use the fixed-pitch Japanese font, whose full-width
// digits keep their full width; the proportional stand-in draws them narrow. Kanji, kana and
// brackets are full width in both.
void SetTitleFonts(MainWindowControls& c, corpus::InputMode mode);

}  // namespace ui
