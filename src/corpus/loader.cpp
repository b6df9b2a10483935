// Loading the lines of a run into RunText, with the romaji spelling preferences.
#include "corpus/advance_codes.h"
#include "corpus/corpus.h"

namespace corpus {

namespace {

// The spelling rule of one romaji code while loading: the key loaded (fixed, or chosen by a
// spelling preference), the code loaded, and whether the next key of the canonical spelling is
// dropped. Codes without a rule load as written.
struct SpellingRule {
    char16_t code;
    char16_t key = 0;  // 0: the key as written
    int RomajiSpelling::*preference =
        nullptr;  // when set: `key` when it is `when`, else `otherwise`
    int when = 0;
    char16_t otherwise = 0;
    char16_t loadedCode = 0;  // 0: the code as written
    bool dropNext = false;
};

using namespace codes;
constexpr SpellingRule kSpellingRules[] = {
    // ん before a consonant, a punctuation key or the line end: "n".
    {.code = kSingleN, .loadedCode = kLast, .dropNext = true},
    {.code = kShiS, .dropNext = true},               // し: "si"
    {.code = kTsuT, .dropNext = true},               // つ: "tu"
    {.code = kChiC, .key = u't', .dropNext = true},  // ち: "ti"
    {.code = kCchiFirstC, .key = u't'},              // っち: "tti"
    {.code = kZyuZ, .key = u'j', .dropNext = true},  // じゅ じょ: "ju" "jo"
    {.code = kShaH,
     .key = u'y',
     .preference = &RomajiSpelling::ShaSpelling,
     .when = 0,
     .otherwise = u'h'},
    {.code = kChuH,
     .key = u'h',
     .preference = &RomajiSpelling::ChaSpelling,
     .when = 1,
     .otherwise = u'y'},
    {.code = kChuC,
     .key = u't',
     .preference = &RomajiSpelling::ChaSpelling,
     .when = 0,
     .otherwise = u'c'},
    {.code = kKaK,
     .key = u'c',
     .preference = &RomajiSpelling::KaSpelling,
     .when = 1,
     .otherwise = u'k'},
    {.code = kDoubledKaK,
     .key = u'c',
     .preference = &RomajiSpelling::KaSpelling,
     .when = 1,
     .otherwise = u'k'},
    {.code = kDoubledKaSecondK,
     .key = u'c',
     .preference = &RomajiSpelling::KaSpelling,
     .when = 1,
     .otherwise = u'k'},
    {.code = kDoubleN,
     .key = u'x',
     .preference = &RomajiSpelling::NSpelling,
     .when = 1,
     .otherwise = u'n'},
    {.code = kHuH,
     .key = u'f',
     .preference = &RomajiSpelling::FuSpelling,
     .when = 1,
     .otherwise = u'h'},
    {.code = kZiZ,
     .key = u'j',
     .preference = &RomajiSpelling::JiSpelling,
     .when = 1,
     .otherwise = u'z'},
};

const SpellingRule* RuleOf(QChar code) {
    for (const SpellingRule& rule : kSpellingRules) {
        if (rule.code == code.unicode()) return &rule;
    }
    return nullptr;
}

// Applies the spelling rule of `code` to a loaded key and its code; true when the next key of
// the canonical spelling is dropped.
bool ApplySpellingRule(const RomajiSpelling& spelling, QChar& key, QChar& code) {
    const SpellingRule* rule = RuleOf(code);
    if (rule == nullptr) return false;
    if (rule->preference != nullptr && spelling.*rule->preference != rule->when) {
        key = rule->otherwise;
    } else if (rule->key != 0) {
        key = rule->key;
    }
    if (rule->loadedCode != 0) code = rule->loadedCode;
    return rule->dropNext;
}

// Appends one line: display characters, then its keys as loaded (romaji spelling rules applied,
// kana key codes looked up).
void AppendLine(InputMode mode, const TextLine& line, const RomajiSpelling& spelling,
                RunText& run) {
    run.LineDisplayStart.push_back(static_cast<int>(run.DisplayChars.size()));
    run.LineDisplayLength.push_back(static_cast<int>(line.DisplayText.size()));
    run.DisplayChars.append(line.DisplayText);
    run.LineKeyStart.push_back(static_cast<int>(run.KeyChars.size()));

    const QString& keys = line.KeyString;
    const QString& advance = line.AdvanceCodes;
    for (int i = 0; i < keys.size(); ++i) {
        QChar key = keys.at(i);
        QChar code = i < advance.size() ? advance.at(i) : QChar(kInner);
        const bool dropNext = mode == InputMode::Romaji && ApplySpellingRule(spelling, key, code);
        run.KeyChars.append(key);
        run.KeyCodes.append(code);
        run.KanaKeyCode.push_back(mode == InputMode::Kana ? KanaKeyCodeOf(key) : 0);
        run.ShiftFree.push_back(mode == InputMode::Kana && ShiftFreeOf(key));
        if (dropNext) ++i;
    }
}

void AppendTrailingKeys(RunText& run) {
    for (int i = 0; i < kTrailingKeys; ++i) {
        run.KeyChars.append(kEmptyKey);
        run.KeyCodes.append(kEmptyKey);
        run.KanaKeyCode.push_back(0);
        run.ShiftFree.push_back(false);
    }
}

void LoadLines(InputMode mode, int chapter, const std::vector<int>& lines,
               const RomajiSpelling& spelling, RunText& run) {
    run.Clear();
    if (lines.empty()) return;
    qsizetype keys = kTrailingKeys;
    qsizetype display = 0;
    for (int line : lines) {
        keys += GetTextLine(mode, chapter, line).KeyString.size();
        display += GetTextLine(mode, chapter, line).DisplayText.size();
    }
    run.DisplayChars.reserve(display);
    run.KeyChars.reserve(keys);
    run.KeyCodes.reserve(keys);
    run.KanaKeyCode.reserve(keys);
    run.ShiftFree.reserve(keys);
    for (int line : lines) AppendLine(mode, GetTextLine(mode, chapter, line), spelling, run);
    run.LastLineIndex = static_cast<int>(lines.size()) - 1;
    AppendTrailingKeys(run);
}

}  // namespace

void LoadChapterRun(InputMode mode, int chapter, const RomajiSpelling& spelling, RunText& run) {
    std::vector<int> lines(LineCount(mode, chapter));
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) lines[i] = i;
    LoadLines(mode, chapter, lines, spelling, run);
}

void LoadSectionRun(InputMode mode, int chapter, int section, const RomajiSpelling& spelling,
                    RunText& run) {
    if (section == kWholeChapter) {
        LoadChapterRun(mode, chapter, spelling, run);
        return;
    }
    std::vector<int> lines;
    if (mode == InputMode::English) {
        lines = EnglishLinesOfSection(chapter, section);
    } else if (section >= 0 && section < LineCount(mode, chapter)) {
        lines.push_back(section);
    }
    LoadLines(mode, chapter, lines, spelling, run);
}

}  // namespace corpus
