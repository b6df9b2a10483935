#pragma once

// The practice texts: every chapter of the constitution in the three input modes, and the flat
// arrays of one run. (Declarations shared by the engine, records and windows; the corpus
// subsystem implements them.)

#include <QString>
#include <QStringList>
#include <vector>

namespace corpus {

enum class InputMode { Romaji = 0, Kana = 1, English = 2 };

inline constexpr int kChapterCount = 12;   // 0 = preamble, 1..11 = chapters
inline constexpr int kWholeChapter = 99;   // SectionIndex of a whole-chapter range
inline constexpr int kTrailingKeys = 16;   // empty elements after the last key of a run
inline constexpr QChar kEmptyKey = QChar(0);

// The romaji display preferences (0 = the default spelling of each).
struct RomajiSpelling {
    int JiSpelling = 0;
    int FuSpelling = 0;
    int ShaSpelling = 0;
    int ChaSpelling = 0;
    int NSpelling = 0;
    int KaSpelling = 0;
    bool operator==(const RomajiSpelling&) const = default;
};

// One line of a chapter in one mode.
struct TextLine {
    QString DisplayText;   // shown on the upper line, one element per character
    QString KeyString;     // keys to type, canonical spelling
    QString AdvanceCodes;  // one code per KeyString character
};

// The lines of one run in flat arrays.
struct RunText {
    QString DisplayChars;                 // all display characters, no separators
    std::vector<int> LineDisplayStart;
    std::vector<int> LineDisplayLength;
    QString KeyChars;                     // expected keys; kTrailingKeys kEmptyKey at the end
    QString KeyCodes;                     // code of each KeyChars element ("\0" for the trailing)
    std::vector<int> LineKeyStart;
    std::vector<int> KanaKeyCode;         // kana mode: virtual-key code (+1000 when Shift needed)
    std::vector<bool> ShiftFree;          // kana mode: Shift state ignored for this key
    int LastLineIndex = -1;

    void Clear() { *this = RunText(); }
};

// Problems found while reading the built-in texts; empty when they are sound.
QStringList DataProblems();

int LineCount(InputMode mode, int chapter);
int SectionCount(int chapter);  // same in every mode

// The TextLine of a line (line within 0 .. LineCount-1; an empty line otherwise).
const TextLine& GetTextLine(InputMode mode, int chapter, int line);

// Fill `run` (cleared first) with a whole chapter, or one section of it (kWholeChapter loads the
// whole chapter; a section that does not exist leaves the run empty, LastLineIndex -1).
// KanaKeyCode and ShiftFree have one element per KeyChars element in every mode (0 / false
// outside kana mode and for the trailing elements).
void LoadChapterRun(InputMode mode, int chapter, const RomajiSpelling& spelling, RunText& run);
void LoadSectionRun(InputMode mode, int chapter, int section, const RomajiSpelling& spelling,
                    RunText& run);

// English lines of a section (one or two consecutive line indices), and the section of a line.
std::vector<int> EnglishLinesOfSection(int chapter, int section);
int SectionOfEnglishLine(int chapter, int line);

// The catalogue entry of a chapter (section = kWholeChapter) or section.
struct SectionInfo {
    QString ShortTitle;
    QString ListTitle;
    QString EntryPrefix;    // whole-chapter entries only
    int KeyCount = 0;
    int RomajiKeyCount = 0; // Romaji and Kana entries only
};
// An entry that does not exist is an empty SectionInfo (no titles, counts 0).
const SectionInfo& LookupSection(InputMode mode, int chapter, int section);
// Sections only: empty for kWholeChapter and for entries that do not exist.
QString LookupCompactLabel(int group, int chapter, int section);  // group 0 Japanese, 2 English
QStringList FillSectionList(InputMode mode, int chapter);         // ShortTitles in order

// The kana key layout: the key code (plus 1000 when Shift is needed) and whether Shift is
// ignored for a kana; code 0 / false for a kana outside the layout.
int KanaKeyCodeOf(QChar kana);
bool ShiftFreeOf(QChar kana);
// Reverse lookup of a logged kana-mode key ("84", "1090", "223"): its kana, or a null QChar
// when the code has no kana.
QChar KanaOfLoggedKey(const QString& loggedKey);

}  // namespace corpus
