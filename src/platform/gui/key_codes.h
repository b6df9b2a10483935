#pragma once

#include <Qt>
#include <QtGlobal>

#include "platform/key_codes.h"

class QKeyEvent;

namespace platform {

// Key-down events in the program's own key vocabulary: the virtual-key codes of a Japanese
// (JIS, 106/109-key) keyboard as stored in the record files (65..90 letters, 48..57 digits,
// 186..192 / 219..222 / 226 punctuation, 27 Esc, 16 Shift, 229 IME processing …) and the
// modifier mask Shift 1, Ctrl 2, Alt 4.
//
// Where the code comes from:
//  - Windows: the native virtual key of the event.
//  - X11 / Wayland: the native scan code (X keycode = evdev code + 8) through the jp106 table,
//    so the yen key (220) and the ろ key (226) are told apart although both give Qt::Key_Backslash,
//    and the physical key is found whatever layout or kana lock is active.
//  - Anything else, or a scan code the table does not know: the Qt key, read as a key of the JIS
//    layout (a shifted character gives the key it is on, "!" → 49, "_" → 226).
// 0 means "no code" (an event without any usable key).
namespace KeyCodes {

enum class Source { Automatic, WindowsNative, ScanCode, QtKey };

struct KeyDown {
    int Code = 0;  // virtual-key code, 0 when unknown
    int Mask = 0;  // Shift 1 + Ctrl 2 + Alt 4
};

// The code and mask of a key event. Automatic picks the source by the running platform.
KeyDown FromEvent(const QKeyEvent& event, Source source = Source::Automatic);

// The pieces, for callers that hold no event.
int FromScanCode(quint32 x11Keycode);  // 0 when the table has no entry
int FromQtKey(int qtKey);              // 0 when the key has no code
int MaskOf(Qt::KeyboardModifiers modifiers);

}  // namespace KeyCodes

}  // namespace platform
