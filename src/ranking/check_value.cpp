#include "ranking/check_value.h"

#include <QRegularExpression>
#include <array>
#include <vector>

#include "ranking/entry_summary.h"

namespace ranking {

namespace {

using DigitTable = std::array<int, 10>;

// A quasigroup of order 10 (a Latin square: every row and every column holds each digit once),
// the one of H. M. Damm's check-digit scheme. Because of the Latin-square property, two digit
// strings that differ in one place always end in different states.
constexpr std::array<DigitTable, 10> kChain = {{
    {0, 3, 1, 7, 5, 9, 8, 6, 4, 2},
    {7, 0, 9, 2, 1, 5, 4, 8, 6, 3},
    {4, 2, 0, 6, 8, 7, 1, 3, 5, 9},
    {1, 7, 5, 0, 9, 8, 3, 4, 2, 6},
    {6, 1, 2, 3, 0, 4, 5, 9, 7, 8},
    {3, 6, 7, 4, 2, 0, 9, 5, 8, 1},
    {5, 8, 6, 9, 7, 2, 0, 1, 3, 4},
    {8, 9, 4, 5, 3, 6, 2, 0, 1, 7},
    {9, 4, 3, 8, 6, 1, 7, 2, 0, 5},
    {2, 5, 8, 1, 4, 3, 6, 7, 9, 0},
}};

// The digit-substitution table of each of the seven characters.
constexpr std::array<DigitTable, kCheckValueLength> kSubstitution = {{
    {7, 2, 9, 4, 0, 8, 1, 6, 3, 5},
    {3, 8, 0, 6, 9, 1, 5, 2, 7, 4},
    {5, 0, 7, 1, 8, 3, 9, 4, 2, 6},
    {9, 6, 4, 8, 2, 7, 0, 3, 5, 1},
    {1, 5, 3, 0, 6, 4, 2, 9, 8, 7},
    {8, 4, 6, 2, 7, 0, 3, 1, 9, 5},
    {2, 9, 1, 5, 3, 6, 8, 7, 0, 4},
}};

// The character each final state stands for, per position of the check value.
constexpr std::array<const char*, kCheckValueLength> kSymbols = {
    "K7RXE3NUAH", "T4CMW9PFYD", "H6VAL3XNE7", "R9DKU4TYC6",
    "N3EWH7MAP9", "Y6FCR4LUX3", "P7TN9DKEW4",
};

// The checked text as a digit string: its UTF-8 bytes, each as three decimal digits.
std::vector<int> DigitsOf(const QString& text) {
    std::vector<int> digits;
    const QByteArray bytes = text.toUtf8();
    digits.reserve(static_cast<size_t>(bytes.size()) * 3);
    for (const char ch : bytes) {
        const int b = static_cast<unsigned char>(ch);
        digits.push_back(b / 100);
        digits.push_back(b / 10 % 10);
        digits.push_back(b % 10);
    }
    return digits;
}

}  // namespace

QString CheckValue(const QStringList& checkedLines) {
    const std::vector<int> digits = DigitsOf(checkedLines.join(QStringLiteral("\r\n")));
    QString value;
    for (int k = 0; k < kCheckValueLength; ++k) {
        const DigitTable& substitution = kSubstitution[static_cast<size_t>(k)];
        int state = 0;
        for (size_t j = 0; j < digits.size(); ++j) {
            const int shifted = static_cast<int>(
                (static_cast<size_t>(digits[j]) + static_cast<size_t>(k + 1) * j) % 10);
            state = kChain[static_cast<size_t>(state)]
                          [static_cast<size_t>(substitution[static_cast<size_t>(shifted)])];
        }
        value += QLatin1Char(kSymbols[static_cast<size_t>(k)][state]);
    }
    return value;
}

bool VerifyEntry(const QString& text) {
    static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(kLineEnd);
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.size() != kSummaryLines) return false;
    for (int i = 0; i < kSummaryLines; ++i) {
        if (i != 1 && !lines[i].startsWith(LineCaption(i))) return false;
    }
    if (lines[1] != VersionLine(InputMode::Romaji) && lines[1] != VersionLine(InputMode::Kana) &&
        lines[1] != VersionLine(InputMode::English)) {
        return false;
    }
    const QString value = lines[kSummaryLines - 1].mid(LineCaption(kSummaryLines - 1).size());
    return value == CheckValue(lines.mid(kFirstCheckedLine, kCheckedLineCount));
}

}  // namespace ranking
