#pragma once

// The practice text size (100, 125, 150 or 200 %): the main window and the record detail grow
// with it, every other window keeps the desktop's scale. The geometry of a grown window is
// computed here, without widgets, so that the windows only copy it and the rules are testable.

#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <vector>

namespace settings {

inline constexpr int kNormalTextSize = 100;
inline constexpr std::array<int, 4> kTextSizes = {100, 125, 150, 200};

// Whether `percent` is one of kTextSizes.
bool IsTextSize(int percent);
// "150 %".
QString TextSizeCaption(int percent);

// A length at `percent`, to the nearest pixel (halves away from zero).
int ScaledLength(int pixels, int percent);
// A rectangle at `percent`: its edges are scaled, not its size, so that controls that touch at
// 100 % still touch and never overlap when grown.
QRect ScaledRect(const QRect& rect, int percent);
QSize ScaledSize(const QSize& size, int percent);
// A font size (points or pixels) at `percent`, to a quarter point.
double ScaledFontSize(double size, int percent);

// A window that grows with the text: the part that grows (its client area) and the part that
// keeps the desktop's scale (frame, title bar, menu bar).
struct GrowingWindow {
    QString Caption;  // "練習画面", "記録詳細": named in the reason a size is refused
    QSize Grows;      // at 100 %
    QSize Fixed;
};

// The whole window at `percent`.
QSize WindowSizeAt(const GrowingWindow& window, int percent);

struct TextSizeChoice {
    int Percent = kNormalTextSize;
    bool Fits = true;
    QString Reason;  // why it is refused, empty when it fits
};

// Each text size, refused when one of `windows` would not fit in `available` (the screen's
// available area). 100 % is never refused: it is how the windows always look.
std::vector<TextSizeChoice> TextSizeChoices(const std::vector<GrowingWindow>& windows,
                                            const QSize& available);
// The largest size among `choices` that fits and is no larger than `wanted` (a size kept from a
// larger screen); 100 % when none fits.
int FittingTextSize(const std::vector<TextSizeChoice>& choices, int wanted);

}  // namespace settings
