/*
 * Computes the size of windows that grow with the practice text size, and decides which text sizes
 * those windows allow on a given screen. Lengths are scaled with whole-number percentages, so
 * results do not drift. TextSizeChoices scales each window's growing part for every size and
 * compares the whole window with the available area. FittingTextSize then picks, from those
 * choices, the largest allowed size that is not above a wanted one.
 */
#include "settings/text_size.h"

#include <algorithm>
#include <cmath>

namespace settings {

bool IsTextSize(int percent) {
    return std::find(kTextSizes.begin(), kTextSizes.end(), percent) != kTextSizes.end();
}

QString TextSizeCaption(int percent) { return QStringLiteral("%1 %").arg(percent); }

int ScaledLength(int pixels, int percent) {
    // Whole numbers only: pixels * percent is exact, and the rounding is done by hand.
    const long long scaled = static_cast<long long>(pixels) * percent;
    // Rounds the hundredths by hand, halves away from zero. For example, 7 px at 125 gives 875,
    // then (875 + 50) / 100 = 9. Also, 2 px at 125 gives 250, so 3, and -2 px gives -3.
    return static_cast<int>(scaled >= 0 ? (scaled + 50) / 100 : -((-scaled + 50) / 100));
}

QRect ScaledRect(const QRect& rect, int percent) {
    const int left = ScaledLength(rect.x(), percent);
    const int top = ScaledLength(rect.y(), percent);
    // Scaling the far edge, rather than the width, keeps neighbours touching. For example, x = 10
    // and width 10 at 125 give left 13 and right 25 (width 12), and a neighbour at x = 20 starts
    // exactly at 25.
    const int right = ScaledLength(rect.x() + rect.width(), percent);
    const int bottom = ScaledLength(rect.y() + rect.height(), percent);
    return QRect(left, top, right - left, bottom - top);
}

QSize ScaledSize(const QSize& size, int percent) {
    return QSize(ScaledLength(size.width(), percent), ScaledLength(size.height(), percent));
}

double ScaledFontSize(double size, int percent) {
    // Multiplying by 4 before rounding snaps to quarters. For example, 10.5 at 125 is 13.125,
    // times 4 is 52.5, which rounds to 53, giving 13.25.
    return std::round(size * percent / 100.0 * 4.0) / 4.0;
}

QSize WindowSizeAt(const GrowingWindow& window, int percent) {
    // Only the client part scales; the frame, title bar and menu bar are added unscaled.
    return ScaledSize(window.Grows, percent) + window.Fixed;
}

std::vector<TextSizeChoice> TextSizeChoices(const std::vector<GrowingWindow>& windows,
                                            const QSize& available) {
    std::vector<TextSizeChoice> choices;
    for (int percent : kTextSizes) {
        TextSizeChoice choice{percent, true, QString()};
        for (const GrowingWindow& w : windows) {
            const QSize size = WindowSizeAt(w, percent);
            // At 100 % nothing is checked, so that choice always fits.
            if (percent == kNormalTextSize || (size.width() <= available.width() &&
                                               size.height() <= available.height())) {
                continue;
            }
            choice.Fits = false;
            choice.Reason = QStringLiteral("%1 が画面に収まりません（%2×%3 に対して画面は %4×%5）")
                                .arg(w.Caption)
                                .arg(size.width())
                                .arg(size.height())
                                .arg(available.width())
                                .arg(available.height());
            // The first window that does not fit gives the reason, and later windows are not
            // checked.
            break;
        }
        choices.push_back(choice);
    }
    return choices;
}

int FittingTextSize(const std::vector<TextSizeChoice>& choices, int wanted) {
    // Starting at 100 makes 100 the answer when nothing larger fits, or when `wanted` is below
    // 100. For example, if 125 fits and 150 and 200 do not, a wanted 200 gives 125.
    int best = kNormalTextSize;
    for (const TextSizeChoice& c : choices) {
        if (c.Fits && c.Percent <= wanted && c.Percent > best) best = c.Percent;
    }
    return best;
}

}  // namespace settings
