#pragma once

// The program's key vocabulary, shared by the run (engine) and the windows: the virtual-key codes
// of a Japanese (JIS, 106/109-key) keyboard as the record files store them, the modifier mask,
// and how a kana key is written to a keystroke record. QtCore only; turning a key event into a
// code is platform/gui/key_codes.h.

namespace platform::KeyCodes {

inline constexpr int kBackspace = 8;
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kAlt = 18;
inline constexpr int kEscape = 27;
inline constexpr int kMuhenkan = 29;  // 無変換
inline constexpr int kSpace = 32;
inline constexpr int kLeftWindows = 91;
inline constexpr int kApps = 93;
inline constexpr int kF11 = 122;
inline constexpr int kRo = 226;           // the ろ key ("\" and "_")
inline constexpr int kRoOtherCode = 223;  // the ろ key as some keyboards report it
inline constexpr int kImeProcess = 229;   // a key the input method took
inline constexpr int kKanaToggle = 242;   // カタカナ/ひらがな
inline constexpr int kEisu = 240;         // 英数 (Caps Lock)

// Modifier mask of a key-down: Shift 1 + Ctrl 2 + Alt 4.
inline constexpr int kShiftMask = 1;
inline constexpr int kControlMask = 2;
inline constexpr int kAltMask = 4;

// A kana key as a keystroke record and the kana table write it: the code plus 1000 times the
// modifier mask (so a Shift kana is 1000 + its key's code).
inline constexpr int kMaskFactor = 1000;
constexpr int LoggedKey(int code, int mask) { return code + kMaskFactor * mask; }
constexpr int CodeOfLoggedKey(int logged) { return logged % kMaskFactor; }
constexpr int MaskOfLoggedKey(int logged) { return logged / kMaskFactor; }
// The logged key with only its Shift state left (Ctrl and Alt dropped): which kana it typed.
constexpr int ShiftStateOnly(int logged) {
    return LoggedKey(CodeOfLoggedKey(logged), MaskOfLoggedKey(logged) & kShiftMask);
}

// Keys a run swallows without matching them: Ctrl, 英数, the left Windows key, 無変換,
// カタカナ/ひらがな and Apps (Alt and the input method's 229 have their own handling).
constexpr bool IsIgnoredInRun(int code) {
    switch (code) {
        case kControl:
        case kEisu:
        case kLeftWindows:
        case kMuhenkan:
        case kKanaToggle:
        case kApps:
            return true;
        default:
            return false;
    }
}

}  // namespace platform::KeyCodes
