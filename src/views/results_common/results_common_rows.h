#pragma once

// Texts and rules shared by the result windows (results list, overall results, practice
// history): which stored times count as records, the chapter headings and name cells, the date
// forms and the catalogue numbering of sections; and the mode's name, which the progress windows
// (practice chart, weak keys, coach) show too.

#include <QString>
#include <cstdint>

#include "corpus/corpus.h"
#include "platform/font_names.h"

namespace views {

inline constexpr int kResultChapters = 12;
inline constexpr int kResultSections = 182;

// A stored best time that is a record: positive and finite, and not the empty-slot value 9999.
// A damaged file may hold anything; everything else reads as no record.
bool IsUsableTime(float seconds);

// The heading row before a chapter's sections in a list: six full-width blanks, then "前　文",
// "第１章" … "第１１章" (English mode "Preamble", "Chapter 1" …).
QString ChapterHeading(corpus::InputMode mode, int chapter);

// The dark name cell of a chapter row: "前　　文", "第　１章" … "第１０章", "第１１章"; in English
// mode "Preamble", "Chapter 1" … "Chapter 9", "Chapter10", "Chapter11".
QString ChapterCellName(corpus::InputMode mode, int chapter);
// English chapter names other than the preamble's stand left-aligned, all others centred.
bool ChapterCellCentred(corpus::InputMode mode, int chapter);
// "ＭＳ ゴシック" for Japanese names, "ＭＳ Ｐゴシック" in English mode.
QString ChapterCellFont(corpus::InputMode mode);

// A DayNumber as "yymmdd" and as "yy.mm.dd".
QString DateDigits(std::int32_t day);
QString DateWithPoints(std::int32_t day);

// The mode's name as the windows show it ("ローマ字", "かな", "英語").
QString ModeTitle(corpus::InputMode mode);

// The CompactLabel of a section in the language of the mode.
QString CompactLabelOf(corpus::InputMode mode, int chapter, int section);

// Index 0..181 of a section in catalogue order, and the chapter's first index.
int FirstSectionIndex(int chapter);

// The caption of the conversion label: "R換算(R)" when off, "戻る(R)" when on.
QString ConversionLabel(bool romajiConversion);

// The chapter 0..11 that a letter key A..L chooses (a Qt key code), -1 for other keys.
int ChapterOfLetterKey(int key);

// The fixed-pitch font of the lists and the proportional font of the other texts.
inline const QString& kListFont = platform::kGothicFont;
inline const QString& kTextFont = platform::kPGothicFont;

}  // namespace views
