// The ranking entry summary built from best records, and its check value.

#include "ranking/entry_summary.h"

#include <QDate>
#include <QTemporaryDir>
#include <QtTest>

#include "corpus/corpus.h"
#include "ranking/check_value.h"
#include "records/best_records.h"
#include "records/record_files.h"

using corpus::InputMode;
using records::BestRecords;

// Lets InputMode serve as the type of a QTest data column.
Q_DECLARE_METATYPE(InputMode)

namespace {

// The count a ranking divides by, looked up independently of the unit: a kana entry counts the
// romaji keystrokes of the same text.
int Keys(InputMode mode, int chapter, int section) {
    // Any mode other than English is looked up as romaji.
    const InputMode counted = mode == InputMode::English ? InputMode::English : InputMode::Romaji;
    return corpus::LookupSection(counted, chapter, section).KeyCount;
}

// Every chapter and section at exactly 240 keys per minute (a quarter second per key), through
// records only: all speeds tie. Chapter c is dated 46000 + c, every section 45900.
BestRecords Uniform(InputMode mode) {
    BestRecords best;
    best.Mode = mode;
    for (int c = 0; c < corpus::kChapterCount; ++c) {
        // Seconds = keys × 0.25. A 1000-key chapter therefore takes 250 s, which is 1000 / 250 ×
        // 60 = 240 keys per minute.
        best.ChapterBest[c].Seconds = Keys(mode, c, corpus::kWholeChapter) * 0.25f;
        // Chapter dates rise with c, so the last chapter, dated 46011, carries the latest date of
        // any record.
        best.ChapterBestDate[c] = 46000 + c;
        for (int s = 0; s < corpus::SectionCount(c); ++s) {
            // ThroughBest and its date are indexed section first, chapter second. ChapterBest is
            // indexed by chapter only.
            best.ThroughBest[s][c].Seconds = Keys(mode, c, s) * 0.25f;
            best.ThroughBestDate[s][c] = 45900;
        }
    }
    return best;
}

// Speeds 320 (3/16 s per key) and 192 (5/16 s per key) for a few entries of Uniform.
BestRecords Mixed(InputMode mode) {
    BestRecords best = Uniform(mode);
    // 0.1875 s per key gives 60 / 0.1875 = 320 keys per minute. 0.3125 s per key gives 192.
    best.ChapterBest[3].Seconds = Keys(mode, 3, corpus::kWholeChapter) * 0.1875f;
    best.ChapterBest[9].Seconds = Keys(mode, 9, corpus::kWholeChapter) * 0.3125f;
    // 第７３条-①: practice faster than through, so the practice record counts.
    best.PracticeBest[13][5].Seconds = Keys(mode, 5, 13) * 0.1875f;
    // The date 46200 counts only because this practice record is faster than the through lap.
    best.PracticeBestDate[13][5] = 46200;
    // 第７条-①: a slow through lap, an empty practice slot.
    best.ThroughBest[9][1].Seconds = Keys(mode, 1, 9) * 0.3125f;
    // With the practice slot emptied, the through lap at 192 stands alone and becomes the worst
    // section.
    best.PracticeBest[9][1].Seconds = records::kEmptySeconds;
    // 第９条第２項: equal times, the practice record counts, and with it its date.
    best.PracticeBest[1][2].Seconds = best.ThroughBest[1][2].Seconds;
    // 46300 is the latest date among the records that count, and bestAndWorst expects it on the
    // date line.
    best.PracticeBestDate[1][2] = 46300;
    // 第１条: a slower practice run of a later day is not the section's record.
    best.PracticeBest[0][1].Seconds = best.ThroughBest[0][1].Seconds + 1;
    // The later date 47000 must not reach the date line, because this slower practice run is not
    // the section's record.
    best.PracticeBestDate[0][1] = 47000;
    return best;
}

// Day numbers count from 30 December 1899 and print as two-digit year, month and day.
QString DateText(int day) { return QDate(1899, 12, 30).addDays(day).toString("yy.MM.dd"); }

QStringList Lines(const ranking::EntrySummary& summary) {
    // Copies the summary's lines into a QStringList so QCOMPARE can compare them and mid can slice
    // them.
    return QStringList(summary.Lines.begin(), summary.Lines.end());
}

}  // namespace

class EntrySummaryTest : public QObject {
    Q_OBJECT

 private slots:
    void uniformSummary_data();
    void uniformSummary();
    void bestAndWorst_data();
    void bestAndWorst();
    void missingSection();
    void clipboardAndPreview();
    void chapterRecordsFromFiles();
    void verifyAcceptsEveryBuiltSummary();
    void verifyRejectsChangedFigures();
    void verifyText_data();
    void verifyText();
};

// All speeds equal: the lower chapter and the earlier section count as the faster; a kana entry
// reports romaji-equivalent speeds.
void EntrySummaryTest::uniformSummary_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QStringList>("expected");
    // Uniform's latest date is chapter 11's, 46000 + 11, so that date fills the last line.
    const QString date = QStringLiteral("◆達成日 : ") + DateText(46011);
    // With every speed tied, best picks the first chapter and section and worst picks the last. At
    // 240 keys per minute every grade is D.
    QTest::newRow("romaji")
        << InputMode::Romaji
        << QStringList{"◆掲載名（ハンドルネーム）: 星 風",   "【ホシカゼ憲法Ｒ】: ver3.0.0",
                       "★総合ポイント : 780000 - 240.000,D", "◇BestTH : 前　文 - 240.000,D",
                       "◇WorstTH : 第１１章 - 240.000,D",    "◇BestJO : 第１段落前半 - 240.000,D",
                       "◇WorstJO : 第１０３条 - 240.000,D",  date};
    // The kana row differs from the romaji row only in the program tag.
    QTest::newRow("kana") << InputMode::Kana << QStringList{"◆掲載名（ハンドルネーム）: 星 風",
                                                            "【ホシカゼ憲法Ｋ】: ver3.0.0",
                                                            "★総合ポイント : 780000 - 240.000,D",
                                                            "◇BestTH : 前　文 - 240.000,D",
                                                            "◇WorstTH : 第１１章 - 240.000,D",
                                                            "◇BestJO : 第１段落前半 - 240.000,D",
                                                            "◇WorstJO : 第１０３条 - 240.000,D",
                                                            date};
    // English points start from 1,300,000 and its scale grades 100 as "D" too.
    QTest::newRow("english")
        << InputMode::English
        << QStringList{"◆掲載名（ハンドルネーム）: 星 風",   "【ホシカゼ憲法Ｅ】: ver3.0.0",
                       "★総合ポイント : 800000 - 240.000,D", "◇BestTH : Preamble - 240.000,D",
                       "◇WorstTH : Chapter 11 - 240.000,D",  "◇BestJO : Paragraph 1－1 - 240.000,D",
                       "◇WorstJO : Article 103 - 240.000,D", date};
}

void EntrySummaryTest::uniformSummary() {
    QFETCH(InputMode, mode);
    QFETCH(QStringList, expected);
    // Figures are computed from the records first and then formatted with the given name, so the
    // name is not part of the figures.
    const ranking::EntrySummary summary =
        ranking::BuildEntrySummary(ranking::ComputeEntryFigures(Uniform(mode)), "星 風");
    const QStringList lines = Lines(summary);
    QCOMPARE(lines.mid(0, 8), expected);
    QVERIFY(lines[8].startsWith("○CheckNO : "));
    // The check value has a fixed length after its caption.
    QCOMPARE(lines[8].size(), QString("○CheckNO : ").size() + ranking::kCheckValueLength);
    // The ranking site computes the value by the documented derivation: it must not drift.
    if (mode == InputMode::Romaji) QCOMPARE(lines[8], "○CheckNO : XPVRNLP");
}

void EntrySummaryTest::bestAndWorst_data() {
    QTest::addColumn<InputMode>("mode");
    QTest::addColumn<QStringList>("expected");  // lines 4 to 8
    // Mixed's counted date 46300 outranks Uniform's 46011. The slower practice run dated 47000 is
    // ignored.
    const QString date = QStringLiteral("◆達成日 : ") + DateText(46300);
    // Chapter 3 at 320 is best and chapter 9 at 192 is worst. The same speed gets a different
    // grade text by mode: SJ in romaji and kana, SH in English.
    QTest::newRow("romaji") << InputMode::Romaji
                            << QStringList{"◇BestTH : 第３章 - 320.000,SJ",
                                           "◇WorstTH : 第９章 - 192.000,F",
                                           "◇BestJO : 第７３条－① - 320.000,SJ",
                                           "◇WorstJO : 第７条－① - 192.000,F", date};
    QTest::newRow("kana") << InputMode::Kana
                          << QStringList{"◇BestTH : 第３章 - 320.000,SJ",
                                         "◇WorstTH : 第９章 - 192.000,F",
                                         "◇BestJO : 第７３条－① - 320.000,SJ",
                                         "◇WorstJO : 第７条－① - 192.000,F", date};
    QTest::newRow("english") << InputMode::English
                             << QStringList{"◇BestTH : Chapter 3 - 320.000,SH",
                                            "◇WorstTH : Chapter 9 - 192.000,F",
                                            "◇BestJO : Article 73－(1) - 320.000,SH",
                                            "◇WorstJO : Article 7－(1) - 192.000,F", date};
}

void EntrySummaryTest::bestAndWorst() {
    QFETCH(InputMode, mode);
    QFETCH(QStringList, expected);
    const ranking::EntrySummary summary =
        ranking::BuildEntrySummary(ranking::ComputeEntryFigures(Mixed(mode)), "x");
    // Compares indexes 3 to 7: the four best and worst lines, then the date.
    QCOMPARE(Lines(summary).mid(3, 5), expected);
}

// A section without any record counts 99999 seconds: it is the worst section and drags the
// overall points far below zero.
void EntrySummaryTest::missingSection() {
    BestRecords best = Uniform(InputMode::Romaji);
    // Clearing section 0 of chapter 1 leaves a zero time and a zero date, which the figures treat
    // as no record.
    best.ThroughBest[0][1] = {};
    best.ThroughBestDate[0][1] = 0;
    const ranking::EntryFigures figures = ranking::ComputeEntryFigures(best);
    // The cleared section still appears among the 182 sections, with 99999 seconds.
    QCOMPARE(figures.Sections.size(), size_t(182));
    QCOMPARE(figures.TotalKeys, 44584.0);
    // The other sections run at a quarter second per key, plus 99999 for the cleared one: (44584 −
    // 125) × 0.25 + 99999 = 111113.75. So the cleared section has 125 keys.
    QCOMPARE(figures.TotalSeconds, 111113.75);
    const QStringList lines = Lines(ranking::BuildEntrySummary(figures, "x"));
    // Overall speed is 44584 / 111113.75 × 60 ≈ 24.075 keys per minute, and the grade shows "-".
    QCOMPARE(lines[2], "★総合ポイント : -3704468 - 24.075,-");
    // 125 keys in 99999 s is 125 / 99999 × 60 ≈ 0.075 keys per minute.
    QCOMPARE(lines[6], "◇WorstJO : 第１条 - 0.075,-");
}

void EntrySummaryTest::clipboardAndPreview() {
    const ranking::EntrySummary summary = ranking::BuildEntrySummary(
        ranking::ComputeEntryFigures(Uniform(InputMode::Romaji)), "  名 前  ");
    const QString clipboard = summary.ClipboardText();
    // The clipboard text is the nine lines joined by CR LF, with nothing after the check value:
    // eight separators in all.
    QCOMPARE(clipboard.split("\r\n"), Lines(summary));
    QVERIFY(!clipboard.endsWith('\n'));
    QCOMPARE(clipboard.count('\n'), 8);
    QCOMPARE(clipboard.count('\r'), 8);
    QVERIFY(clipboard.startsWith("◆掲載名（ハンドルネーム）:   名 前  \r\n"));

    const QString preview = summary.PreviewText();
    QCOMPARE(preview, Lines(summary).mid(0, 8).join("\r\n") + "\r\n");
    QVERIFY(!preview.contains("CheckNO"));
}

// F9 opens the entry window only when every chapter table holds a best time in slot 0.
void EntrySummaryTest::chapterRecordsFromFiles() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Nothing is written yet, so the first check fails on the missing file.
    const QString path = records::ChapterRankFilePath(dir.path(), InputMode::Kana);
    QVERIFY(QDir().mkpath(records::RankFolder(dir.path(), InputMode::Kana)));
    QVERIFY(!ranking::HasAllChapterRecords(dir.path(), InputMode::Kana));  // no file

    records::ChapterRankTables tables{};
    // Chapters 0 to 10 get 100 to 110 s in slot 0. Chapter 11 is then tried with 0, then
    // kEmptySeconds, then a real time, and only the real time completes the set.
    for (int c = 0; c < 12; ++c) tables[c][0].Seconds = 100.0f + c;
    tables[11][0].Seconds = 0.0f;
    QVERIFY(records::WriteChapterRankFile(path, tables).ok);
    QVERIFY(!ranking::HasAllChapterRecords(dir.path(), InputMode::Kana));

    tables[11][0].Seconds = records::kEmptySeconds;
    QVERIFY(records::WriteChapterRankFile(path, tables).ok);
    QVERIFY(!ranking::HasAllChapterRecords(dir.path(), InputMode::Kana));

    tables[11][0].Seconds = 333.0f;
    QVERIFY(records::WriteChapterRankFile(path, tables).ok);
    QVERIFY(ranking::HasAllChapterRecords(dir.path(), InputMode::Kana));
    // Only the kana file exists, so the romaji check still fails.
    QVERIFY(!ranking::HasAllChapterRecords(dir.path(), InputMode::Romaji));

    // The summary of what LoadBestRecords read from these files.
    const ranking::EntryFigures figures =
        ranking::ComputeEntryFigures(records::LoadBestRecords(dir.path(), InputMode::Kana));
    // Chapter 11's time is the one written to slot 0 of the file.
    QCOMPARE(figures.Chapters[11].Seconds, 333.0);
    QCOMPARE(figures.Chapters[11].Keys, 913);
    // No through files were written, so the first section falls back to kMissingSeconds.
    QCOMPARE(figures.Sections.front().Seconds, ranking::kMissingSeconds);
}

void EntrySummaryTest::verifyAcceptsEveryBuiltSummary() {
    for (const InputMode mode : {InputMode::Romaji, InputMode::Kana, InputMode::English}) {
        // Each mode is verified with both the tied and the mixed records, six summaries in all.
        for (const BestRecords& best : {Uniform(mode), Mixed(mode)}) {
            const QString text =
                ranking::BuildEntrySummary(ranking::ComputeEntryFigures(best), "名前")
                    .ClipboardText();
            // On failure the text is passed along, so the rejected summary shows in the log.
            QVERIFY2(ranking::VerifyEntry(text), qPrintable(text));
        }
    }
}

// Every digit, grade letter or title letter of lines 3 to 8 changed alone makes the check fail;
// so does any change of the check value itself.
void EntrySummaryTest::verifyRejectsChangedFigures() {
    int changes = 0;
    for (const InputMode mode : {InputMode::Romaji, InputMode::English}) {
        const ranking::EntrySummary summary =
            ranking::BuildEntrySummary(ranking::ComputeEntryFigures(Mixed(mode)), "名前");
        for (int line = 2; line < 9; ++line) {
            const QString original = summary.Lines[line];
            // Characters of the caption are skipped, so only the figures and titles after it are
            // changed.
            const int from = ranking::LineCaption(line).size();
            for (int i = from; i < original.size(); ++i) {
                QList<QChar> replacements;
                const QChar ch = original[i];
                // QChar::isDigit also holds for full-width digits, so section titles such as 第７３条
                // get ASCII replacements too.
                if (ch.isDigit()) {
                    for (int d = 0; d < 10; ++d) {
                        if (QChar('0' + d) != ch) replacements << QChar('0' + d);
                    }
                } else if (ch.isLetter()) {
                    replacements << (ch == 'A' ? QChar('B') : QChar('A'));
                } else {
                    continue;
                }
                for (const QChar r : replacements) {
                    // Each change is made on a fresh copy, so exactly one character differs from
                    // the built summary.
                    ranking::EntrySummary changed = summary;
                    changed.Lines[line][i] = r;
                    QVERIFY2(!ranking::VerifyEntry(changed.ClipboardText()),
                             qPrintable(changed.Lines[line]));
                    ++changes;
                }
            }
        }
    }
    // Requiring more than 500 changes shows the loop reached the figures instead of skipping
    // everything.
    QVERIFY(changes > 500);
}

void EntrySummaryTest::verifyText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    const ranking::EntrySummary summary =
        ranking::BuildEntrySummary(ranking::ComputeEntryFigures(Uniform(InputMode::Kana)), "A");
    const QString text = summary.ClipboardText();
    QTest::newRow("as built") << text << true;
    // Line ends may be LF or CR LF, and one trailing line end is allowed.
    QTest::newRow("LF line ends") << QString(text).replace("\r\n", "\n") << true;
    QTest::newRow("a line end after the check value") << text + "\r\n" << true;
    // The name line is not covered by the check, so another name still verifies.
    QTest::newRow("another name") << QString(text).replace("ドネーム）: A", "ドネーム）: B")
                                  << true;
    QTest::newRow("lines 1-8 only") << summary.PreviewText() << false;
    QTest::newRow("empty") << QString() << false;
    // The program tag carries the mode. Changing it to another mode or to an unknown tag fails.
    QTest::newRow("another mode") << QString(text).replace("憲法Ｋ", "憲法Ｒ") << false;
    QTest::newRow("unknown program") << QString(text).replace("憲法Ｋ", "憲法Ｘ") << false;
    QTest::newRow("caption changed") << QString(text).replace("◇BestTH : ", "◇BestTH: ") << false;
    // XX holds BestJO's place so the two captions can trade places without one replace undoing the
    // other.
    QTest::newRow("swapped lines") << QString(text)
                                          .replace("BestJO", "XX")
                                          .replace("WorstJO", "BestJO")
                                          .replace("XX", "WorstJO")
                                   << false;
    // An empty line before the check line shifts it out of place, so verification fails.
    QTest::newRow("extra line") << QString(text).replace("\r\n○", "\r\n\r\n○") << false;
}

void EntrySummaryTest::verifyText() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(ranking::VerifyEntry(text), valid);
}

QTEST_GUILESS_MAIN(EntrySummaryTest)
#include "entry_summary_test.moc"
