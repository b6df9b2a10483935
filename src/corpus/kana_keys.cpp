// The JIS kana layout (KanaKeyTable): kana to key code and back.
#include "corpus/corpus.h"
#include "platform/key_codes.h"

namespace corpus {

namespace {

struct KanaKey {
    int code;
    char16_t kana;
    char16_t shifted;
};

constexpr KanaKey kKanaKeys[] = {
    {32, u'　', u'　'},  {48, u'わ', u'を'},  {49, u'ぬ', u'ぬ'},  {50, u'ふ', u'ふ'},
    {51, u'あ', u'ぁ'},  {52, u'う', u'ぅ'},  {53, u'え', u'ぇ'},  {54, u'お', u'ぉ'},
    {55, u'や', u'ゃ'},  {56, u'ゆ', u'ゅ'},  {57, u'よ', u'ょ'},  {65, u'ち', u'ち'},
    {66, u'こ', u'こ'},  {67, u'そ', u'そ'},  {68, u'し', u'し'},  {69, u'い', u'ぃ'},
    {70, u'は', u'は'},  {71, u'き', u'き'},  {72, u'く', u'く'},  {73, u'に', u'に'},
    {74, u'ま', u'ま'},  {75, u'の', u'の'},  {76, u'り', u'り'},  {77, u'も', u'も'},
    {78, u'み', u'み'},  {79, u'ら', u'ら'},  {80, u'せ', u'せ'},  {81, u'た', u'た'},
    {82, u'す', u'す'},  {83, u'と', u'と'},  {84, u'か', u'か'},  {85, u'な', u'な'},
    {86, u'ひ', u'ひ'},  {87, u'て', u'て'},  {88, u'さ', u'さ'},  {89, u'ん', u'ん'},
    {90, u'つ', u'っ'},  {186, u'け', u'け'}, {187, u'れ', u'れ'}, {188, u'ね', u'、'},
    {189, u'ほ', u'ほ'}, {190, u'る', u'。'}, {191, u'め', u'・'}, {192, u'゛', u'゛'},
    {219, u'゜', u'「'}, {220, u'ー', u'ー'}, {221, u'む', u'」'}, {222, u'へ', u'へ'},
    {226, u'ろ', u'ろ'},
};

namespace KeyCodes = platform::KeyCodes;

// Key code (the logged Shift key for a Shift kana) and shift-freedom of every kana of the layout,
// indexed by code point from U+3000 (all kana of the layout lie in U+3000..U+30FF).
struct KanaIndex {
    int code[256] = {};
    bool shiftFree[256] = {};
};

const KanaIndex& Index() {
    static const KanaIndex index = [] {
        KanaIndex ix;
        // Shift kana first, so that a kana on a key of its own keeps the plain code.
        for (const KanaKey& key : kKanaKeys) {
            if (key.shifted != key.kana)
                ix.code[key.shifted - 0x3000] = KeyCodes::LoggedKey(key.code, KeyCodes::kShiftMask);
        }
        for (const KanaKey& key : kKanaKeys) {
            ix.code[key.kana - 0x3000] = key.code;
            ix.shiftFree[key.kana - 0x3000] = key.kana == key.shifted;
        }
        return ix;
    }();
    return index;
}

}  // namespace

int KanaKeyCodeOf(QChar kana) {
    const int i = kana.unicode() - 0x3000;
    return i >= 0 && i < 256 ? Index().code[i] : 0;
}

bool ShiftFreeOf(QChar kana) {
    const int i = kana.unicode() - 0x3000;
    return i >= 0 && i < 256 && Index().shiftFree[i];
}

QChar KanaOfLoggedKey(const QString& loggedKey) {
    bool ok = false;
    int code = loggedKey.trimmed().toInt(&ok);
    if (!ok || code < 0 || code >= 2 * KeyCodes::kMaskFactor) return QChar();
    const bool shift = KeyCodes::MaskOfLoggedKey(code) == KeyCodes::kShiftMask;
    code = KeyCodes::CodeOfLoggedKey(code);
    if (code == KeyCodes::kRoOtherCode) code = KeyCodes::kRo;
    for (const KanaKey& key : kKanaKeys) {
        if (key.code == code) return QChar(shift ? key.shifted : key.kana);
    }
    return QChar();
}

}  // namespace corpus
