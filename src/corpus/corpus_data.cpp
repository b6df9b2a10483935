/*
 * Builds the practice corpus once from the built-in resource files and answers range-checked
 * queries about it. Each Japanese chapter file is parsed into section titles plus a romaji and a
 * kana line per section. One tab-separated English file fills the English lines and a map from
 * each English line to its section. A malformed entry is recorded in Problems instead of stopping
 * the load, though a bad section head ends the rest of that chapter. The accessors return shared
 * empty values for any out-of-range mode, chapter or line.
 */
#include "corpus/corpus_data.h"

#include <QFile>

#include "corpus/text_rules.h"

namespace corpus {

namespace {

// Expected number of sections for each chapter, one entry per chapter. Both readers check the
// files against it, and SectionCount returns it directly.
constexpr int kSectionsPerChapter[kChapterCount] = {5, 20, 2, 52, 36, 22, 18, 11, 5, 2, 4, 5};

// On an unreadable file this records a problem and returns an empty list, so the caller reads zero
// lines and its own count checks then report the gap.
QStringList ReadLines(const QString& path, QStringList& problems) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problems << QStringLiteral("%1: cannot be read").arg(path);
        return {};
    }
    // Each trailing '\r' is chopped so CRLF files parse like LF files. A final newline leaves one
    // empty string, which both callers skip.
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
    }
    return lines;
}

// One chapter file of the annotated Japanese text: "@ CHAPTER SECTION SHORTTITLE" followed by
// the annotated line, for every section in order.
void ReadJapaneseChapter(int chapter, CorpusData& data) {
    // The chapter number is zero-padded to two digits, so chapter 3 reads "ch03.txt".
    const QString path = QStringLiteral(":/corpus/ja/ch%1.txt").arg(chapter, 2, 10, QChar(u'0'));
    QStringList& problems = data.Problems;
    bool expectText = false;
    int lineNo = 0;
    for (const QString& line : ReadLines(path, problems)) {
        ++lineNo;
        const QString where = QStringLiteral("%1:%2").arg(path).arg(lineNo);
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        // The file alternates between a head line and a text line, and expectText says which one
        // comes next. Blank lines and '#' comments are skipped in either state.
        if (!expectText) {
            const QStringList head = line.split(u' ');
            // The section a head must name is the count of titles read so far, so heads must run
            // 0, 1, 2… without gaps. After two heads, the next must say 2. A mismatch abandons the
            // chapter, because every later section would be misnumbered.
            const int section = static_cast<int>(data.JapaneseTitles[chapter].size());
            if (head.size() != 4 || head[0] != u"@" || head[1].toInt() != chapter ||
                head[2] != QString::number(section)) {
                problems << QStringLiteral("%1: expected the head of section %2")
                                .arg(where)
                                .arg(section);
                return;
            }
            data.JapaneseTitles[chapter].push_back(head[3]);
            expectText = true;
            continue;
        }
        expectText = false;
        std::vector<ReadingPair> pairs;
        QString error;
        TextLine romaji;
        // On a parse failure the problem is recorded, but a line is still pushed for both modes.
        // This keeps the line index equal to the section index, which the section loader relies on
        // for romaji and kana.
        if (!ParseAnnotatedLine(line, pairs, &error) || !DeriveRomajiLine(pairs, romaji, &error)) {
            problems << QStringLiteral("%1: %2").arg(where, error);
        }
        data.Lines[static_cast<int>(InputMode::Romaji)][chapter].push_back(romaji);
        data.Lines[static_cast<int>(InputMode::Kana)][chapter].push_back(DeriveKanaLine(pairs));
    }
    if (expectText) problems << QStringLiteral("%1: the last section has no text").arg(path);
    const int sections = static_cast<int>(data.JapaneseTitles[chapter].size());
    if (sections != kSectionsPerChapter[chapter]) {
        problems << QStringLiteral("%1: %2 sections instead of %3")
                        .arg(path)
                        .arg(sections)
                        .arg(kSectionsPerChapter[chapter]);
    }
}

// The English lines: chapter, line, section and text, tab-separated, in order.
void ReadEnglishLines(CorpusData& data) {
    const QString path = QStringLiteral(":/corpus/en_lines.tsv");
    int lineNo = 0;
    for (const QString& line : ReadLines(path, data.Problems)) {
        ++lineNo;
        if (line.isEmpty()) continue;
        const QStringList f = line.split(u'\t');
        bool okChapter = false;
        const int chapter = f.value(0).toInt(&okChapter);
        // f.value(0) yields an empty string on a short row, so toInt fails instead of reading out
        // of range. The chapter is bounds-checked before it indexes any array.
        if (f.size() != 4 || !okChapter || chapter < 0 || chapter >= kChapterCount) {
            data.Problems << QStringLiteral("%1:%2: malformed row").arg(path).arg(lineNo);
            continue;
        }
        std::vector<TextLine>& lines = data.Lines[static_cast<int>(InputMode::English)][chapter];
        std::vector<int>& sections = data.EnglishLineSection[chapter];
        const int section = f[2].toInt();
        // The line field must equal the count of lines stored so far. The section must stay the
        // same or rise by one from the previous row, so with previous 3 only 3 or 4 pass. A row
        // that fails is still stored, so later rows keep their positions.
        const int previous = sections.empty() ? -1 : sections.back();
        if (f[1].toInt() != static_cast<int>(lines.size()) || section < previous ||
            section > previous + 1 || section >= kSectionsPerChapter[chapter]) {
            data.Problems
                << QStringLiteral("%1:%2: line or section out of order").arg(path).arg(lineNo);
        }
        lines.push_back(DeriveEnglishLine(f[3]));
        sections.push_back(section);
    }
    for (int chapter = 0; chapter < kChapterCount; ++chapter) {
        const std::vector<int>& sections = data.EnglishLineSection[chapter];
        // Because the section rises by at most one per row, ending on the final section means no
        // section was left out.
        if (sections.empty() || sections.back() != kSectionsPerChapter[chapter] - 1) {
            data.Problems << QStringLiteral("%1: chapter %2 lacks sections").arg(path).arg(chapter);
        }
    }
}

CorpusData ReadAll() {
    CorpusData data;
    for (int chapter = 0; chapter < kChapterCount; ++chapter) ReadJapaneseChapter(chapter, data);
    ReadEnglishLines(data);
    return data;
}

bool ValidChapter(int chapter) { return chapter >= 0 && chapter < kChapterCount; }

const std::vector<TextLine>& LinesOf(InputMode mode, int chapter) {
    static const std::vector<TextLine> none;
    const int m = static_cast<int>(mode);
    // Any bad mode or chapter returns a static empty vector, so callers see zero lines.
    if (m < 0 || m >= kModeCount || !ValidChapter(chapter)) return none;
    return Data().Lines[m][chapter];
}

}  // namespace

// A function-local static, so the first call parses every file and later calls share the result.
const CorpusData& Data() {
    static const CorpusData data = ReadAll();
    return data;
}

QStringList DataProblems() { return Data().Problems; }

int LineCount(InputMode mode, int chapter) {
    return static_cast<int>(LinesOf(mode, chapter).size());
}

// This comes from the fixed table, not from the files, so it holds even when a file held fewer
// sections.
int SectionCount(int chapter) { return ValidChapter(chapter) ? kSectionsPerChapter[chapter] : 0; }

const TextLine& GetTextLine(InputMode mode, int chapter, int line) {
    static const TextLine empty;
    const std::vector<TextLine>& lines = LinesOf(mode, chapter);
    // Out-of-range lines return a static empty TextLine instead of failing.
    if (line < 0 || line >= static_cast<int>(lines.size())) return empty;
    return lines[line];
}

// A linear scan over the chapter's section map. An unknown section yields an empty list.
std::vector<int> EnglishLinesOfSection(int chapter, int section) {
    std::vector<int> result;
    if (!ValidChapter(chapter)) return result;
    const std::vector<int>& sections = Data().EnglishLineSection[chapter];
    for (int line = 0; line < static_cast<int>(sections.size()); ++line) {
        if (sections[line] == section) result.push_back(line);
    }
    return result;
}

int SectionOfEnglishLine(int chapter, int line) {
    if (!ValidChapter(chapter)) return -1;
    const std::vector<int>& sections = Data().EnglishLineSection[chapter];
    // Gives -1 for any chapter or line outside the data.
    return line >= 0 && line < static_cast<int>(sections.size()) ? sections[line] : -1;
}

}  // namespace corpus
