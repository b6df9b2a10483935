#pragma once

#include <QString>
#include <cstdint>

namespace platform {

// Fixed-decimal number forms "#0", "#0.0", "#0.00", "#0.000": at least one integer digit and
// exactly `decimals` decimals. Halves round away from zero on the value's shortest decimal
// form (15 significant digits), so 2.675 gives "2.68" and -0.05 gives "-0.1"; a result that
// rounds to zero has no minus sign.
QString FormatFixed(double value, int decimals);

// The number FormatFixed shows as a whole number of 10^-decimals ("12.3" with one decimal is
// 123), rounded exactly as FormatFixed rounds, without allocating: what a 50 Hz clock refreshes.
// For finite values whose scaled magnitude stays below 2^53; 0 for others.
std::int64_t FixedScaled(double value, int decimals);

// Left padding "@@@...": `text` right-aligned in `width` characters with blanks on the left;
// a longer text is returned unchanged.
QString PadLeft(const QString& text, int width);

}  // namespace platform
