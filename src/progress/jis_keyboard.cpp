/*
 * Lays out a JIS keyboard as key caps with positions and sizes in key units, built once on first
 * use, and maps the counted characters of a typing mode to caps so per-key counts can be summed on
 * the keyboard. KeyCapOf finds a cap by its label or, in kana mode, by a key code; CountsByCap
 * uses it to group WeakKeys counts by cap.
 */
#include "progress/jis_keyboard.h"

#include "platform/key_codes.h"

namespace progress {

namespace {

std::vector<KeyCap> BuildKeyboard() {
    std::vector<KeyCap> keys;
    // Places caps left to right from x on row y, moving x on by each cap's width: in row 1 the
    // 1.5-wide Tab puts q at x 1.5.
    auto row = [&keys](double y, double x, std::initializer_list<KeyCap> caps) {
        for (KeyCap cap : caps) {
            cap.X = x;
            cap.Y = y;
            x += cap.W;
            keys.push_back(cap);
        }
    };
    auto k = [](int code, const char* plain, const char* shifted, const QString& kana) {
        return KeyCap{code, 0, 0, 1, 1, QString::fromUtf8(plain), QString::fromUtf8(shifted), kana};
    };
    // Named caps get code 0, which CapOfCode and the label search in KeyCapOf skip, so no counted
    // key lands on them.
    auto named = [](const char* name, double w, double h = 1) {
        return KeyCap{0, 0, 0, w, h, QString::fromUtf8(name), QString(), QString()};
    };
    row(0, 0,
        {named("半/全", 1), k(49, "1", "!", "ぬ"), k(50, "2", "\"", "ふ"), k(51, "3", "#", "あぁ"),
         k(52, "4", "$", "うぅ"), k(53, "5", "%", "えぇ"), k(54, "6", "&", "おぉ"),
         k(55, "7", "'", "やゃ"), k(56, "8", "(", "ゆゅ"), k(57, "9", ")", "よょ"),
         k(48, "0", "", "わを"), k(189, "-", "=", "ほ"), k(222, "^", "~", "へ"),
         k(220, "¥", "|", "ー"), named("BS", 1)});
    row(1, 0,
        {named("Tab", 1.5), k(81, "q", "Q", "た"), k(87, "w", "W", "て"), k(69, "e", "E", "いぃ"),
         k(82, "r", "R", "す"), k(84, "t", "T", "か"), k(89, "y", "Y", "ん"), k(85, "u", "U", "な"),
         k(73, "i", "I", "に"), k(79, "o", "O", "ら"), k(80, "p", "P", "せ"),
         k(192, "@", "`", "゛"), k(219, "[", "{", "゜「"), named("Enter", 1.5, 2)});
    row(2, 0,
        {named("英数", 1.5), k(65, "a", "A", "ち"), k(83, "s", "S", "と"), k(68, "d", "D", "し"),
         k(70, "f", "F", "は"), k(71, "g", "G", "き"), k(72, "h", "H", "く"), k(74, "j", "J", "ま"),
         k(75, "k", "K", "の"), k(76, "l", "L", "り"), k(187, ";", "+", "れ"),
         k(186, ":", "*", "け"), k(221, "]", "}", "む」")});
    row(3, 0,
        {named("Shift", 2), k(90, "z", "Z", "つっ"), k(88, "x", "X", "さ"), k(67, "c", "C", "そ"),
         k(86, "v", "V", "ひ"), k(66, "b", "B", "こ"), k(78, "n", "N", "み"), k(77, "m", "M", "も"),
         k(188, ",", "<", "ね、"), k(190, ".", ">", "る。"), k(191, "/", "?", "め・"),
         k(226, "\\", "_", "ろ"), named("Shift", 2)});
    row(4, 0,
        {named("Ctrl", 1.5), named("Win", 1), named("Alt", 1), named("無変換", 1.25),
         KeyCap{32, 0, 0, 4.5, 1, QStringLiteral("Space"), QString(), QString()},
         named("変換", 1.25), named("カナ", 1.25), named("Alt", 1), named("App", 1),
         named("Ctrl", 1.25)});
    return keys;
}

int CapOfCode(int code) {
    const std::vector<KeyCap>& keys = JisKeyboard();
    // The index of the first cap with that code, or -1 when none has it.
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].Code != 0 && keys[i].Code == code) return static_cast<int>(i);
    return -1;
}

}  // namespace

const std::vector<KeyCap>& JisKeyboard() {
    // Built once on the first call; indices into this vector are the cap numbers used by KeyCapOf
    // and CountsByCap.
    static const std::vector<KeyCap> keys = BuildKeyboard();
    return keys;
}

int KeyCapOf(corpus::InputMode mode, const QString& countedKey) {
    // Only a one-character key can match; an empty or longer key gives -1.
    if (countedKey.size() != 1) return -1;
    const QChar c = countedKey[0];
    // An ASCII space and an ideographic space both go to the Space cap.
    if (c == u' ' || c == u'　') return CapOfCode(platform::KeyCodes::kSpace);
    if (mode == corpus::InputMode::Kana) {
        const int code = corpus::KanaKeyCodeOf(c);
        // Kana mode goes through the character's kana key code; a character without one gives -1.
        return code > 0 ? CapOfCode(platform::KeyCodes::CodeOfLoggedKey(code)) : -1;
    }
    const std::vector<KeyCap>& keys = JisKeyboard();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].Code == 0) continue;
        // Matching either label maps "q" and "Q" to the same cap; the first cap in layout order
        // wins.
        if (keys[i].Plain == countedKey || keys[i].Shifted == countedKey)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<CapCounts> CountsByCap(corpus::InputMode mode, const WeakKeys& counts) {
    // One entry per cap, indexed like JisKeyboard(); keys without a cap are dropped, and each cap
    // keeps its keys with their counts besides the total.
    std::vector<CapCounts> caps(JisKeyboard().size());
    for (const auto& [key, count] : counts.Keys) {
        const int cap = KeyCapOf(mode, key);
        if (cap < 0) continue;
        caps[static_cast<size_t>(cap)].Total += count;
        caps[static_cast<size_t>(cap)].Keys.emplace_back(key, count);
    }
    return caps;
}

}  // namespace progress
