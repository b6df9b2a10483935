// Loading the lines of a run into RunText, with the romaji spelling preferences.
#include "corpus/corpus.h"

namespace corpus {

namespace {

// Appends one line: display characters, then its keys as loaded (romaji spelling rules applied,
// kana key codes looked up).
void AppendLine(InputMode mode, const TextLine& line, const RomajiSpelling& spelling,
                RunText& run) {
    run.LineDisplayStart.push_back(static_cast<int>(run.DisplayChars.size()));
    run.LineDisplayLength.push_back(static_cast<int>(line.DisplayText.size()));
    run.DisplayChars.append(line.DisplayText);
    run.LineKeyStart.push_back(static_cast<int>(run.KeyChars.size()));

    const QString& keys = line.KeyString;
    const QString& codes = line.AdvanceCodes;
    for (int i = 0; i < keys.size(); ++i) {
        QChar key = keys.at(i);
        QChar code = i < codes.size() ? codes.at(i) : QChar(u'0');
        bool dropNext = false;
        if (mode == InputMode::Romaji) {
            switch (code.unicode()) {
                case u'n':  // ん before a consonant, a punctuation key or the line end: "n"
                    code = u'1';
                    dropNext = true;
                    break;
                case u's':  // し: "si"
                case u't':  // つ: "tu"
                    dropNext = true;
                    break;
                case u'c':  // ち: "ti"
                    key = u't';
                    dropNext = true;
                    break;
                case u'k':  // っち: "tti"
                    key = u't';
                    break;
                case u'b':  // じゅ じょ: "ju" "jo"
                    key = u'j';
                    dropNext = true;
                    break;
                case u'd':
                    key = spelling.ShaSpelling == 0 ? u'y' : u'h';
                    break;
                case u'h':
                    key = spelling.ChaSpelling == 1 ? u'h' : u'y';
                    break;
                case u'g':
                    key = spelling.ChaSpelling == 0 ? u't' : u'c';
                    break;
                case u'x':
                case u'z':
                case u'V':
                    key = spelling.KaSpelling == 1 ? u'c' : u'k';
                    break;
                case u'N':
                    key = spelling.NSpelling == 1 ? u'x' : u'n';
                    break;
                case u'f':
                    key = spelling.FuSpelling == 1 ? u'f' : u'h';
                    break;
                case u'j':
                    key = spelling.JiSpelling == 1 ? u'j' : u'z';
                    break;
                default:
                    break;
            }
        }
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
