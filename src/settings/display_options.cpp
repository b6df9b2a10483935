/*
 * Holds the three colour schemes as constant tables and reads and writes the display options as
 * "Key=value" lines. DisplayOptionsText writes all four keys, and ParseDisplayOptions starts from
 * the defaults and overwrites only the values it accepts, so a damaged file falls back value by
 * value. SchemeOf maps an id to its table. TextPairs lists the foreground and background pairs the
 * windows draw in a scheme, and RelativeLuminance with ContrastRatio measure such a pair by the
 * WCAG 2 formulas.
 */
#include "settings/display_options.h"

#include "settings/text_size.h"

#include <QDir>
#include <QList>
#include <algorithm>
#include <cmath>

namespace settings {

namespace {

// One row per scheme ties the id to its key in the file and its dialog caption;
// ParseDisplayOptions accepts only the keys listed here.
struct SchemeName {
    ColourSchemeId Id;
    const char* Key;  // in the file
    const char* Caption;
};
constexpr SchemeName kSchemeNames[] = {
    {ColourSchemeId::Standard, "standard", "標準"},
    {ColourSchemeId::Dark, "dark", "ダーク"},
    {ColourSchemeId::HighContrast, "high-contrast", "ハイコントラスト"},
};

const SchemeName& NameOf(ColourSchemeId id) {
    for (const SchemeName& n : kSchemeNames) {
        if (n.Id == id) return n;
    }
    // An id without a row falls back to the first row, the standard scheme.
    return kSchemeNames[0];
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// 標準: the colours the windows have always had; the backgrounds stay the desktop's (Window is
// the usual desktop grey, for the contrast figures only).
constexpr ColourScheme kStandard{
    .KeepsDesktopPalette = true,
    .Window = {0xEF, 0xEF, 0xEF},
    .Text = kBlack,
    .Typed = {0xC0, 0xC0, 0xC0},
    .Miss = {0xFF, 0x00, 0x00},
    .Corrected = {0x00, 0x00, 0xFF},
    .LowerLine = kWhite,
    .ReadyPanel = {0xF4, 0xF4, 0xEA},
    .Progress = {0x00, 0x00, 0x80},
    .Base = kWhite,
    .Highlight = {0x30, 0x8C, 0xC6},
    .HighlightText = kWhite,
    .Focus = {0x30, 0x8C, 0xC6},
    .Warning = {0xC0, 0x00, 0x00},
    .RankTitle = {0x0A, 0x37, 0x61},
    .RankNumber = {0x00, 0x00, 0xC0},
    .NewRecord = {0x00, 0x00, 0x80},
};

constexpr ColourScheme kDark{
    .KeepsDesktopPalette = false,
    .Window = {0x20, 0x22, 0x26},
    .Text = {0xE8, 0xE8, 0xE8},
    .Typed = {0x8C, 0x8C, 0x8C},
    .Miss = {0xFF, 0x7B, 0x72},
    .Corrected = {0x79, 0xB8, 0xFF},
    .LowerLine = {0x16, 0x18, 0x1B},
    .ReadyPanel = {0x2C, 0x2F, 0x34},
    .Progress = {0x58, 0xA6, 0xFF},
    .Base = {0x16, 0x18, 0x1B},
    .Highlight = {0x2F, 0x5F, 0x9E},
    .HighlightText = kWhite,
    .Focus = {0x79, 0xB8, 0xFF},
    .Warning = {0xFF, 0x7B, 0x72},
    .RankTitle = {0xE8, 0xE8, 0xE8},
    .RankNumber = {0x79, 0xB8, 0xFF},
    .NewRecord = {0x79, 0xB8, 0xFF},
};

// At least 7:1 for every text on every background it is drawn on.
constexpr ColourScheme kHighContrast{
    .KeepsDesktopPalette = false,
    .Window = kBlack,
    .Text = kWhite,
    .Typed = {0xB0, 0xB0, 0xB0},
    .Miss = {0xFF, 0xD7, 0x00},
    .Corrected = {0x7F, 0xDB, 0xFF},
    .LowerLine = kBlack,
    .ReadyPanel = kBlack,
    .Progress = {0x00, 0xFF, 0xFF},
    .Base = kBlack,
    .Highlight = {0xFF, 0xFF, 0x00},
    .HighlightText = kBlack,
    .Focus = {0xFF, 0xFF, 0x00},
    .Warning = {0xFF, 0xD7, 0x00},
    .RankTitle = kWhite,
    .RankNumber = {0x7F, 0xDB, 0xFF},
    .NewRecord = {0x7F, 0xDB, 0xFF},
};

// WCAG 2 linearisation of an sRGB channel: 128 gives s = 0.502 and ((0.502 + 0.055) / 1.055)^2.4,
// about 0.216; very dark values take the straight s / 12.92 branch.
double Channel(std::uint8_t c) {
    const double s = c / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

}  // namespace

QString SchemeCaption(ColourSchemeId scheme) { return QString::fromUtf8(NameOf(scheme).Caption); }

bool UnderlineByDefault(ColourSchemeId scheme) { return scheme == ColourSchemeId::HighContrast; }

QByteArray DisplayOptionsText(const DisplayOptions& options) {
    QByteArray text;
    // Every key is written on each save, so the file always carries all four values.
    text += QByteArray("Scheme=") + NameOf(options.Scheme).Key + "\n";
    text += QByteArray("UnderlineMisses=") + (options.UnderlineMisses ? "1" : "0") + "\n";
    text += "MissVolume=" + QByteArray::number(options.MissVolume) + "\n";
    text += "TextSize=" + QByteArray::number(options.TextSize) + "\n";
    return text;
}

DisplayOptions ParseDisplayOptions(const QByteArray& text) {
    DisplayOptions options;
    // Each line is trimmed, so CR LF line ends and blanks around the '=' are ignored.
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        const qsizetype eq = line.indexOf('=');
        // Skips lines without '=' and lines whose key would be empty ('=' first).
        if (eq <= 0) continue;
        const QByteArray key = line.left(eq).trimmed();
        const QByteArray value = line.mid(eq + 1).trimmed();
        bool number = false;
        // Parsed once for every key, but only MissVolume and TextSize use the number.
        const int n = value.toInt(&number);
        if (key == "Scheme") {
            for (const SchemeName& s : kSchemeNames) {
                // An unknown scheme key keeps the value held so far; for every key, a later valid
                // line overrides an earlier one.
                if (value == s.Key) options.Scheme = s.Id;
            }
        } else if (key == "UnderlineMisses") {
            // Only "1" or "0" count; any other text such as "true" leaves the default.
            if (value == "1" || value == "0") options.UnderlineMisses = value == "1";
        } else if (key == "MissVolume") {
            // "MissVolume=150" or "MissVolume=x" is ignored and the default 70 stays.
            if (number && n >= 0 && n <= 100) options.MissVolume = n;
        } else if (key == "TextSize") {
            // The accepted sizes are decided by IsTextSize, so a size that it rejects keeps the
            // default 100.
            if (number && IsTextSize(n)) options.TextSize = n;
        }
    }
    return options;
}

QString DisplayOptionsPath(const QString& programFolder) {
    return QDir(programFolder).filePath(kDisplayOptionsFileName);
}

DisplayOptions LoadDisplayOptions(platform::FileStore& files, const QString& programFolder) {
    // Far more than the file ever holds: a huge file is damage, not options.
    return ParseDisplayOptions(files.Read(DisplayOptionsPath(programFolder), 4096));
}

platform::WriteResult SaveDisplayOptions(platform::FileStore& files, const QString& programFolder,
                                         const DisplayOptions& options) {
    // Writes the whole text each time; nothing of the old file is merged.
    return files.Replace(DisplayOptionsPath(programFolder), DisplayOptionsText(options));
}

const ColourScheme& SchemeOf(ColourSchemeId scheme) {
    // The switch has no default: Standard, and any value outside the enum, reach the final return
    // of kStandard.
    switch (scheme) {
        case ColourSchemeId::Dark:
            return kDark;
        case ColourSchemeId::HighContrast:
            return kHighContrast;
        case ColourSchemeId::Standard:
            break;
    }
    return kStandard;
}

// Each entry pairs a colour with the background it is drawn on. The lower line, ready panel, lists
// and selected row use their own backgrounds, and the focus frame is checked on both the window
// and the lists.
std::array<ColourPair, 19> TextPairs(const ColourScheme& s) {
    return {{
        {"text", s.Text, s.Window},
        {"typed", s.Typed, s.Window},
        {"miss", s.Miss, s.Window},
        {"corrected", s.Corrected, s.Window},
        {"lower line text", s.Text, s.LowerLine},
        {"lower line typed", s.Typed, s.LowerLine},
        {"lower line miss", s.Miss, s.LowerLine},
        {"ready panel", s.Text, s.ReadyPanel},
        {"list text", s.Text, s.Base},
        {"selected row", s.HighlightText, s.Highlight},
        {"progress bar", s.Progress, s.Window},
        {"miss on list", s.Miss, s.Base},
        {"miss-limit warning", s.Warning, s.Window},
        {"rank-in heading", s.RankTitle, s.Window},
        {"rank-in rank", s.RankNumber, s.Window},
        {"rank-in new record", s.NewRecord, s.Window},
        {"rank-in text", s.Text, s.Window},
        {"focus frame", s.Focus, s.Window},
        {"focus frame on a list", s.Focus, s.Base},
    }};
}

double RelativeLuminance(Rgb c) {
    return 0.2126 * Channel(c.R) + 0.7152 * Channel(c.G) + 0.0722 * Channel(c.B);
}

double ContrastRatio(Rgb a, Rgb b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The lighter luminance always goes on top, so the argument order does not matter: white on
    // black gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace settings
