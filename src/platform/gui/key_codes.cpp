#include "platform/gui/key_codes.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <array>

namespace platform::KeyCodes {

namespace {

// X keycode → virtual-key code on a jp106 keyboard. 0 = no entry.
constexpr std::array<quint8, 256> BuildScanTable() {
    std::array<quint8, 256> t{};
    // Digits 1..9, 0.
    for (int i = 0; i < 9; ++i) t[10 + i] = static_cast<quint8>(49 + i);
    t[19] = 48;
    // Letter rows.
    constexpr quint8 top[] = {81, 87, 69, 82, 84, 89, 85, 73, 79, 80};  // q w e r t y u i o p
    for (int i = 0; i < 10; ++i) t[24 + i] = top[i];
    constexpr quint8 home[] = {65, 83, 68, 70, 71, 72, 74, 75, 76};  // a s d f g h j k l
    for (int i = 0; i < 9; ++i) t[38 + i] = home[i];
    constexpr quint8 bottom[] = {90, 88, 67, 86, 66, 78, 77};  // z x c v b n m
    for (int i = 0; i < 7; ++i) t[52 + i] = bottom[i];
    // Punctuation keys of the JIS layout.
    t[20] = 189;   // - =
    t[21] = 222;   // ^ ~
    t[132] = 220;  // ¥ |
    t[34] = 192;   // @ `
    t[35] = 219;   // [ {
    t[47] = 187;   // ; +
    t[48] = 186;   // : *
    t[51] = 221;   // ] }
    t[59] = 188;   // , <
    t[60] = 190;   // . >
    t[61] = 191;   // / ?
    t[97] = 226;   // \ _ (ろ)
    t[65] = 32;    // space
    // Control and editing keys.
    t[9] = 27;     // Esc
    t[22] = 8;     // Backspace
    t[23] = 9;     // Tab
    t[36] = 13;    // Return
    t[104] = 13;   // keypad Enter
    t[50] = 16;    // Shift left
    t[62] = 16;    // Shift right
    t[37] = 17;    // Control left
    t[105] = 17;   // Control right
    t[64] = 18;    // Alt left
    t[108] = 18;   // Alt right
    t[66] = 240;   // 英数 (Caps Lock)
    t[49] = 243;   // 半角/全角
    t[100] = 28;   // 変換
    t[102] = 29;   // 無変換
    t[101] = 242;  // カタカナ/ひらがな
    t[133] = 91;   // left Windows key
    t[134] = 92;   // right Windows key
    t[135] = 93;   // Apps
    t[127] = 19;   // Pause
    t[107] = 44;   // Print
    t[78] = 145;   // Scroll Lock
    t[77] = 144;   // Num Lock
    t[118] = 45;   // Insert
    t[119] = 46;   // Delete
    t[110] = 36;   // Home
    t[115] = 35;   // End
    t[112] = 33;   // Page Up
    t[117] = 34;   // Page Down
    t[111] = 38;   // Up
    t[113] = 37;   // Left
    t[114] = 39;   // Right
    t[116] = 40;   // Down
    // F1..F10, F11, F12.
    for (int i = 0; i < 10; ++i) t[67 + i] = static_cast<quint8>(112 + i);
    t[95] = 122;
    t[96] = 123;
    // Keypad.
    t[90] = 96;
    t[87] = 97;
    t[88] = 98;
    t[89] = 99;
    t[83] = 100;
    t[84] = 101;
    t[85] = 102;
    t[79] = 103;
    t[80] = 104;
    t[81] = 105;
    t[63] = 106;   // *
    t[86] = 107;   // +
    t[82] = 109;   // -
    t[91] = 110;   // .
    t[106] = 111;  // /
    return t;
}

constexpr std::array<quint8, 256> kScanTable = BuildScanTable();

// A character of the JIS layout → the key it is on (with or without Shift).
int FromJisCharacter(int key) {
    switch (key) {
        case '-':
        case '=':
            return 189;
        case '^':
        case '~':
            return 222;
        case '|':
            return 220;
        case '@':
        case '`':
            return 192;
        case '[':
        case '{':
            return 219;
        case ';':
        case '+':
            return 187;
        case ':':
        case '*':
            return 186;
        case ']':
        case '}':
            return 221;
        case ',':
        case '<':
            return 188;
        case '.':
        case '>':
            return 190;
        case '/':
        case '?':
            return 191;
        case '_':
            return 226;
        case '\\':
            return 220;  // the yen key; the ろ key is only known by its scan code
        case '!':
            return 49;
        case '"':
            return 50;
        case '#':
            return 51;
        case '$':
            return 52;
        case '%':
            return 53;
        case '&':
            return 54;
        case '\'':
            return 55;
        case '(':
            return 56;
        case ')':
            return 57;
        default:
            return 0;
    }
}

bool OnWindows() { return QGuiApplication::platformName() == QLatin1String("windows"); }

}  // namespace

int FromScanCode(quint32 x11Keycode) {
    return x11Keycode < kScanTable.size() ? kScanTable[x11Keycode] : 0;
}

int FromQtKey(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 65 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 48 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Space:
            return 32;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
            return 18;
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
            return 91;
        case Qt::Key_Super_R:
            return 92;
        case Qt::Key_Menu:
            return 93;
        case Qt::Key_CapsLock:
        case Qt::Key_Eisu_toggle:
        case Qt::Key_Eisu_Shift:
            return 240;
        case Qt::Key_Zenkaku_Hankaku:
        case Qt::Key_Zenkaku:
        case Qt::Key_Hankaku:
            return 243;
        case Qt::Key_Henkan:
            return 28;
        case Qt::Key_Muhenkan:
            return 29;
        case Qt::Key_Hiragana_Katakana:
        case Qt::Key_Hiragana:
        case Qt::Key_Katakana:
            return 242;
        case Qt::Key_Pause:
            return 19;
        case Qt::Key_Print:
            return 44;
        case Qt::Key_ScrollLock:
            return 145;
        case Qt::Key_NumLock:
            return 144;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_End:
            return 35;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_yen:
            return 220;
        default:
            return FromJisCharacter(qtKey);
    }
}

int MaskOf(Qt::KeyboardModifiers modifiers) {
    int mask = 0;
    if (modifiers & Qt::ShiftModifier) mask |= kShiftMask;
    if (modifiers & Qt::ControlModifier) mask |= kControlMask;
    if (modifiers & Qt::AltModifier) mask |= kAltMask;
    return mask;
}

namespace {

int CodeOf(const QKeyEvent& event, Source source) {
    if (source == Source::WindowsNative && event.nativeVirtualKey() != 0) {
        return static_cast<int>(event.nativeVirtualKey());
    }
    if (source == Source::ScanCode && event.nativeScanCode() != 0) {
        const int code = FromScanCode(event.nativeScanCode());
        if (code != 0) return code;
    }
    return FromQtKey(event.key());
}

}  // namespace

KeyDown FromEvent(const QKeyEvent& event, Source source) {
    if (source == Source::Automatic)
        source = OnWindows() ? Source::WindowsNative : Source::ScanCode;
    KeyDown down;
    down.Code = CodeOf(event, source);
    down.Mask = MaskOf(event.modifiers());
    // Qt leaves a modifier key's own bit out of its press event; the key is down, so it counts.
    if (event.type() == QEvent::KeyPress) {
        if (down.Code == kShift) down.Mask |= kShiftMask;
        if (down.Code == kControl) down.Mask |= kControlMask;
        if (down.Code == kAlt) down.Mask |= kAltMask;
    }
    return down;
}

}  // namespace platform::KeyCodes
