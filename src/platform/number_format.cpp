#include "platform/number_format.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace platform {

QString FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    // Shortest decimal form first, so binary noise (2.67499999...) does not decide a half.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15e", value);
    // Parse mantissa digits and exponent of d.ddddddddddddddde±XX.
    std::string s(buf);
    bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    size_t ePos = s.find('e');
    int exponent = std::stoi(s.substr(ePos + 1));
    std::string digits = s.substr(0, 1) + s.substr(2, ePos - 2);  // 16 significant digits
    // Keep 15 significant digits, rounding half up on the 16th.
    bool up = digits[15] >= '5';
    digits.resize(15);
    if (up) {
        int i = 14;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            digits.resize(15);
            ++exponent;
        }
    }
    // digits represent d.dddd... x 10^exponent. Build integer-scaled value: keep the digits up
    // to 10^-decimals, round half away from zero on the next one.
    int keep = exponent + 1 + decimals;  // number of leading digits kept
    std::string kept;
    bool roundUp = false;
    if (keep <= 0) {
        kept = "0";
        roundUp = keep == 0 && digits[0] >= '5';
    } else {
        std::string padded = digits;
        if (static_cast<int>(padded.size()) < keep + 1) padded.append(keep + 1 - padded.size(), '0');
        kept = padded.substr(0, keep);
        roundUp = padded[keep] >= '5';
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
    std::string out = (negative && !zero ? "-" : "") + intPart;
    if (decimals > 0) out += "." + fracPart;
    return QString::fromStdString(out);
}

QString PadLeft(const QString& text, int width) {
    if (text.size() >= width) return text;
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}

}  // namespace platform
