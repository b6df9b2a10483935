#pragma once

// The section catalogue's stored counts and the same counts taken from the texts.

#include "corpus/corpus.h"

namespace corpus {

// Keys of one section: romaji with the shortest spellings, kana, English.
struct SectionKeys {
    int Romaji;
    int Kana;
    int English;
};

// The stored counts of a section (0 for a section that does not exist).
SectionKeys StoredSectionKeys(int chapter, int section);

// The counts of a section (or of a whole chapter with kWholeChapter) taken from the texts of
// GetTextLine by the counting rules.
SectionKeys CountSectionKeys(int chapter, int section);

// "第１２条" -> "第12条": full-width digits as ASCII digits.
QString AsciiDigits(const QString& text);

// The English ShortTitle of a Japanese section title ("第４条第１項" -> "Article 4-1").
QString EnglishTitleOf(const QString& japaneseTitle);

}  // namespace corpus
