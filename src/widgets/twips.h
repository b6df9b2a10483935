#pragma once

#include <QPoint>
#include <QRect>
#include <cmath>

namespace widgets {

// Window geometry is designed in twips (1/1440 inch); at 96 dpi one pixel is 15 twips. Qt's
// device-independent pixels take care of high-density screens, so this is the only conversion.
inline constexpr int kTwipsPerPixel = 15;

// Nearest whole pixel of a twips value.
constexpr int Px(int twips) {
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

constexpr int Twips(int pixels) { return pixels * kTwipsPerPixel; }

inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

inline QPoint TwipsPoint(int left, int top) { return QPoint(Px(left), Px(top)); }

}  // namespace widgets
