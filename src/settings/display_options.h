#pragma once

// Display and sound options beyond the practice settings: the colour scheme, whether a miss is
// also underlined, the miss sound's volume and the practice text size. They live in a file of
// their own beside the settings file ("Display.ini", UTF-8, one "Key=value" a line), so the
// settings file keeps its layout. A missing, short or damaged file never fails: each missing or
// unusable value takes its default, and the defaults look and sound exactly as without the file.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

#include "platform/file_store.h"

namespace settings {

inline const QString kDisplayOptionsFileName = QStringLiteral("Display.ini");

enum class ColourSchemeId { Standard, Dark, HighContrast };
inline constexpr std::array<ColourSchemeId, 3> kColourSchemes = {
    ColourSchemeId::Standard, ColourSchemeId::Dark, ColourSchemeId::HighContrast};

struct DisplayOptions {
    ColourSchemeId Scheme = ColourSchemeId::Standard;
    bool UnderlineMisses = false;
    int MissVolume = 70;  // percent, 0..100
    int TextSize = 100;   // percent, one of kTextSizes (text_size.h)
    bool operator==(const DisplayOptions&) const = default;
};

// The caption of a scheme in the display dialog ("標準", "ダーク", "ハイコントラスト").
QString SchemeCaption(ColourSchemeId scheme);
// Whether a miss is underlined when the user picks `scheme` (on in the high-contrast scheme).
bool UnderlineByDefault(ColourSchemeId scheme);

QByteArray DisplayOptionsText(const DisplayOptions& options);
DisplayOptions ParseDisplayOptions(const QByteArray& text);

QString DisplayOptionsPath(const QString& programFolder);
DisplayOptions LoadDisplayOptions(platform::FileStore& files, const QString& programFolder);
platform::WriteResult SaveDisplayOptions(platform::FileStore& files, const QString& programFolder,
                                         const DisplayOptions& options);

// ---- Colour schemes ----

struct Rgb {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    bool operator==(const Rgb&) const = default;
};

// The colours of the practice windows (the main window and the record detail). A scheme that
// keeps the desktop's palette (標準) changes no background; the others set every one.
struct ColourScheme {
    bool KeepsDesktopPalette = false;
    Rgb Window;         // window background (dialogs and panels of the practice windows)
    Rgb Text;           // plain text, the characters still to type
    Rgb Typed;          // characters already typed
    Rgb Miss;           // a missed character, the red countdown, the miss warning
    Rgb Corrected;      // the record detail's blue keystrokes
    Rgb LowerLine;      // the lower line's backdrop
    Rgb ReadyPanel;     // the "練習の始め方" panel
    Rgb Progress;       // the progress bar's fill
    Rgb Base;           // lists
    Rgb Highlight;      // selected list row / focus
    Rgb HighlightText;  // text on Highlight
    Rgb Focus;          // the frame around the control that has the keyboard
    Rgb Warning;        // the miss-limit warning's message
    Rgb RankTitle;      // the rank-in dialog's heading
    Rgb RankNumber;     // the rank-in dialog's rank
    Rgb NewRecord;      // the rank-in dialog's new-record line
};

const ColourScheme& SchemeOf(ColourSchemeId scheme);

// One text colour on one background, as the windows draw it.
struct ColourPair {
    const char* What;
    Rgb Foreground;
    Rgb Background;
};
// Every text/background pair the practice windows and their dialogs (the miss-limit warning,
// the rank-in dialog) draw in `scheme`, and the focus frame on its backgrounds.
std::array<ColourPair, 19> TextPairs(const ColourScheme& scheme);

// WCAG 2 relative luminance (0..1) and contrast ratio (1..21).
double RelativeLuminance(Rgb colour);
double ContrastRatio(Rgb a, Rgb b);

}  // namespace settings
