// Qt key events → virtual-key codes and modifier masks of the JIS keyboard.
#include "platform/gui/key_codes.h"

#include <QKeyEvent>
#include <QtTest>

using platform::KeyCodes::FromEvent;
using platform::KeyCodes::Source;

namespace {

// Builds a key press with the given native scan code and native virtual key, native modifiers 0
// and `text`, so each test controls exactly which native fields `FromEvent` can read.
QKeyEvent Press(int key, Qt::KeyboardModifiers mods, quint32 scan, quint32 vk,
                const QString& text) {
    return QKeyEvent(QEvent::KeyPress, key, mods, scan, vk, 0, text);
}

}  // namespace

// The rows expect `Mask` to add 1 for Shift, 2 for Ctrl and 4 for Alt, so Ctrl+Alt gives 6, while
// `Code` is the virtual-key number of the JIS key.
class KeyCodesTest : public QObject {
    Q_OBJECT

 private slots:
    // The X scan code decides, whatever key and character the layout produced.
    void scanCodes_data() {
        // `scan` is the native scan code; `mods` and `mask` are plain ints so the rows can list
        // numbers, and `scanCodes` turns `mods` back into Qt::KeyboardModifiers.
        QTest::addColumn<quint32>("scan");
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("mask");
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        // Letters and digits expect their uppercase ASCII value, whatever the case of `text`: scan
        // 38 gives 65 for "a", and scan 52 gives 90 for "z".
        QTest::newRow("a") << 38u << int(Qt::Key_A) << none << "a" << 65 << 0;
        QTest::newRow("q") << 24u << int(Qt::Key_Q) << none << "q" << 81 << 0;
        QTest::newRow("p") << 33u << int(Qt::Key_P) << none << "p" << 80 << 0;
        QTest::newRow("l") << 46u << int(Qt::Key_L) << none << "l" << 76 << 0;
        QTest::newRow("z") << 52u << int(Qt::Key_Z) << none << "z" << 90 << 0;
        QTest::newRow("m") << 58u << int(Qt::Key_M) << none << "m" << 77 << 0;
        // Shift leaves the code alone and only sets mask bit 1: "Z" still gives 90.
        QTest::newRow("shift+z (っ)") << 52u << int(Qt::Key_Z) << shift << "Z" << 90 << 1;
        QTest::newRow("1") << 10u << int(Qt::Key_1) << none << "1" << 49 << 0;
        QTest::newRow("9") << 18u << int(Qt::Key_9) << none << "9" << 57 << 0;
        QTest::newRow("0") << 19u << int(Qt::Key_0) << none << "0" << 48 << 0;
        // Qt gives no key (0) and no text here, so only scan 19 can produce 48.
        QTest::newRow("shift+0 (を)") << 19u << 0 << shift << "" << 48 << 1;
        QTest::newRow("shift+3 (ぁ) gives #")
            << 12u << int(Qt::Key_NumberSign) << shift << "#" << 51 << 1;
        QTest::newRow("minus") << 20u << int(Qt::Key_Minus) << none << "-" << 189 << 0;
        QTest::newRow("caret") << 21u << int(Qt::Key_AsciiCircum) << none << "^" << 222 << 0;
        // The yen and ro keys both arrive as Key_Backslash with "\\"; only scans 132 and 97
        // separate them into 220 and 226.
        QTest::newRow("yen") << 132u << int(Qt::Key_Backslash) << none << "\\" << 220 << 0;
        QTest::newRow("ro") << 97u << int(Qt::Key_Backslash) << none << "\\" << 226 << 0;
        QTest::newRow("shift+ro") << 97u << int(Qt::Key_Underscore) << shift << "_" << 226 << 1;
        QTest::newRow("at") << 34u << int(Qt::Key_At) << none << "@" << 192 << 0;
        QTest::newRow("bracketleft") << 35u << int(Qt::Key_BracketLeft) << none << "[" << 219 << 0;
        QTest::newRow("shift+[ (「)") << 35u << int(Qt::Key_BraceLeft) << shift << "{" << 219 << 1;
        QTest::newRow("semicolon") << 47u << int(Qt::Key_Semicolon) << none << ";" << 187 << 0;
        QTest::newRow("colon") << 48u << int(Qt::Key_Colon) << none << ":" << 186 << 0;
        QTest::newRow("bracketright")
            << 51u << int(Qt::Key_BracketRight) << none << "]" << 221 << 0;
        QTest::newRow("comma") << 59u << int(Qt::Key_Comma) << none << "," << 188 << 0;
        QTest::newRow("shift+comma (、)") << 59u << int(Qt::Key_Less) << shift << "<" << 188 << 1;
        QTest::newRow("period") << 60u << int(Qt::Key_Period) << none << "." << 190 << 0;
        QTest::newRow("slash") << 61u << int(Qt::Key_Slash) << none << "/" << 191 << 0;
        QTest::newRow("space") << 65u << int(Qt::Key_Space) << none << " " << 32 << 0;
        // Left and right Shift (scans 50 and 62) both expect 16, with mask 1 because the Shift
        // modifier is held.
        QTest::newRow("shift left") << 50u << int(Qt::Key_Shift) << shift << "" << 16 << 1;
        QTest::newRow("shift right") << 62u << int(Qt::Key_Shift) << shift << "" << 16 << 1;
        QTest::newRow("esc") << 9u << int(Qt::Key_Escape) << none << "\x1b" << 27 << 0;
        QTest::newRow("ctrl+alt+t")
            << 28u << int(Qt::Key_T) << int(Qt::ControlModifier | Qt::AltModifier) << "" << 84 << 6;
        QTest::newRow("f11") << 95u << int(Qt::Key_F11) << none << "" << 122 << 0;
        QTest::newRow("left arrow") << 113u << int(Qt::Key_Left) << none << "" << 37 << 0;
        QTest::newRow("muhenkan") << 102u << int(Qt::Key_Muhenkan) << none << "" << 29 << 0;
        QTest::newRow("left windows") << 133u << int(Qt::Key_Super_L) << none << "" << 91 << 0;
        QTest::newRow("apps") << 135u << int(Qt::Key_Menu) << none << "" << 93 << 0;
        QTest::newRow("katakana/hiragana")
            << 101u << int(Qt::Key_Hiragana_Katakana) << none << "" << 242 << 0;
        // A kana layout gives other keys and characters; the scan code still names the key.
        QTest::newRow("kana lock: ち on a") << 38u << 0x3061 << none << "ち" << 65 << 0;
        // Scan 250 yields no key, so the Qt key decides: Key_B gives 66, as it would in `qtKeys`.
        QTest::newRow("unknown scan code falls back to the key")
            << 250u << int(Qt::Key_B) << none << "b" << 66 << 0;
    }
    // Runs once per `scanCodes_data` row and checks both `Code` and `Mask`.
    void scanCodes() {
        QFETCH(quint32, scan);
        QFETCH(int, qtKey);
        QFETCH(int, mods);
        QFETCH(QString, text);
        QFETCH(int, code);
        QFETCH(int, mask);
        // Native virtual key 0 leaves the scan code as the only native input, and Source::ScanCode
        // selects that path.
        const QKeyEvent e = Press(qtKey, Qt::KeyboardModifiers(mods), scan, 0, text);
        const auto down = FromEvent(e, Source::ScanCode);
        QCOMPARE(down.Code, code);
        QCOMPARE(down.Mask, mask);
    }

    // Without a scan code (offscreen, other platforms) the Qt key is read on the JIS layout.
    void qtKeys_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("mask");
        // Shifted punctuation is traced back to the JIS key that produces it: an apostrophe is
        // Shift+7, so 55 with mask 1.
        QTest::newRow("A") << int(Qt::Key_A) << 0 << 65 << 0;
        QTest::newRow("5") << int(Qt::Key_5) << 0 << 53 << 0;
        QTest::newRow("shift+7 apostrophe (ゃ)")
            << int(Qt::Key_Apostrophe) << int(Qt::ShiftModifier) << 55 << 1;
        QTest::newRow("shift+8 parenleft (ゅ)")
            << int(Qt::Key_ParenLeft) << int(Qt::ShiftModifier) << 56 << 1;
        // On JIS "=" is Shift+minus, so it takes the minus key's 189.
        QTest::newRow("equal is shift+minus")
            << int(Qt::Key_Equal) << int(Qt::ShiftModifier) << 189 << 1;
        QTest::newRow("underscore is the ro key")
            << int(Qt::Key_Underscore) << int(Qt::ShiftModifier) << 226 << 1;
        QTest::newRow("backslash is the yen key") << int(Qt::Key_Backslash) << 0 << 220 << 0;
        QTest::newRow("yen") << int(Qt::Key_yen) << 0 << 220 << 0;
        QTest::newRow("greater (。)") << int(Qt::Key_Greater) << int(Qt::ShiftModifier) << 190 << 1;
        QTest::newRow("return") << int(Qt::Key_Return) << 0 << 13 << 0;
        // The keypad flag adds nothing to the mask: Enter gives 13 with mask 0, the same as
        // Return.
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 13 << 0;
        QTest::newRow("ctrl") << int(Qt::Key_Control) << int(Qt::ControlModifier) << 17 << 2;
        QTest::newRow("alt") << int(Qt::Key_Alt) << int(Qt::AltModifier) << 18 << 4;
        QTest::newRow("f1") << int(Qt::Key_F1) << 0 << 112 << 0;
        QTest::newRow("eisu") << int(Qt::Key_Eisu_toggle) << 0 << 240 << 0;
        // A key with no virtual-key equivalent gives code 0 and mask 0.
        QTest::newRow("no code") << int(Qt::Key_VolumeUp) << 0 << 0 << 0;
    }
    void qtKeys() {
        QFETCH(int, qtKey);
        QFETCH(int, mods);
        QFETCH(int, code);
        QFETCH(int, mask);
        // Scan code, virtual key and text are all empty, so the default source has only the Qt key
        // to read.
        const QKeyEvent e = Press(qtKey, Qt::KeyboardModifiers(mods), 0, 0, QString());
        const auto automatic = FromEvent(e);
        QCOMPARE(automatic.Code, code);
        QCOMPARE(automatic.Mask, mask);
        // The explicit QtKey source must give the same code as the default choice for the same
        // event.
        QCOMPARE(FromEvent(e, Source::QtKey).Code, code);
    }

    // On Windows the native virtual key is the code; without one the Qt key is used.
    void windowsNative() {
        // The native virtual key is returned unchanged: 226 for the ro key here, and 223 in the
        // next event despite the same Qt key and scan code.
        const QKeyEvent ro = Press(Qt::Key_Backslash, Qt::NoModifier, 0x73, 226, "\\");
        QCOMPARE(FromEvent(ro, Source::WindowsNative).Code, 226);
        const QKeyEvent ro223 = Press(Qt::Key_Backslash, Qt::NoModifier, 0x73, 223, "\\");
        QCOMPARE(FromEvent(ro223, Source::WindowsNative).Code, 223);
        // With virtual key 0 the Qt key decides: K gives 75, and Shift gives mask 1.
        const QKeyEvent synthesized = Press(Qt::Key_K, Qt::ShiftModifier, 0, 0, "K");
        const auto down = FromEvent(synthesized, Source::WindowsNative);
        QCOMPARE(down.Code, 75);
        QCOMPARE(down.Mask, 1);
    }
};

// QTEST_MAIN provides main(), which creates the application and runs each slot, feeding every row
// of a `_data` slot to the test of the same name.
QTEST_MAIN(KeyCodesTest)
#include "key_codes_test.moc"
