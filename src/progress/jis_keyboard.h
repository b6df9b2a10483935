#pragma once

// The main block of a JIS 106 keyboard as the weak-key map draws it: every key with its place
// (in key widths), its virtual-key code and the legends printed on it, and which key a counted
// key (weak_keys.h) is typed on.

#include <QString>
#include <vector>

#include "corpus/corpus.h"
#include "progress/weak_keys.h"

namespace progress {

struct KeyCap {
    int Code = 0;  // virtual-key code; 0 for keys that never type practice text
    double X = 0, Y = 0, W = 1, H = 1;
    QString Plain;    // ASCII legend without Shift ("1", "a" ...), or the key's name
    QString Shifted;  // with Shift ("!", "A" ...), empty when none
    QString Kana;     // kana legend(s), empty for keys without kana
};

inline constexpr double kKeyboardWidth = 15.0;  // in key widths
inline constexpr double kKeyboardHeight = 5.0;

const std::vector<KeyCap>& JisKeyboard();

// The index in JisKeyboard() of the key a counted key is typed on, or -1.
int KeyCapOf(corpus::InputMode mode, const QString& countedKey);

// Counts per key cap (a key's plain and shifted characters together), and the counted keys of
// each cap, for the map's colours and tooltips.
struct CapCounts {
    KeyCount Total;
    std::vector<std::pair<QString, KeyCount>> Keys;
};
std::vector<CapCounts> CountsByCap(corpus::InputMode mode, const WeakKeys& counts);

}  // namespace progress
