// The section catalogue: titles in their display forms, compact labels and key counts.
#include "corpus/catalog.h"

#include <QRegularExpression>

#include "corpus/corpus_data.h"
#include "corpus/text_rules.h"

namespace corpus {

namespace {

constexpr QChar kIdeographicSpace = u'\u3000';
// Width in characters that JapaneseListTitle pads to with ideographic spaces; longer titles are
// left as they are.
constexpr int kJapaneseListChars = 9;
// EnglishListTitle pads to one character less with ASCII spaces, then appends one ideographic
// space.
constexpr int kEnglishListChars = 16;
// Display columns each compact label is padded to, wide characters counting as two.
constexpr int kCompactColumns = 13;

// Shifts each ASCII digit to its full-width form by its offset from '0'; 12 becomes "１２".
QString FullWidthNumber(int n) {
    QString s = QString::number(n);
    for (QChar& c : s) c = QChar(c.unicode() - u'0' + u'０');
    return s;
}

// Chapter 0 is the preamble; any other chapter gets full-width digits, 3 giving "第３章".
QString JapaneseChapterName(int chapter) {
    return chapter == 0 ? QStringLiteral("前　文")
                        : QStringLiteral("第%1章").arg(FullWidthNumber(chapter));
}

QString EnglishChapterName(int chapter) {
    return chapter == 0 ? QStringLiteral("Preamble") : QStringLiteral("Chapter %1").arg(chapter);
}

QString JapaneseListTitle(const QString& shortTitle) {
    QString s = shortTitle;
    s.replace(u'-', u'－').replace(u' ', kIdeographicSpace);
    while (s.size() < kJapaneseListChars) s.append(kIdeographicSpace);
    return s;
}

// "Article 4" (9 characters) gets 6 ASCII spaces and an ideographic space; titles of 15 characters
// or more get only the ideographic space.
QString EnglishListTitle(const QString& shortTitle) {
    // Two titles keep an older column layout: "Chapter 1" and the items of Article 73.
    if (shortTitle == u"Chapter 1") return shortTitle + QStringLiteral("  \u3000    ");
    if (shortTitle.startsWith(u"Article 73-(")) return shortTitle + QStringLiteral("\u3000 ");
    QString s = shortTitle;
    while (s.size() < kEnglishListChars - 1) s.append(u' ');
    return s + kIdeographicSpace;
}

// ASCII and U+FF61–FF9F take one column; every other character takes two.
int DisplayColumns(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F)) ? 1 : 2;
}

// "第4条" uses 2+1+2 = 5 columns, so 8 spaces are appended to reach 13; a label already at or past
// `columns` is unchanged.
QString PadToColumns(QString s, int columns) {
    int used = 0;
    for (QChar c : s) used += DisplayColumns(c);
    while (used++ < columns) s.append(u' ');
    return s;
}

// Group 2 abbreviates the English title ("Article 4-1" becomes "Art. 4-1"); any other group takes
// the Japanese title with ASCII digits, the shortened 段落前/段落後 and a full-width hyphen.
QString CompactLabelOf(int group, const QString& japaneseTitle, const QString& englishTitle) {
    if (group == 2) {
        QString s = englishTitle;
        s.replace(QStringLiteral("Article"), QStringLiteral("Art."));
        s.replace(QStringLiteral("Paragraph"), QStringLiteral("Parag."));
        return PadToColumns(s, kCompactColumns);
    }
    QString s = AsciiDigits(japaneseTitle);
    s.replace(QStringLiteral("段落前半"), QStringLiteral("段落前"));
    s.replace(QStringLiteral("段落後半"), QStringLiteral("段落後"));
    s.replace(u'-', u'－');
    return PadToColumns(s, kCompactColumns);
}

struct Catalog {
    // Per mode and chapter, SectionCount entries followed by the whole-chapter entry at index
    // SectionCount, which LookupSection relies on.
    std::vector<SectionInfo> Entries[kModeCount][kChapterCount];  // sections, then the chapter
    // Index 0 holds the group 0 labels and index 1 the group 2 labels; LookupCompactLabel maps the
    // group to the index.
    std::vector<QString> Labels[2][kChapterCount];                // groups 0 and 2
};

// Each section's entry is built for all three modes from the stored key counts, which are also
// summed into that mode's whole-chapter entry, pushed after the sections; a section without a
// Japanese title gets empty titles, as EnglishTitleOf finds no match in an empty string.
Catalog BuildCatalog() {
    Catalog catalog;
    const CorpusData& data = Data();
    for (int chapter = 0; chapter < kChapterCount; ++chapter) {
        const int sections = SectionCount(chapter);
        SectionInfo whole[kModeCount];
        for (int section = 0; section < sections; ++section) {
            const QString japanese = data.JapaneseTitles[chapter].size() > size_t(section)
                                         ? data.JapaneseTitles[chapter][section]
                                         : QString();
            const QString english = EnglishTitleOf(japanese);
            const SectionKeys keys = StoredSectionKeys(chapter, section);
            for (int m = 0; m < kModeCount; ++m) {
                SectionInfo info;
                const auto mode = static_cast<InputMode>(m);
                info.ShortTitle = mode == InputMode::English ? english : japanese;
                info.ListTitle = mode == InputMode::English ? EnglishListTitle(info.ShortTitle)
                                                            : JapaneseListTitle(info.ShortTitle);
                info.KeyCount = mode == InputMode::Romaji ? keys.Romaji
                                : mode == InputMode::Kana ? keys.Kana
                                                          : keys.English;
                // English entries keep RomajiKeyCount 0, so their whole-chapter sum stays 0 too.
                info.RomajiKeyCount = mode == InputMode::English ? 0 : keys.Romaji;
                whole[m].KeyCount += info.KeyCount;
                whole[m].RomajiKeyCount += info.RomajiKeyCount;
                catalog.Entries[m][chapter].push_back(info);
            }
            catalog.Labels[0][chapter].push_back(CompactLabelOf(0, japanese, english));
            catalog.Labels[1][chapter].push_back(CompactLabelOf(2, japanese, english));
        }
        for (int m = 0; m < kModeCount; ++m) {
            const bool english = static_cast<InputMode>(m) == InputMode::English;
            const QString name =
                english ? EnglishChapterName(chapter) : JapaneseChapterName(chapter);
            // Only the Japanese chapter title gets the " 通し" suffix, as in "第３章 通し"; the English
            // one stays "Chapter 3".
            whole[m].ShortTitle = english ? name : name + QStringLiteral(" 通し");
            whole[m].ListTitle = english ? EnglishListTitle(whole[m].ShortTitle)
                                         : JapaneseListTitle(whole[m].ShortTitle);
            whole[m].EntryPrefix = name + QStringLiteral(" - ");
            catalog.Entries[m][chapter].push_back(whole[m]);
        }
    }
    return catalog;
}

// Built once, on first use; initialisation of a function-local static runs only once, even across
// threads.
const Catalog& TheCatalog() {
    static const Catalog catalog = BuildCatalog();
    return catalog;
}

}  // namespace

// Only U+FF10–FF19 are converted; every other character is kept.
QString AsciiDigits(const QString& text) {
    QString s = text;
    for (QChar& c : s) {
        if (c >= u'０' && c <= u'９') c = QChar(c.unicode() - u'０' + u'0');
    }
    return s;
}

// The match runs on ASCII digits, so "第７３条-③" gives "Article 73-(3)" and "第４条第１項" gives "Article
// 4-1"; a title of no known form gives an empty string.
QString EnglishTitleOf(const QString& japaneseTitle) {
    static const QRegularExpression form(
        QStringLiteral("^第(\\d+)(段落前半|段落後半|段落|条)(?:第(\\d+)項|-([①-⑩]))?$"));
    const QRegularExpressionMatch m = form.match(AsciiDigits(japaneseTitle));
    if (!m.hasMatch()) return QString();
    const QString n = m.captured(1);
    const QString kind = m.captured(2);
    if (kind == u"条") {
        if (m.hasCaptured(3)) return QStringLiteral("Article %1-%2").arg(n, m.captured(3));
        if (m.hasCaptured(4)) {
            // Offset from ①, so ③ gives item 3.
            const int item = m.captured(4).at(0).unicode() - u'①' + 1;
            return QStringLiteral("Article %1-(%2)").arg(n).arg(item);
        }
        return QStringLiteral("Article %1").arg(n);
    }
    // A paragraph title with a clause number or an item has no English form here, so it gives an
    // empty string.
    if (m.hasCaptured(3) || m.hasCaptured(4)) return QString();
    // "第２段落前半" gives "Paragraph 2-1"; 後半 gives "-2".
    if (kind == u"段落前半") return QStringLiteral("Paragraph %1-1").arg(n);
    if (kind == u"段落後半") return QStringLiteral("Paragraph %1-2").arg(n);
    return QStringLiteral("Paragraph %1").arg(n);
}

// kWholeChapter sums the per-section counts recursively; a section out of range gives zeros.
SectionKeys CountSectionKeys(int chapter, int section) {
    SectionKeys keys{0, 0, 0};
    if (section == kWholeChapter) {
        for (int s = 0; s < SectionCount(chapter); ++s) {
            const SectionKeys k = CountSectionKeys(chapter, s);
            keys.Romaji += k.Romaji;
            keys.Kana += k.Kana;
            keys.English += k.English;
        }
        return keys;
    }
    if (section < 0 || section >= SectionCount(chapter)) return keys;
    // Romaji counts the shortest spelling of the canonical keys; kana and English count key
    // characters, English over the one or two lines of the section.
    keys.Romaji = ShortestRomajiCount(GetTextLine(InputMode::Romaji, chapter, section).KeyString);
    keys.Kana = static_cast<int>(GetTextLine(InputMode::Kana, chapter, section).KeyString.size());
    for (int line : EnglishLinesOfSection(chapter, section)) {
        keys.English +=
            static_cast<int>(GetTextLine(InputMode::English, chapter, line).KeyString.size());
    }
    return keys;
}

const SectionInfo& LookupSection(InputMode mode, int chapter, int section) {
    static const SectionInfo none;
    const int m = static_cast<int>(mode);
    if (m < 0 || m >= kModeCount || chapter < 0 || chapter >= kChapterCount) return none;
    const std::vector<SectionInfo>& entries = TheCatalog().Entries[m][chapter];
    const int sections = SectionCount(chapter);
    // The whole-chapter entry sits after the sections; a chapter of 5 sections keeps it at
    // entries[5].
    if (section == kWholeChapter) return entries[sections];
    if (section < 0 || section >= sections) return none;
    return entries[section];
}

// kWholeChapter fails the section bound check, so whole chapters get an empty label, as do groups
// other than 0 and 2.
QString LookupCompactLabel(int group, int chapter, int section) {
    if ((group != 0 && group != 2) || chapter < 0 || chapter >= kChapterCount || section < 0 ||
        section >= SectionCount(chapter)) {
        return QString();
    }
    return TheCatalog().Labels[group == 0 ? 0 : 1][chapter][section];
}

// Holds section titles only; the whole-chapter entry is left out.
QStringList FillSectionList(InputMode mode, int chapter) {
    QStringList titles;
    for (int s = 0; s < SectionCount(chapter); ++s)
        titles << LookupSection(mode, chapter, s).ShortTitle;
    return titles;
}

}  // namespace corpus
