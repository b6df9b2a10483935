#pragma once

// Keys as the keyboard delivers them to a window under test: a press and a release sent to the
// widget that has the keyboard in `window` (or `fallback`), with X's scan code where it matters.

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/gui/key_codes.h"

namespace window_test {

// The X scan code of a key code of the JIS keyboard (inverse of the key-code table); 0 for none.
inline quint32 ScanCodeOf(int vk) {
    for (quint32 scan = 8; scan < 256; ++scan) {
        if (platform::KeyCodes::FromScanCode(scan) == vk) return scan;
    }
    return 0;
}

// The focus widget when it belongs to `window`, otherwise `fallback`.
inline QWidget* KeyTarget(const QWidget* window, QWidget* fallback) {
    QWidget* f = QApplication::focusWidget();
    return f != nullptr && f->window() == window ? f : fallback;
}

inline void SendKey(QWidget* target, int qtKey, Qt::KeyboardModifiers mods, quint32 scan,
                    const QString& text) {
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, scan, 0, 0, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, scan, 0, 0, text);
    QApplication::sendEvent(target, &release);
}

// A character as the keyboard delivers it in romaji and English input.
inline void TypeChar(QWidget* target, QChar c) {
    const int key = c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode());
    SendKey(target, key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, 0, QString(c));
}

}  // namespace window_test
