// The practice texts: how each mode's lines are made from the annotated text, the chapter
// totals they reproduce, and the run loaders with the romaji spelling preferences.
#include <QtTest>

#include "corpus/corpus.h"
#include "corpus/text_rules.h"

using namespace corpus;

namespace {

// "JFSCNK" digits: JiSpelling, FuSpelling, ShaSpelling, ChaSpelling, NSpelling, KaSpelling.
RomajiSpelling Spelling(const QString& digits) {
    // Reads six digits in the order JiSpelling, FuSpelling, ShaSpelling, ChaSpelling, NSpelling,
    // KaSpelling and starts from a default RomajiSpelling. For example, "010121" sets FuSpelling
    // 1, ChaSpelling 1, NSpelling 2 and KaSpelling 1. The string needs at least six characters,
    // and a non-digit character gives -1 through QChar::digitValue.
    RomajiSpelling s;
    // The pointer array must follow the same order as the digit string, because the loop pairs
    // them only by position.
    int* fields[] = {&s.JiSpelling,  &s.FuSpelling, &s.ShaSpelling,
                     &s.ChaSpelling, &s.NSpelling,  &s.KaSpelling};
    for (int i = 0; i < 6; ++i) *fields[i] = digits.at(i).digitValue();
    return s;
}

// Returns whatever pairs were collected even when parsing fails. A bad test line only logs a
// warning here, so the failure shows up later in the comparisons.
std::vector<ReadingPair> Parse(const QString& annotated) {
    std::vector<ReadingPair> pairs;
    QString error;
    if (!ParseAnnotatedLine(annotated, pairs, &error)) qWarning() << error;
    return pairs;
}

// Every load appends kTrailingKeys padding keys (see trailingKeys), and this helper strips them.
// For example, the English preamble section has 300 + 169 display characters and gives 469 loaded
// keys.
QString LoadedKeys(const RunText& run) {
    return run.KeyChars.left(run.KeyChars.size() - kTrailingKeys);
}
QString LoadedCodes(const RunText& run) {
    return run.KeyCodes.left(run.KeyCodes.size() - kTrailingKeys);
}

// Counts the codes for which IsAdvanceCode holds. Throughout these tests that count must equal the
// number of display characters the keys cover: "kokkai" with codes "x0zV01" must give 2, for 国会.
int Advances(const QString& codes) {
    int n = 0;
    for (QChar c : codes) n += IsAdvanceCode(c) ? 1 : 0;
    return n;
}

}  // namespace

// Each private slot is a test, and QtTest feeds each slot named with a _data suffix to the slot of
// the same name without it, one row at a time.
class CorpusTextTest : public QObject {
    Q_OBJECT

 private slots:
    // DataProblems must report nothing: any string it returns appears in the comparison failure.
    void dataIsSound() { QCOMPARE(DataProblems(), QStringList()); }

    // The key and code strings have equal lengths in every mode: 25 and 25 for romaji, 16 and 16
    // for kana. In English the keys are the display text itself, and every one of its 24 codes is
    // '1'.
    void exampleLine() {
        const TextLine& romaji = GetTextLine(InputMode::Romaji, 1, 10);
        QCOMPARE(romaji.DisplayText, QStringLiteral("国会を召集すること。"));
        QCOMPARE(romaji.KeyString, QStringLiteral("kokkaiwoshoushuusurukoto."));
        QCOMPARE(romaji.AdvanceCodes, QStringLiteral("x0zV01010d010d010101x1011"));
        const TextLine& kana = GetTextLine(InputMode::Kana, 1, 10);
        QCOMPARE(kana.DisplayText, romaji.DisplayText);
        QCOMPARE(kana.KeyString, QStringLiteral("こっかいをしょうしゅうすること。"));
        QCOMPARE(kana.AdvanceCodes, QStringLiteral("０１０１１００１００１１１１１１"));
        const TextLine& english = GetTextLine(InputMode::English, 1, 10);
        QCOMPARE(english.DisplayText, QStringLiteral("Convocation of the Diet."));
        QCOMPARE(english.KeyString, english.DisplayText);
        QCOMPARE(english.AdvanceCodes, QString(24, u'1'));
    }

    // Every code placement rule on a small annotated line.
    void romajiCodes_data() {
        QTest::addColumn<QString>("annotated");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("codes");
        // A romaji row turns the two-character display text 国会 into six keys and six codes, and
        // exactly two of those codes must count as advances.
        QTest::newRow("kk before a") << "国会[こっ|かい]"
                                     << "kokkai"
                                     << "x0zV01";
        QTest::newRow("kk before i") << "発揮[はっ|き]"
                                     << "hakki"
                                     << "00101";
        QTest::newRow("cchi") << "一致[いっ|ち]"
                              << "icchi"
                              << "0kc01";
        // Before a vowel the n is doubled in the canonical keys, and "nn at the end" below is
        // doubled too.
        QTest::newRow("nn before vowel") << "権威[けん|い]"
                                         << "kenni"
                                         << "00N19";
        QTest::newRow("nn before y") << "信用[しん|よう]"
                                     << "shinnyou"
                                     << "s00N1v01";
        QTest::newRow("nn before n") << "問[もん]の"
                                     << "monnno"
                                     << "00N1v1";
        QTest::newRow("nn before nn") << "本[ほん]ん"
                                      << "honnnn"
                                      << "00N1n1";
        QTest::newRow("nn before consonant") << "憲法[けん|ぽう]"
                                             << "kennpou"
                                             << "00n1001";
        QTest::newRow("nn at the end") << "本[ほん]"
                                       << "honn"
                                       << "00n1";
        QTest::newRow("nn before punctuation") << "論[ろん]、"
                                               << "ronn,"
                                               << "00n11";
        QTest::newRow("tsu and du") << "続[つづ]く"
                                    << "tsuduku"
                                    << "t0001x1";
        QTest::newRow("zi and hu") << "自[じ]ふ"
                                   << "zihu"
                                   << "j1f1";
        QTest::newRow("sho and zyo") << "助[じょ]所[しょ]"
                                     << "zyosho"
                                     << "b010d1";
        QTest::newRow("cha cho") << "茶[ちゃ]長[ちょう]"
                                 << "chachou"
                                 << "gh1gh01";
        QTest::newRow("kya stays plain") << "客[きゃく]"
                                         << "kyaku"
                                         << "000x1";
        // The full-width indent becomes an ASCII space, and 、 and 。 become ',' and '.', each with
        // code '1'.
        QTest::newRow("indent and marks") << "　日本[に|ほん]、。"
                                          << " nihonn,."
                                          << "10100n111";
        // A bracket after kana gives its spoken reading: あつ[っ]て is keyed "atte" and ふ[う] is keyed
        // "u".
        QTest::newRow("historical kana") << "あつ[っ]て行[おこな]ふ[う]"
                                         << "atteokonau"
                                         << "11010x0011";
    }
    // Besides the expected keys and codes, each row must keep one advance code per display
    // character.
    void romajiCodes() {
        QFETCH(QString, annotated);
        QFETCH(QString, keys);
        QFETCH(QString, codes);
        TextLine line;
        QString error;
        QVERIFY2(DeriveRomajiLine(Parse(annotated), line, &error), qPrintable(error));
        QCOMPARE(line.KeyString, keys);
        QCOMPARE(line.AdvanceCodes, codes);
        QCOMPARE(Advances(line.AdvanceCodes), line.DisplayText.size());
    }

    // Each row must be rejected, either by the parser or by the romaji derivation.
    void malformedLines_data() {
        QTest::addColumn<QString>("annotated");
        QTest::newRow("more readings than characters") << "国[こく|さい]";
        QTest::newRow("unclosed") << "国[こく";
        QTest::newRow("empty reading") << "国[]";
        QTest::newRow("annotated twice") << "国[こく][こく]";
        QTest::newRow("stray bracket") << "国]";
        QTest::newRow("no romaji") << "ア";
        QTest::newRow("small kana of its own") << "助[じ]ょ";
        QTest::newRow("sokuon inside a reading") << "国[こっか]";
        QTest::newRow("sokuon at the end") << "あつ[っ]";
        QTest::newRow("sokuon before a vowel") << "あつ[っ]あ";
    }
    // Because && short-circuits, DeriveRomajiLine runs only when parsing succeeded. Either way,
    // whichever step failed must have written a non-empty error.
    void malformedLines() {
        QFETCH(QString, annotated);
        std::vector<ReadingPair> pairs;
        TextLine line;
        QString error;
        const bool ok =
            ParseAnnotatedLine(annotated, pairs, &error) && DeriveRomajiLine(pairs, line, &error);
        QVERIFY(!ok);
        QVERIFY(!error.isEmpty());
    }

    // Voiced kana are split into a base kana plus a separate mark key: が becomes か゛ and ぱ becomes
    // は゜. The five display characters therefore give eleven keys and eleven codes.
    void kanaLine() {
        const TextLine line = DeriveKanaLine(Parse("内閣[ない|かく]が典範[てん|ぱん]"));
        QCOMPARE(line.DisplayText, QStringLiteral("内閣が典範"));
        QCOMPARE(line.KeyString, QStringLiteral("ないかくか゛てんは゜ん"));
        QCOMPARE(line.AdvanceCodes, QStringLiteral("０１０１０１０１００１"));
    }

    // Counts are the fewest keys that can type the text, as the rows expect. "kennpou" (7) gives 6
    // because the n before a consonant can be single. "kenni" stays 5. "honn" gives 3. "shichitsu"
    // gives 6, as si ti tu. "zyuu" gives 3, as ju. "sha" stays 3.
    void shortestRomajiCount_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("count");
        QTest::newRow("nn before consonant") << "kennpou" << 6;
        QTest::newRow("nn before vowel") << "kenni" << 5;
        QTest::newRow("nn before n") << "monnno" << 6;
        QTest::newRow("nn at the end") << "honn" << 3;
        QTest::newRow("shi chi tsu") << "shichitsu" << 6;
        QTest::newRow("zy before vowel") << "zyuu" << 3;
        QTest::newRow("sha keeps its h") << "sha" << 3;
    }
    void shortestRomajiCount() {
        QFETCH(QString, keys);
        QFETCH(int, count);
        QCOMPARE(ShortestRomajiCount(keys), count);
    }

    // The count is not the length of the canonical KeyString (364 keys here).
    void preambleFirstSectionCounts() {
        // Chapter 0 is the preamble, and section 0 is its first line.
        const QString& keys = GetTextLine(InputMode::Romaji, 0, 0).KeyString;
        QCOMPARE(keys.size(), 364);
        // That leaves 19 fewer keys than the canonical 364.
        QCOMPARE(ShortestRomajiCount(keys), 345);
    }

    // The chapter totals of a loaded whole-chapter run.
    void chapterTotals_data() {
        // The column order must match the order of the values in each row: display, romaji, kana,
        // english, Japanese line count, English line count.
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("display");
        QTest::addColumn<int>("romaji");
        QTest::addColumn<int>("kana");
        QTest::addColumn<int>("english");
        QTest::addColumn<int>("japaneseLines");
        QTest::addColumn<int>("englishLines");
        // The official text differs by one character from the reference counts in three places:
        // Article 91 reads 少くとも (chapter 7: 542 display characters, not 543), Article 79
        // paragraph 3 reads "favors" (English chapter 6: 2953, not 2952), and Article 103 has one
        // more comma (English chapter 11: 1444, not 1443).
        const int rows[12][7] = {
            {647, 1479, 926, 1825, 5, 8},     {634, 1530, 990, 2027, 20, 20},
            {131, 321, 198, 430, 2, 2},       {2515, 5873, 3786, 6943, 52, 54},
            {1884, 4453, 2964, 6186, 36, 37}, {957, 2267, 1486, 2917, 22, 23},
            {1015, 2460, 1633, 2953, 18, 21}, {542, 1287, 806, 1537, 11, 11},
            {283, 676, 443, 830, 5, 5},       {170, 407, 257, 506, 2, 3},
            {261, 626, 404, 774, 4, 4},       {393, 913, 593, 1444, 5, 7},
        };
        // The row index is the chapter number, 0 to 11, with chapter 0 being the preamble.
        for (int c = 0; c < 12; ++c) {
            QTest::addRow("chapter %d", c) << c << rows[c][0] << rows[c][1] << rows[c][2]
                                           << rows[c][3] << rows[c][4] << rows[c][5];
        }
    }
    void chapterTotals() {
        QFETCH(int, chapter);
        QFETCH(int, display);
        QFETCH(int, romaji);
        QFETCH(int, kana);
        QFETCH(int, english);
        QFETCH(int, japaneseLines);
        QFETCH(int, englishLines);
        // Romaji and kana share the Japanese line split, while English has its own line count.
        QCOMPARE(LineCount(InputMode::Romaji, chapter), japaneseLines);
        QCOMPARE(LineCount(InputMode::Kana, chapter), japaneseLines);
        QCOMPARE(LineCount(InputMode::English, chapter), englishLines);

        // The same RunText is reused for every load, which relies on each load replacing the
        // previous contents (see reloadingStartsAfresh).
        RunText run;
        // The three spelling choices must give the same number of romaji keys per chapter. The
        // spelling changes which letters are typed, such as sho, syo or cho, tyo, cyo, but not how
        // many.
        for (const QString spelling : {"000000", "111221", "010121"}) {
            LoadChapterRun(InputMode::Romaji, chapter, Spelling(spelling), run);
            QCOMPARE(LoadedKeys(run).size(), romaji);
            QCOMPARE(run.DisplayChars.size(), display);
            QCOMPARE(run.LastLineIndex, japaneseLines - 1);
        }
        LoadChapterRun(InputMode::Kana, chapter, RomajiSpelling(), run);
        QCOMPARE(LoadedKeys(run).size(), kana);
        QCOMPARE(run.DisplayChars.size(), display);
        QCOMPARE(run.LastLineIndex, japaneseLines - 1);
        LoadChapterRun(InputMode::English, chapter, RomajiSpelling(), run);
        QCOMPARE(LoadedKeys(run).size(), english);
        // English keys begin with exactly the display characters, so the loaded keys and the
        // display text are the same string.
        QCOMPARE(run.DisplayChars, run.KeyChars.left(english));
        QCOMPARE(run.LastLineIndex, englishLines - 1);
    }

    // Line by line, the romaji and kana display texts agree and every line's advance codes
    // match its display characters, in the data and in a loaded run.
    void linesAreAligned() {
        // Casts 0, 1 and 2 to InputMode to visit the romaji, kana and English modes.
        for (int m = 0; m < 3; ++m) {
            const auto mode = static_cast<InputMode>(m);
            for (int chapter = 0; chapter < kChapterCount; ++chapter) {
                RunText run;
                // The whole chapter is loaded once with all spelling digits set to 1, and each of
                // its lines is checked against the stored line.
                LoadChapterRun(mode, chapter, Spelling("111111"), run);
                for (int line = 0; line < LineCount(mode, chapter); ++line) {
                    const TextLine& t = GetTextLine(mode, chapter, line);
                    // In the stored data every key has exactly one code.
                    QCOMPARE(t.AdvanceCodes.size(), t.KeyString.size());
                    QCOMPARE(Advances(t.AdvanceCodes), t.DisplayText.size());
                    if (mode == InputMode::Kana) {
                        QCOMPARE(t.DisplayText,
                                 GetTextLine(InputMode::Romaji, chapter, line).DisplayText);
                    }
                    // A line's keys run up to the next line's start. For the last line they run up
                    // to the trailing padding, which is excluded.
                    const int keyEnd = line < run.LastLineIndex
                                           ? run.LineKeyStart[line + 1]
                                           : run.KeyChars.size() - kTrailingKeys;
                    const int start = run.LineKeyStart[line];
                    QCOMPARE(Advances(run.KeyCodes.mid(start, keyEnd - start)),
                             t.DisplayText.size());
                    // The display ranges of the run must reproduce each line's display text at
                    // LineDisplayStart.
                    QCOMPARE(run.LineDisplayLength[line], t.DisplayText.size());
                    QCOMPARE(run.DisplayChars.mid(run.LineDisplayStart[line], t.DisplayText.size()),
                             t.DisplayText);
                }
            }
        }
    }

    // Loading one section with the spelling preferences.
    void romajiLoading_data() {
        // The spelling digits use the same order as the Spelling helper. The expected codes stay
        // the same across spellings, because only the keys change.
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("spelling");
        QTest::addColumn<QString>("keys");   // a piece of the loaded keys, found by its text
        QTest::addColumn<QString>("codes");  // the loaded codes of that piece
        // The defaults give syo and syu.
        QTest::newRow("example, defaults") << 1 << 10 << "000000"
                                           << "kokkaiwosyousyuusurukoto."
                                           << "x0zV01010d010d010101x1011";
        // A KaSpelling of 1 types k as c everywhere, including the doubled consonant in kokkai.
        QTest::newRow("example, ka as ca") << 1 << 10 << "000001"
                                           << "coccaiwosyousyuusurucoto."
                                           << "x0zV01010d010d010101x1011";
        // A ShaSpelling of 2 gives the canonical sho and shu.
        QTest::newRow("example, sha as sha") << 1 << 10 << "002000"
                                             << "kokkaiwoshoushuusurukoto."
                                             << "x0zV01010d010d010101x1011";
        // On loading, the n before a consonant is not doubled, and the codes change with it: the
        // derived "00n1001" becomes "001001" here.
        QTest::newRow("kennpou loads as kenpou") << 1 << 9 << "000000"
                                                 << "kenpoukaisei,"
                                                 << "001001x010011";
        QTest::newRow("kenni keeps both n") << 0 << 1 << "000000"
                                            << "sonokenniha"
                                            << "010100N1901";
        // An NSpelling of 1 types the doubled n before a vowel as "xn".
        QTest::newRow("kenni with NSpelling 1") << 0 << 1 << "000010"
                                                << "sonokexniha"
                                                << "010100N1901";
        QTest::newRow("nn before a comma") << 3 << 18 << "000000"
                                           << "bigenron,"
                                           << "010010011";
        // The canonical cchi loads as "tti", and the codes are the same ones the derivation gives
        // for cchi.
        QTest::newRow("secchi loads as setti") << 8 << 1 << "000000"
                                               << "wosettisuru."
                                               << "0100kc101011";
        QTest::newRow("ju, and n before w") << 1 << 15 << "000000"
                                            << "eitenwojuyosurukoto."
                                            << "0100101b1010101x1011";
        QTest::newRow("zi, nn before n") << 3 << 22 << "000000"
                                         << "gakumonnnoziyuuha,"
                                         << "00x100N1v1j1001011";
        QTest::newRow("ji, xn before n") << 3 << 22 << "100010"
                                         << "gakumoxnnojiyuuha,"
                                         << "00x100N1v1j1001011";
        QTest::newRow("cho as tyo") << 1 << 7 << "000000"
                                    << "notyoutaru"
                                    << "01gh010101";
        QTest::newRow("cho as cho") << 1 << 7 << "000100"
                                    << "nochoutaru"
                                    << "01gh010101";
        QTest::newRow("cho as cyo") << 1 << 7 << "000200"
                                    << "nocyoutaru"
                                    << "01gh010101";
        // The code pieces are adjacent string literals, which the compiler joins into one string.
        QTest::newRow("si, tu, syu") << 5 << 17 << "000000"
                                     << "yosanwosakuseisitekokkainiteisyutusurukoto."
                                     << "0100101"
                                        "00x1001"
                                        "s101"
                                        "x0zV01"
                                        "01001"
                                        "0d0t1"
                                        "0101x1011";
        QTest::newRow("shu with ShaSpelling 1") << 5 << 17 << "001000"
                                                << "teishutusuru"
                                                << "0010d0t10101";
        QTest::newRow("hu") << 1 << 9 << "000000"
                            << "kouhusuru"
                            << "x01f10101";
        QTest::newRow("fu") << 1 << 9 << "010000"
                            << "koufusuru"
                            << "x01f10101";
    }
    // A single section loads as one line, so LastLineIndex is 0.
    void romajiLoading() {
        QFETCH(int, chapter);
        QFETCH(int, section);
        QFETCH(QString, spelling);
        QFETCH(QString, keys);
        QFETCH(QString, codes);
        RunText run;
        LoadSectionRun(InputMode::Romaji, chapter, section, Spelling(spelling), run);
        QCOMPARE(run.LastLineIndex, 0);
        // indexOf searches the whole key string, padding included, and on failure the message
        // prints the loaded keys.
        const int at = run.KeyChars.indexOf(keys);
        QVERIFY2(at >= 0, qPrintable(LoadedKeys(run)));
        QCOMPARE(run.KeyCodes.mid(at, keys.size()), codes);
    }

    void kanaLoading() {
        RunText run;
        // Chapter 1, section 15 is the section whose romaji row expects "eitenwojuyosurukoto.".
        LoadSectionRun(InputMode::Kana, 1, 15, RomajiSpelling(), run);
        QCOMPARE(LoadedKeys(run), QStringLiteral("えいてんをし゛ゅよすること。"));
        QCOMPARE(LoadedCodes(run), QStringLiteral("０１０１１００１１１１１１１"));
        // One entry per loaded key: the 14 keys of えいてんをし゛ゅよすること。.
        const std::vector<int> codes = {53,   69, 87, 89,  1048, 68, 192,
                                        1056, 57, 82, 190, 66,   83, 1190};
        const std::vector<bool> shiftFree = {false, false, true, true,  false, true, true,
                                             false, false, true, false, true,  true, false};
        QCOMPARE(std::vector<int>(run.KanaKeyCode.begin(), run.KanaKeyCode.begin() + 14), codes);
        QCOMPARE(std::vector<bool>(run.ShiftFree.begin(), run.ShiftFree.begin() + 14), shiftFree);
        // KanaKeyCode and ShiftFree run in parallel with KeyChars and also have entries for the
        // padding keys.
        QCOMPARE(run.KanaKeyCode.size(), size_t(run.KeyChars.size()));
        QCOMPARE(run.ShiftFree.size(), size_t(run.KeyChars.size()));
    }

    // The preamble's full-width indent stays a displayed character. In romaji it is keyed as an
    // ASCII space with code '1', and in kana as the full-width space itself.
    void preambleIndent() {
        RunText run;
        LoadSectionRun(InputMode::Romaji, 0, 0, RomajiSpelling(), run);
        QCOMPARE(run.DisplayChars.at(0), QChar(u'　'));
        QCOMPARE(run.KeyChars.at(0), QChar(u' '));
        QCOMPARE(run.KeyCodes.at(0), QChar(u'1'));
        LoadSectionRun(InputMode::Kana, 0, 0, RomajiSpelling(), run);
        QCOMPARE(run.KeyChars.at(0), QChar(u'　'));
        QCOMPARE(run.KeyCodes.at(0), QChar(u'１'));
        QCOMPARE(run.KanaKeyCode.at(0), 32);
        QVERIFY(run.ShiftFree.at(0));
        LoadChapterRun(InputMode::Romaji, 0, RomajiSpelling(), run);
        // Paragraphs 2 to 4 begin with the indent as well; the second half of paragraph 1 not.
        QCOMPARE(run.KeyChars.at(run.LineKeyStart[1]), QChar(u's'));
        for (int line : {0, 2, 3, 4})
            QCOMPARE(run.KeyChars.at(run.LineKeyStart[line]), QChar(u' '));
    }

    // Every mode pads with exactly kTrailingKeys empty keys and matching empty codes. The key just
    // before the padding is real text, and DisplayChars gets no padding.
    void trailingKeys() {
        for (int m = 0; m < 3; ++m) {
            RunText run;
            LoadSectionRun(static_cast<InputMode>(m), 2, 1, RomajiSpelling(), run);
            QCOMPARE(run.KeyChars.right(kTrailingKeys), QString(kTrailingKeys, kEmptyKey));
            QCOMPARE(run.KeyCodes.right(kTrailingKeys), QString(kTrailingKeys, kEmptyKey));
            QCOMPARE(run.KeyCodes.size(), run.KeyChars.size());
            QVERIFY(!run.KeyChars.at(run.KeyChars.size() - kTrailingKeys - 1).isNull());
            QCOMPARE(run.DisplayChars.size(),
                     GetTextLine(static_cast<InputMode>(m), 2, 1).DisplayText.size());
        }
    }

    // A section load after a chapter load must replace the earlier contents rather than add to
    // them, leaving one line that starts at 0.
    void reloadingStartsAfresh() {
        RunText run;
        LoadChapterRun(InputMode::Romaji, 3, RomajiSpelling(), run);
        LoadSectionRun(InputMode::Romaji, 1, 10, RomajiSpelling(), run);
        QCOMPARE(LoadedKeys(run), QStringLiteral("kokkaiwosyousyuusurukoto."));
        QCOMPARE(run.LineKeyStart, std::vector<int>{0});
        QCOMPARE(run.LineDisplayStart, std::vector<int>{0});
    }

    // Which English lines make up each section.
    void englishSections_data() {
        // The list holds pairs of a section and the English line where it starts. Sections not
        // listed take a single English line.
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QList<int>>("twoLineSections");  // pairs: section, first line
        QTest::newRow("preamble") << 0 << QList<int>{0, 0, 1, 2, 2, 4};
        for (int c : {1, 2, 7, 8, 10}) QTest::addRow("chapter %d", c) << c << QList<int>{};
        QTest::newRow("chapter 3") << 3 << QList<int>{11, 11, 40, 41};
        QTest::newRow("chapter 4") << 4 << QList<int>{30, 30};
        QTest::newRow("chapter 5") << 5 << QList<int>{5, 5};
        QTest::newRow("chapter 6") << 6 << QList<int>{8, 8, 13, 14, 17, 19};
        QTest::newRow("chapter 9") << 9 << QList<int>{0, 0};
        QTest::newRow("chapter 11") << 11 << QList<int>{1, 1, 4, 5};
    }
    void englishSections() {
        QFETCH(int, chapter);
        QFETCH(QList<int>, twoLineSections);
        // A running line counter steps through the sections in order, so a listed first line must
        // equal the number of lines used by the earlier sections.
        int line = 0;
        for (int s = 0; s < SectionCount(chapter); ++s) {
            bool twoLines = false;
            for (int i = 0; i + 1 < twoLineSections.size(); i += 2) {
                if (twoLineSections[i] != s) continue;
                twoLines = true;
                QCOMPARE(twoLineSections[i + 1], line);
            }
            const std::vector<int> expected =
                twoLines ? std::vector<int>{line, line + 1} : std::vector<int>{line};
            QCOMPARE(EnglishLinesOfSection(chapter, s), expected);
            // The reverse mapping must send both lines of a split section back to that section.
            for (int l : expected) QCOMPARE(SectionOfEnglishLine(chapter, l), s);

            RunText run;
            LoadSectionRun(InputMode::English, chapter, s, RomajiSpelling(), run);
            QCOMPARE(run.LastLineIndex, twoLines ? 1 : 0);
            if (twoLines) {
                const int first = GetTextLine(InputMode::English, chapter, line).DisplayText.size();
                // Every split section's first line holds exactly 300 display characters.
                QCOMPARE(first, 300);
                QCOMPARE(run.LineDisplayStart[1], first);
                // English keys match the display characters one to one, so the second line starts
                // at 300 in both.
                QCOMPARE(run.LineKeyStart[1], first);
                QCOMPARE(run.LineDisplayLength[1],
                         GetTextLine(InputMode::English, chapter, line + 1).DisplayText.size());
            }
            line += twoLines ? 2 : 1;
        }
        // After the last section, the counter must equal the chapter's English line count, so the
        // sections cover every line with no gap.
        QCOMPARE(line, LineCount(InputMode::English, chapter));
    }

    void englishPreambleSection() {
        RunText run;
        LoadSectionRun(InputMode::English, 0, 0, RomajiSpelling(), run);
        // The preamble's first section splits as 300 + 169 display characters.
        QCOMPARE(run.LineDisplayLength, (std::vector<int>{300, 169}));
        QCOMPARE(LoadedKeys(run).size(), 469);
        // Chapter 1, section 0 is short enough to stay a single line of 161 characters.
        LoadSectionRun(InputMode::English, 1, 0, RomajiSpelling(), run);
        QCOMPARE(run.LastLineIndex, 0);
        QCOMPARE(run.LineDisplayLength, std::vector<int>{161});
    }

    void outOfRange() {
        RunText run;
        // Chapter 2 has two Japanese lines, so section 2 does not exist. The load then leaves no
        // lines and no keys, not even padding.
        LoadSectionRun(InputMode::Romaji, 2, 2, RomajiSpelling(), run);
        QCOMPARE(run.LastLineIndex, -1);
        QVERIFY(run.KeyChars.isEmpty());
        // Chapter 12 is one past the last chapter, and it gives an empty line.
        QVERIFY(GetTextLine(InputMode::Kana, 12, 0).KeyString.isEmpty());
        QVERIFY(EnglishLinesOfSection(2, 2).empty());
        QCOMPARE(SectionOfEnglishLine(0, 8), -1);
        // Passing kWholeChapter as the section loads the whole chapter, which for chapter 9 is two
        // Japanese lines.
        LoadSectionRun(InputMode::Kana, 9, kWholeChapter, RomajiSpelling(), run);
        QCOMPARE(run.LastLineIndex, 1);
    }
};

// The test runs with a QCoreApplication and no GUI. The moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_GUILESS_MAIN(CorpusTextTest)
#include "corpus_text_test.moc"
