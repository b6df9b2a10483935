#include "platform/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

constexpr int kDigits = 15;

// The value's shortest decimal form: 15 significant digits d.dddd… × 10^exponent, rounded half
// up on the 16th, so binary noise (2.67499999...) does not decide a half. No allocation.
struct Shortest {
    char digits[kDigits];
    int exponent;
    bool negative;
};

Shortest ShortestOf(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15e", value);  // [-]d.ddddddddddddddde±XX
    Shortest s{};
    const char* p = buf;
    s.negative = *p == '-';
    if (s.negative) ++p;
    char sixteen[kDigits + 1];
    sixteen[0] = p[0];
    for (int i = 1; i <= kDigits; ++i) sixteen[i] = p[i + 1];
    s.exponent = std::atoi(p + kDigits + 3);
    for (int i = 0; i < kDigits; ++i) s.digits[i] = sixteen[i];
    if (sixteen[kDigits] >= '5') {
        int i = kDigits - 1;
        while (i >= 0 && s.digits[i] == '9') s.digits[i--] = '0';
        if (i >= 0) {
            ++s.digits[i];
        } else {
            s.digits[0] = '1';  // 9.99…9 became 10.00…0
            ++s.exponent;
        }
    }
    return s;
}

// Digit i of the shortest form counted from its first, '0' past the 15th.
char DigitAt(const Shortest& s, int i) { return i < kDigits ? s.digits[i] : '0'; }

}  // namespace

QString FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    const Shortest s = ShortestOf(value);
    // Keep the digits up to 10^-decimals, round half away from zero on the next one.
    const int keep = s.exponent + 1 + decimals;  // number of leading digits kept
    std::string kept;
    bool roundUp = false;
    if (keep <= 0) {
        kept = "0";
        roundUp = keep == 0 && s.digits[0] >= '5';
    } else {
        for (int i = 0; i < keep; ++i) kept += DigitAt(s, i);
        roundUp = DigitAt(s, keep) >= '5';
    }
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i >= 0) {
            ++kept[i];
        } else {
            kept.insert(kept.begin(), '1');
        }
    }
    // kept is the value x 10^decimals as an integer string.
    if (static_cast<int>(kept.size()) <= decimals) kept.insert(0, decimals + 1 - kept.size(), '0');
    std::string intPart = kept.substr(0, kept.size() - decimals);
    std::string fracPart = kept.substr(kept.size() - decimals);
    size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
    bool zero = intPart == "0" && fracPart.find_first_not_of('0') == std::string::npos;
    std::string out = (s.negative && !zero ? "-" : "") + intPart;
    if (decimals > 0) out += "." + fracPart;
    return QString::fromStdString(out);
}

std::int64_t FixedScaled(double value, int decimals) {
    if (!std::isfinite(value)) return 0;
    double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const double scaled = std::fabs(value) * scale;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // Away from a half the shortest form (15 digits) cannot move the result: round directly.
    // Near a half, decide on the shortest form's digits as FormatFixed does.
    std::int64_t result = 0;
    if (std::fabs(fraction - 0.5) > 1e-12 * (scaled + 1)) {
        result = static_cast<std::int64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    } else {
        const Shortest s = ShortestOf(value);
        const int keep = s.exponent + 1 + decimals;
        for (int i = 0; i < keep; ++i) result = result * 10 + (DigitAt(s, i) - '0');
        if (keep >= 0 && DigitAt(s, keep) >= '5') ++result;
    }
    return value < 0 ? -result : result;
}

QString PadLeft(const QString& text, int width) {
    if (text.size() >= width) return text;
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}

}  // namespace platform
