#pragma once

// How the lines of each input mode are made from the annotated Japanese text and the English
// lines. Used by the corpus data reader; open to tests and tools.

#include <QString>
#include <vector>

#include "corpus/advance_codes.h"
#include "corpus/corpus.h"

namespace corpus {

// One display character of a Japanese line with the hiragana reading it owns.
struct ReadingPair {
    QChar Display;
    QString Reading;
};

// Parses an annotated line ("国会[こっ|かい]を…"): each display character with its reading; a
// character without annotation reads as itself. Returns false and sets `error` on a malformed
// line (unbalanced brackets, more readings than characters, a character annotated twice, an
// empty reading).
bool ParseAnnotatedLine(const QString& text, std::vector<ReadingPair>& pairs, QString* error);

// The romaji line: canonical spelling and advance codes. Returns false and sets `error` when a
// reading holds a character without romaji, a contracted sound or a っ is split between two
// display characters, or a っ does not end its character's reading.
bool DeriveRomajiLine(const std::vector<ReadingPair>& pairs, TextLine& line, QString* error);

// The kana line: voiced and semi-voiced kana as the base kana followed by "゛" or "゜", codes
// "１" on the last key of each display character and "０" elsewhere.
TextLine DeriveKanaLine(const std::vector<ReadingPair>& pairs);

// An English line: the keys are the text itself, every code "1".
TextLine DeriveEnglishLine(const QString& text);

// Keystrokes of a canonical romaji KeyString typed with the shortest accepted spellings: a "nn"
// not followed by a vowel, "y" or "n" counts 1, "shi", "chi", "tsu" count 2, "zy" before a vowel
// counts 1.
int ShortestRomajiCount(const QString& keyString);

}  // namespace corpus
