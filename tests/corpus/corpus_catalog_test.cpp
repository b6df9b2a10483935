// The section catalogue: titles and labels in their display forms, the key counts (stored and
// counted from the texts), and the kana key table.
#include <QRegularExpression>
#include <QtTest>

#include "corpus/catalog.h"
#include "corpus/corpus.h"

using namespace corpus;

namespace {

// Counts display columns: ASCII takes one and every other character takes two. For example, "第1条"
// is 2 + 1 + 2 = 5.
int Columns(const QString& s) {
    int n = 0;
    for (QChar c : s) n += c.unicode() < 0x80 ? 1 : 2;
    return n;
}

}  // namespace

// The counts of one catalogue entry in the three modes.
static void CompareCounts(int chapter, int section, int romaji, int kana, int english) {
    // The Romaji count appears twice in each Japanese mode, and English entries carry no Romaji
    // count.
    const SectionInfo& r = LookupSection(InputMode::Romaji, chapter, section);
    const SectionInfo& k = LookupSection(InputMode::Kana, chapter, section);
    const SectionInfo& e = LookupSection(InputMode::English, chapter, section);
    QCOMPARE(r.KeyCount, romaji);
    QCOMPARE(r.RomajiKeyCount, romaji);
    QCOMPARE(k.KeyCount, kana);
    QCOMPARE(k.RomajiKeyCount, romaji);
    QCOMPARE(e.KeyCount, english);
    QCOMPARE(e.RomajiKeyCount, 0);
}

// Checks the section catalogue against fixed tables and against counts taken from the texts. Every
// check only reads catalogue lookups, so the tests need no order.
class CorpusCatalogTest : public QObject {
    Q_OBJECT

 private slots:
    void sectionsPerChapter() {
        // These are the section counts for the twelve chapters; the loop also checks that they add
        // up to 182.
        const int expected[kChapterCount] = {5, 20, 2, 52, 36, 22, 18, 11, 5, 2, 4, 5};
        int total = 0;
        for (int c = 0; c < kChapterCount; ++c) {
            QCOMPARE(SectionCount(c), expected[c]);
            for (int m = 0; m < 3; ++m) {
                // The cast relies on InputMode's values 0 to 2 being the three modes; each mode's
                // list has one entry per section.
                QCOMPARE(FillSectionList(static_cast<InputMode>(m), c).size(), expected[c]);
            }
            total += SectionCount(c);
        }
        QCOMPARE(total, 182);
    }

    void checkRows_data() {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("romaji");
        QTest::addColumn<int>("kana");
        QTest::addColumn<int>("english");
        // Each row holds chapter, section, the Japanese short title, and the Romaji, Kana and
        // English key counts.
        QTest::newRow("paragraph 1, first half") << 0 << 0 << "第１段落前半" << 345 << 211 << 469;
        QTest::newRow("paragraph 1, second half") << 0 << 1 << "第１段落後半" << 322 << 204 << 396;
        QTest::newRow("paragraph 2") << 0 << 2 << "第２段落" << 466 << 300 << 570;
        QTest::newRow("paragraph 3") << 0 << 3 << "第３段落" << 245 << 150 << 271;
        QTest::newRow("paragraph 4") << 0 << 4 << "第４段落" << 101 << 61 << 119;
        QTest::newRow("article 1") << 1 << 0 << "第１条" << 125 << 80 << 161;
        // Chapter 1, section 15 is item ⑦ of article 7.
        QTest::newRow("article 7 item 7") << 1 << 15 << "第７条-⑦" << 20 << 14 << 19;
        QTest::newRow("article 9-1") << 2 << 0 << "第９条第１項" << 209 << 130 << 224;
        QTest::newRow("article 9-2") << 2 << 1 << "第９条第２項" << 112 << 68 << 206;
        // The official English text of Article 103 has one comma more than the reference count
        // (537).
        QTest::newRow("article 103") << 11 << 4 << "第１０３条" << 356 << 235 << 538;
    }
    void checkRows() {
        QFETCH(int, chapter);
        QFETCH(int, section);
        QFETCH(QString, title);
        QFETCH(int, romaji);
        QFETCH(int, kana);
        QFETCH(int, english);
        QCOMPARE(LookupSection(InputMode::Romaji, chapter, section).ShortTitle, title);
        QCOMPARE(LookupSection(InputMode::Kana, chapter, section).ShortTitle, title);
        CompareCounts(chapter, section, romaji, kana, english);
    }

    void wholeChapterCounts_data() {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("romaji");
        QTest::addColumn<int>("kana");
        QTest::addColumn<int>("english");
        // English chapters 6 and 11 hold one character more than the reference counts (2952,
        // 1443): the official text reads "favors" in Article 79 and has a comma more in
        // Article 103.
        const int rows[kChapterCount][3] = {
            {1479, 926, 1825},  {1530, 990, 2027},  {321, 198, 430},    {5873, 3786, 6943},
            {4453, 2964, 6186}, {2267, 1486, 2917}, {2460, 1633, 2953}, {1287, 806, 1537},
            {676, 443, 830},    {407, 257, 506},    {626, 404, 774},    {913, 593, 1444},
        };
        for (int c = 0; c < kChapterCount; ++c) {
            QTest::addRow("chapter %d", c) << c << rows[c][0] << rows[c][1] << rows[c][2];
        }
    }
    void wholeChapterCounts() {
        QFETCH(int, chapter);
        QFETCH(int, romaji);
        QFETCH(int, kana);
        QFETCH(int, english);
        // Passing kWholeChapter as the section looks up the whole chapter's entry.
        CompareCounts(chapter, kWholeChapter, romaji, kana, english);
    }

    // The stored counts equal the counts taken from the texts, and the keys of a loaded section
    // run, for every section and chapter.
    void storedCountsMatchTexts() {
        for (int c = 0; c < kChapterCount; ++c) {
            for (int s = 0; s < SectionCount(c); ++s) {
                const SectionKeys stored = StoredSectionKeys(c, s);
                const SectionKeys counted = CountSectionKeys(c, s);
                const QByteArray where =
                    QStringLiteral("chapter %1 section %2").arg(c).arg(s).toUtf8();
                QVERIFY2(stored.Romaji == counted.Romaji, where);
                QVERIFY2(stored.Kana == counted.Kana, where);
                QVERIFY2(stored.English == counted.English, where);
                for (int m = 0; m < 3; ++m) {
                    const auto mode = static_cast<InputMode>(m);
                    RunText run;
                    // A non-default spelling is used here; the loaded run holds kTrailingKeys keys
                    // beyond the section's own, and these are subtracted before comparing.
                    LoadSectionRun(mode, c, s, RomajiSpelling{1, 1, 2, 2, 1, 1}, run);
                    QVERIFY2(
                        run.KeyChars.size() - kTrailingKeys == LookupSection(mode, c, s).KeyCount,
                        where);
                }
            }
            // Whole-chapter counts are checked against the texts once per chapter, after its
            // sections.
            const SectionKeys counted = CountSectionKeys(c, kWholeChapter);
            QCOMPARE(LookupSection(InputMode::Romaji, c, kWholeChapter).KeyCount, counted.Romaji);
            QCOMPARE(LookupSection(InputMode::Kana, c, kWholeChapter).KeyCount, counted.Kana);
            QCOMPARE(LookupSection(InputMode::English, c, kWholeChapter).KeyCount, counted.English);
        }
    }

    void titles_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("shortTitle");
        QTest::addColumn<QString>("listTitle");
        QTest::addColumn<QString>("entryPrefix");
        // Modes 0 and 1 give the same Japanese titles and mode 2 gives English ones. Rows with
        // section 99 get the whole-chapter titles "通し" with an entry prefix ending in " - ", while
        // sections have no prefix.
        QTest::newRow("ja preamble") << 0 << 0 << 99 << "前　文 通し"
                                     << "前　文　通し　　　"
                                     << "前　文 - ";
        // Japanese list titles are padded with full-width spaces to 9 characters.
        QTest::newRow("ja chapter 1") << 1 << 1 << 99 << "第１章 通し"
                                      << "第１章　通し　　　"
                                      << "第１章 - ";
        QTest::newRow("ja chapter 10") << 0 << 10 << 99 << "第１０章 通し"
                                       << "第１０章　通し　　"
                                       << "第１０章 - ";
        QTest::newRow("ja paragraph") << 0 << 0 << 0 << "第１段落前半"
                                      << "第１段落前半　　　"
                                      << "";
        QTest::newRow("ja article") << 1 << 1 << 3 << "第４条第１項"
                                    << "第４条第１項　　　"
                                    << "";
        // The short title of an item uses an ASCII hyphen, but its list title uses the full-width
        // "－".
        QTest::newRow("ja item") << 0 << 1 << 15 << "第７条-⑦"
                                 << "第７条－⑦　　　　"
                                 << "";
        QTest::newRow("ja article 100") << 1 << 11 << 0 << "第１００条第１項"
                                        << "第１００条第１項　"
                                        << "";
        // An English list title is 16 characters with exactly one full-width space: "Preamble" is
        // 8 letters, then 7 spaces and 1 full-width space, which is 17 columns.
        QTest::newRow("en preamble") << 2 << 0 << 99 << "Preamble"
                                     << "Preamble       　"
                                     << "Preamble - ";
        QTest::newRow("en chapter 1") << 2 << 1 << 99 << "Chapter 1"
                                      << "Chapter 1  　    "
                                      << "Chapter 1 - ";
        QTest::newRow("en chapter 2") << 2 << 2 << 99 << "Chapter 2"
                                      << "Chapter 2      　"
                                      << "Chapter 2 - ";
        QTest::newRow("en chapter 10") << 2 << 10 << 99 << "Chapter 10"
                                       << "Chapter 10     　"
                                       << "Chapter 10 - ";
        QTest::newRow("en paragraph 1-1") << 2 << 0 << 0 << "Paragraph 1-1"
                                          << "Paragraph 1-1  　"
                                          << "";
        QTest::newRow("en paragraph 2") << 2 << 0 << 2 << "Paragraph 2"
                                        << "Paragraph 2    　"
                                        << "";
        QTest::newRow("en article 4-1") << 2 << 1 << 3 << "Article 4-1"
                                        << "Article 4-1    　"
                                        << "";
        QTest::newRow("en article 7-(10)") << 2 << 1 << 18 << "Article 7-(10)"
                                           << "Article 7-(10) 　"
                                           << "";
        QTest::newRow("en article 73") << 2 << 5 << 12 << "Article 73"
                                       << "Article 73     　"
                                       << "";
        // Where the text reaches 14 characters, the full-width space comes straight after it,
        // followed by one ASCII space to make 16.
        QTest::newRow("en article 73-(1)") << 2 << 5 << 13 << "Article 73-(1)"
                                           << "Article 73-(1)　 "
                                           << "";
        QTest::newRow("en article 73-(7)") << 2 << 5 << 19 << "Article 73-(7)"
                                           << "Article 73-(7)　 "
                                           << "";
        QTest::newRow("en article 103") << 2 << 11 << 4 << "Article 103"
                                        << "Article 103    　"
                                        << "";
    }
    void titles() {
        QFETCH(int, mode);
        QFETCH(int, chapter);
        QFETCH(int, section);
        QFETCH(QString, shortTitle);
        QFETCH(QString, listTitle);
        QFETCH(QString, entryPrefix);
        const SectionInfo& info = LookupSection(static_cast<InputMode>(mode), chapter, section);
        QCOMPARE(info.ShortTitle, shortTitle);
        QCOMPARE(info.ListTitle, listTitle);
        QCOMPARE(info.EntryPrefix, entryPrefix);
    }

    // Every title of the catalogue, by form: the articles 1 to 103 in order, paragraphs and
    // items numbered from 1 without gaps, list titles of fixed width, Japanese and English
    // titles of a section telling the same article, paragraph and item.
    void allTitles() {
        // Matches 第, a number, then 段落前半, 段落後半, 段落 or 条, optionally followed by 第N項 or a hyphen
        // and a circled digit from ① to ⑩.
        const QRegularExpression ja(
            QStringLiteral("^第(\\d+)(段落前半|段落後半|段落|条)(?:第(\\d+)項|-([①-⑩]))?$"));
        int article = 0;
        int sub = 0;
        for (int c = 0; c < kChapterCount; ++c) {
            for (int s = 0; s < SectionCount(c); ++s) {
                const SectionInfo& j = LookupSection(InputMode::Romaji, c, s);
                const SectionInfo& e = LookupSection(InputMode::English, c, s);
                QCOMPARE(LookupSection(InputMode::Kana, c, s).ShortTitle, j.ShortTitle);
                // Every section's list titles have a fixed width: 9 Japanese characters, and 16
                // English characters filling 17 columns.
                QCOMPARE(j.ListTitle.size(), 9);
                QCOMPARE(e.ListTitle.size(), 16);
                QCOMPARE(Columns(e.ListTitle), 17);
                QVERIFY(j.EntryPrefix.isEmpty() && e.EntryPrefix.isEmpty());
                const QRegularExpressionMatch m = ja.match(AsciiDigits(j.ShortTitle));
                QVERIFY2(m.hasMatch(), qPrintable(j.ShortTitle));
                // The English short title must be the one derived from the Japanese title, so both
                // name the same article, paragraph and item.
                QCOMPARE(e.ShortTitle, EnglishTitleOf(j.ShortTitle));
                QVERIFY(!e.ShortTitle.isEmpty());
                // Chapter 0 holds paragraphs rather than articles, so it stays out of the article
                // numbering.
                if (c == 0) continue;
                const int n = m.captured(1).toInt();
                // k is the 項 number, or the circled digit's distance from ① plus one (② gives 2),
                // or 0 when the title has neither.
                const int k = m.hasCaptured(3)   ? m.captured(3).toInt()
                              : m.hasCaptured(4) ? m.captured(4).at(0).unicode() - u'①' + 1
                                                 : 0;
                // Within one article the sub-numbers rise by one; for example, 第7条-⑥ must be
                // followed by 第7条-⑦.
                if (n == article) {
                    QVERIFY2(k == sub + 1 || (sub == 0 && k == 1), qPrintable(j.ShortTitle));
                } else {
                    // A new article must be the next number and start with no sub-number or with
                    // 1; for example, after 第8条 come 第9条第1項 or 第9条.
                    QVERIFY2(n == article + 1 && k <= 1, qPrintable(j.ShortTitle));
                }
                article = n;
                sub = k;
            }
        }
        // The last article seen must be 103.
        QCOMPARE(article, 103);
    }

    void compactLabels_data() {
        // Group 0 gives Japanese labels and group 2 gives English ones; group 1, a whole chapter
        // and unknown entries give an empty label.
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("label");
        // Japanese labels use ASCII digits and cut 前半 to 前. "第1段落前" is 9 columns, and four ASCII
        // spaces make 13.
        QTest::newRow("ja paragraph, first half") << 0 << 0 << 0 << "第1段落前    ";
        QTest::newRow("ja paragraph, second half") << 0 << 0 << 1 << "第1段落後    ";
        QTest::newRow("ja article 4-1") << 0 << 1 << 3 << "第4条第1項   ";
        QTest::newRow("ja item") << 0 << 1 << 15 << "第7条－⑦    ";
        QTest::newRow("ja article 100-1") << 0 << 11 << 0 << "第100条第1項 ";
        // English labels shorten Article to "Art." and Paragraph to "Parag."; "Art. 4-1" is 8
        // characters plus 5 spaces.
        QTest::newRow("en article 4-1") << 2 << 1 << 3 << "Art. 4-1     ";
        QTest::newRow("en paragraph 1-1") << 2 << 0 << 0 << "Parag. 1-1   ";
        QTest::newRow("en article 73-(1)") << 2 << 5 << 13 << "Art. 73-(1)  ";
        QTest::newRow("en article 7-(10)") << 2 << 1 << 18 << "Art. 7-(10)  ";
        QTest::newRow("no label for a whole chapter") << 0 << 1 << 99 << "";
        QTest::newRow("no group 1") << 1 << 1 << 0 << "";
    }
    void compactLabels() {
        QFETCH(int, group);
        QFETCH(int, chapter);
        QFETCH(int, section);
        QFETCH(QString, label);
        QCOMPARE(LookupCompactLabel(group, chapter, section), label);
    }

    // Every label of groups 0 and 2 fills 13 columns; English labels are all ASCII, so they are
    // also 13 characters long.
    void compactLabelsAreThirteenColumns() {
        for (int group : {0, 2}) {
            for (int c = 0; c < kChapterCount; ++c) {
                for (int s = 0; s < SectionCount(c); ++s) {
                    const QString label = LookupCompactLabel(group, c, s);
                    QCOMPARE(Columns(label), 13);
                    if (group == 2) QCOMPARE(label.size(), 13);
                }
            }
        }
    }

    void sectionList() {
        const QStringList ja = FillSectionList(InputMode::Kana, 2);
        QCOMPARE(ja, (QStringList{QStringLiteral("第９条第１項"), QStringLiteral("第９条第２項")}));
        const QStringList en = FillSectionList(InputMode::English, 10);
        QCOMPARE(en, (QStringList{"Article 97", "Article 98-1", "Article 98-2", "Article 99"}));
        // Chapter 12 is past the last of the twelve chapters, 0 to 11, so its list is empty.
        QVERIFY(FillSectionList(InputMode::Romaji, 12).isEmpty());
    }

    void unknownEntries() {
        // Chapter 0 has sections 0 to 4, and 98 and 100 sit on either side of the whole-chapter
        // value, so each gives an empty entry with no keys.
        for (int section : {-1, 5, 98, 100}) {
            const SectionInfo& info = LookupSection(InputMode::Romaji, 0, section);
            QVERIFY(info.ShortTitle.isEmpty());
            QCOMPARE(info.KeyCount, 0);
        }
        // A whole chapter past the last chapter has no entry either.
        QVERIFY(LookupSection(InputMode::English, 12, kWholeChapter).ShortTitle.isEmpty());
    }

    void kanaKeys_data() {
        QTest::addColumn<QString>("kana");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("shiftFree");
        // Small kana and shifted punctuation have codes 1000 above a plain key, as with つ 90 and っ
        // 1090. ShiftFreeOf is also false for kana whose key carries a shifted one, such as わ 48
        // with を 1048, ね 188 with 、 1188, and む 221 with 」 1221.
        QTest::newRow("か") << "か" << 84 << true;
        QTest::newRow("space") << "　" << 32 << true;
        QTest::newRow("voiced mark") << "゛" << 192 << true;
        QTest::newRow("semi-voiced mark") << "゜" << 219 << false;
        QTest::newRow("ー") << "ー" << 220 << true;
        QTest::newRow("ろ") << "ろ" << 226 << true;
        QTest::newRow("わ") << "わ" << 48 << false;
        QTest::newRow("を") << "を" << 1048 << false;
        QTest::newRow("つ") << "つ" << 90 << false;
        QTest::newRow("っ") << "っ" << 1090 << false;
        QTest::newRow("ぁ") << "ぁ" << 1051 << false;
        QTest::newRow("ぃ") << "ぃ" << 1069 << false;
        QTest::newRow("ぅ") << "ぅ" << 1052 << false;
        QTest::newRow("ぇ") << "ぇ" << 1053 << false;
        QTest::newRow("ぉ") << "ぉ" << 1054 << false;
        QTest::newRow("ゃ") << "ゃ" << 1055 << false;
        QTest::newRow("ゅ") << "ゅ" << 1056 << false;
        QTest::newRow("ょ") << "ょ" << 1057 << false;
        QTest::newRow("、") << "、" << 1188 << false;
        QTest::newRow("。") << "。" << 1190 << false;
        QTest::newRow("・") << "・" << 1191 << false;
        QTest::newRow("「") << "「" << 1219 << false;
        QTest::newRow("」") << "」" << 1221 << false;
        QTest::newRow("ね") << "ね" << 188 << false;
        QTest::newRow("む") << "む" << 221 << false;
        // A kana with no key of its own gets code 0 and is not shift-free.
        QTest::newRow("outside the layout") << "が" << 0 << false;
    }
    void kanaKeys() {
        QFETCH(QString, kana);
        QFETCH(int, code);
        QFETCH(bool, shiftFree);
        QCOMPARE(KanaKeyCodeOf(kana.at(0)), code);
        QCOMPARE(ShiftFreeOf(kana.at(0)), shiftFree);
    }

    // The kana of the texts that need Shift or are on keys with a second kana.
    void kanaOfTheTextsAreOnTheLayout() {
        QString notShiftFree;
        // Every kana in the Kana texts must have a key code, and each one that is not shift-free
        // is collected once.
        for (int c = 0; c < kChapterCount; ++c) {
            for (int line = 0; line < LineCount(InputMode::Kana, c); ++line) {
                for (QChar k : GetTextLine(InputMode::Kana, c, line).KeyString) {
                    QVERIFY2(KanaKeyCodeOf(k) != 0, qPrintable(QString(k)));
                    if (!ShiftFreeOf(k) && !notShiftFree.contains(k)) notShiftFree.append(k);
                }
            }
        }
        // Both strings are sorted, so the order in which the kana first appear in the texts does
        // not matter.
        std::sort(notShiftFree.begin(), notShiftFree.end());
        QString expected = QStringLiteral("あいうえおつねむめやゆよるわ゜をっゃゅょ、。");
        std::sort(expected.begin(), expected.end());
        QCOMPARE(notShiftFree, expected);
    }

    void kanaOfLoggedKey_data() {
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("kana");  // empty: no kana
        // Logged keys are decimal strings in which 1000 more means Shift, per the row names. A
        // shift-free key with Shift still gives its kana (1084 gives か), 223 and 1223 give ろ as
        // 226 does, and the Ctrl (2084) and Alt (4084) forms give none.
        QTest::newRow("plain key") << "84"
                                   << "か";
        QTest::newRow("shifted key") << "1090"
                                     << "っ";
        QTest::newRow("shift-free key with shift") << "1084"
                                                   << "か";
        QTest::newRow("shifted punctuation") << "1188"
                                             << "、";
        QTest::newRow("space") << "32"
                               << "　";
        QTest::newRow("ro") << "226"
                            << "ろ";
        QTest::newRow("ro as 223") << "223"
                                   << "ろ";
        QTest::newRow("ro as 223 with shift") << "1223"
                                              << "ろ";
        QTest::newRow("with Ctrl") << "2084"
                                   << "";
        QTest::newRow("with Alt") << "4084"
                                  << "";
        QTest::newRow("key without kana") << "112"
                                          << "";
        QTest::newRow("Shift alone") << "16"
                                     << "";
        QTest::newRow("not a number") << "x"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void kanaOfLoggedKey() {
        QFETCH(QString, logged);
        QFETCH(QString, kana);
        // An empty expected kana means the result must be a null QChar.
        const QChar result = KanaOfLoggedKey(logged);
        if (kana.isEmpty()) {
            QVERIFY(result.isNull());
        } else {
            QCOMPARE(result, kana.at(0));
        }
    }
};

QTEST_GUILESS_MAIN(CorpusCatalogTest)
#include "corpus_catalog_test.moc"
