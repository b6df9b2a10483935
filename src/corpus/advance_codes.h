#pragma once

// The codes of a line's AdvanceCodes and of a run's KeyCodes: one code per key, telling whether
// the key completes its display character (an advance code) and, in romaji, which other
// spellings are accepted at that key. Every code has its one name here. Where each rule that
// uses them lives:
//   - placed on the canonical spelling: corpus/text_rules.cpp (DeriveRomajiLine);
//   - turned into the display spelling while a run loads: corpus/loader.cpp (kSpellingRules);
//   - what a typed key may be instead: engine/romaji_matcher.cpp (MatchChar, kRomajiAlternatives).
//
// Romaji codes (canonical spelling → as loaded → also accepted while typing):
//   "0" a key inside its display character; "1" the last key of a display character.
//   "x" k of ka ku ko → k/c (KaSpelling) → k or c.
//   "z" first k of a doubled kk before a/u/o (advances) → k/c → k or c, the next key ("V") the
//   same. "V" second k of that kk → k/c → nothing else. "n" first n of nn before a consonant,
//   punctuation or the line end → a single n coded "1"
//       (the second n is dropped) → a second n right after it is ignored.
//   "N" first n of nn before a vowel, y or n → n/x (NSpelling) → n or x.
//   "v" / "9" the key after an "N" nn, inside / at the end of its display character.
//   "s" s of shi → si → one extra h.            "t" t of tsu → tu → one extra s.
//   "c" c of chi → ti → c (then an inserted h).  "k" first c of cchi (advances) → tti → t or c.
//   "j" z of zi → z/j (JiSpelling).               "f" h of hu → h/f (FuSpelling).
//   "d" h of sha shu sho → y/h (ShaSpelling).     "g" c of chu cho → t/c (ChaSpelling).
//   "h" h of chu cho → y/h (ChaSpelling).         "b" z of zyu zyo → j (the y is dropped);
//       j then one extra y, or z then an inserted y.
//   Written by the matcher only: "H" an inserted h, "Z" an inserted y.
// Kana lines: "１" the last key of a display character, "０" any other key. English: every key "1".

#include <QChar>

namespace corpus::codes {

inline constexpr char16_t kInner = u'0';
inline constexpr char16_t kLast = u'1';
inline constexpr char16_t kKaK = u'x';
inline constexpr char16_t kDoubledKaK = u'z';
inline constexpr char16_t kDoubledKaSecondK = u'V';
inline constexpr char16_t kSingleN = u'n';
inline constexpr char16_t kDoubleN = u'N';
inline constexpr char16_t kAfterDoubleN = u'v';
inline constexpr char16_t kAfterDoubleNLast = u'9';
inline constexpr char16_t kShiS = u's';
inline constexpr char16_t kTsuT = u't';
inline constexpr char16_t kChiC = u'c';
inline constexpr char16_t kCchiFirstC = u'k';
inline constexpr char16_t kZiZ = u'j';
inline constexpr char16_t kHuH = u'f';
inline constexpr char16_t kShaH = u'd';
inline constexpr char16_t kChuC = u'g';
inline constexpr char16_t kChuH = u'h';
inline constexpr char16_t kZyuZ = u'b';
inline constexpr char16_t kInsertedH = u'H';
inline constexpr char16_t kInsertedY = u'Z';

inline constexpr char16_t kKanaInner = u'０';
inline constexpr char16_t kKanaLast = u'１';

}  // namespace corpus::codes

namespace corpus {

// True for the advance codes of the romaji and English lines ("1", "9", "z", "k") and of the
// kana lines ("１").
constexpr bool IsAdvanceCode(QChar code) {
    using namespace codes;
    const char16_t c = code.unicode();
    return c == kLast || c == kAfterDoubleNLast || c == kDoubledKaK || c == kCchiFirstC ||
           c == kKanaLast;
}

}  // namespace corpus
