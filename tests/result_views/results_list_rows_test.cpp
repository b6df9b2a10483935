// The results list's texts from best records: rows and fillers, the choice between the through
// and the practice record, the speed order, the box lines, the kana conversion and the linked
// selection; over record folders stored by the kenpo-sim player and over chosen records.
#include "views/results_list/results_list_rows.h"

#include <QTemporaryDir>
#include <QtTest>
#include <limits>

#include "platform/number_format.h"
#include "records/best_records.h"
#include "records/record_files.h"
#include "scoring/scoring.h"
#include "stored_sets.h"
#include "views/results_common/results_common_rows.h"

using corpus::InputMode;
using namespace views;

namespace {

constexpr std::int32_t kDay = 46023;  // 2026-01-01

const QString kChapterFiller = QStringLiteral("    -     -   -     -");
const QString kSectionFiller = QStringLiteral("    -     -   -     -    - ");

// English list titles get one leading ASCII blank in the rows, so the expected row text is built
// the same way here; the box lines are checked separately because they drop that blank.
QString Title(InputMode mode, int chapter, int section) {
    const QString t = corpus::LookupSection(mode, chapter, section).ListTitle;
    return mode == InputMode::English ? QLatin1Char(' ') + t : t;
}

// Starts from a default-constructed record set with only its mode chosen, so every entry a test
// does not set keeps its default value.
records::BestRecords Empty(InputMode mode) {
    records::BestRecords best;
    best.Mode = mode;
    return best;
}

// The best-record arrays are indexed [section][chapter], the reverse of this helper's (c, s)
// parameter order; the date goes into the parallel date array.
void SetThrough(records::BestRecords& b, int c, int s, float t, int misses, int day) {
    b.ThroughBest[s][c] = {t, misses};
    b.ThroughBestDate[s][c] = day;
}
void SetPractice(records::BestRecords& b, int c, int s, float t, int misses, int day) {
    b.PracticeBest[s][c] = {t, misses};
    b.PracticeBestDate[s][c] = day;
}
// Chapter records are indexed by chapter only and stand for whole-chapter runs, the section 99
// ranges.
void SetChapter(records::BestRecords& b, int c, float t, int misses, int day) {
    b.ChapterBest[c] = {t, misses};
    b.ChapterBestDate[c] = day;
}

// Catalogue index of chapter 2's section 1 (List1 row 29).
constexpr int kC2S1 = 26;

}  // namespace

// Builds ResultsList values directly from loaded or hand-filled BestRecords and checks their texts
// and row mappings without opening any window.
class ResultsListRowsTest : public QObject {
    Q_OBJECT

 private slots:
    // One row per input mode, each with the caption that mode's list must carry.
    void noRecords_data() {
        QTest::addColumn<InputMode>("mode");
        QTest::addColumn<QString>("caption");
        QTest::newRow("romaji") << InputMode::Romaji
                                << QStringLiteral("成績一覧　（ローマ字入力）");
        QTest::newRow("kana") << InputMode::Kana << QStringLiteral("成績一覧　（かな入力）");
        QTest::newRow("english") << InputMode::English << QStringLiteral("成績一覧　（英語入力）");
    }
    // An empty temporary folder loads as a record set with no records. The sizes follow from the
    // catalogue: 12 chapters in List4 and List5, 182 sections in List2, and 182 + 12 headings =
    // 194 rows in List1.
    void noRecords() {
        QFETCH(InputMode, mode);
        QFETCH(QString, caption);
        QTemporaryDir dir;
        const ResultsList list =
            BuildResultsList(records::LoadBestRecords(dir.path(), mode), false);
        QCOMPARE(list.Caption, caption);
        QCOMPARE(list.List4.size(), 12);
        QCOMPARE(list.List1.size(), 194);
        QCOMPARE(list.List5.size(), 12);
        QCOMPARE(list.List2.size(), 182);
        QCOMPARE(list.List4[3], Title(mode, 3, 99) + kChapterFiller);
        // With no records the ranking falls back to catalogue order, so List5 row 0 is chapter 0
        // and row 11 is chapter 11, each prefixed by its rank.
        QCOMPARE(list.List5[0], QStringLiteral("  1 ") + Title(mode, 0, 99) + kChapterFiller);
        QCOMPARE(list.List5[11], QStringLiteral(" 12 ") + Title(mode, 11, 99) + kChapterFiller);
        QCOMPARE(list.List2[181], QStringLiteral("182 ") + Title(mode, 11, 4) + kSectionFiller);
        // List1 row of each chapter's heading; the gap minus one is that chapter's section count,
        // e.g. 6 - 0 - 1 = 5 sections in chapter 0.
        const int headings[] = {0, 6, 27, 30, 83, 120, 143, 162, 174, 180, 183, 188};
        for (int c = 0; c < 12; ++c) {
            QCOMPARE(SectionIndexOfList1Row(headings[c]), -1);
            QVERIFY(list.List1[headings[c]].startsWith(QStringLiteral("　　　　　　")));
            QCOMPARE(list.List1[headings[c] + 1], Title(mode, c, 0) + kSectionFiller);
        }
        QCOMPARE(list.List1[6], mode == InputMode::English ? QStringLiteral("　　　　　　Chapter 1")
                                                           : QStringLiteral("　　　　　　第１章"));
        QCOMPARE(list.List1[188], mode == InputMode::English
                                      ? QStringLiteral("　　　　　　Chapter 11")
                                      : QStringLiteral("　　　　　　第１１章"));
        // An empty box line shows "-" for title and speed and no grade.
        const BoxLine none{QStringLiteral("-"), QStringLiteral("-"), QString()};
        QCOMPARE(list.BestChapter, none);
        QCOMPARE(list.WorstChapter, none);
        QCOMPARE(list.BestSection, none);
        QCOMPARE(list.WorstSection, none);
    }

    // Which of a section's two records a row shows; missing times are 0 or 9999.
    void sectionRecord_data() {
        QTest::addColumn<float>("through");
        QTest::addColumn<float>("practice");
        QTest::addColumn<QString>("fields");
        // Chapter 2 section 1 in romaji: 112 keys; 28 s = 240 spm, grade value 100 = D;
        // 2 misses = 1.8 %. The through record is dated a day later.
        QTest::newRow("practice only") << 0.0f << 28.0f << " 240.000  D  1.8 260101 JO";
        QTest::newRow("through only") << 28.0f << 0.0f << " 240.000  D  1.8 260102 TH";
        QTest::newRow("equal") << 28.0f << 28.0f << " 240.000  D  1.8 260101 JO";
        // 112 keys * 60 / 27.9 s = 240.860 spm, so the through record wins and keeps its later
        // date and TH mark.
        QTest::newRow("through faster") << 27.9f << 28.0f << " 240.860  D  1.8 260102 TH";
        // 112 * 60 / 16 = 420 spm, which reaches grade SA while the miss rate stays 1.8 %.
        QTest::newRow("practice faster") << 28.0f << 16.0f << " 420.000 SA  1.8 260101 JO";
        QTest::newRow("through 9999") << 9999.0f << 0.0f << QString();
        QTest::newRow("both empty") << 9999.0f << 9999.0f << QString();
        // A negative time and a NaN are both shown as a missing record, like 0 and 9999.
        QTest::newRow("damaged") << -5.0f << std::numeric_limits<float>::quiet_NaN() << QString();
    }
    // Both records of chapter 2 section 1 get 2 misses, so only their times and dates decide which
    // one the row shows.
    void sectionRecord() {
        QFETCH(float, through);
        QFETCH(float, practice);
        QFETCH(QString, fields);
        records::BestRecords best = Empty(InputMode::Romaji);
        SetThrough(best, 2, 1, through, 2, kDay + 1);
        SetPractice(best, 2, 1, practice, 2, kDay);
        const ResultsList list = BuildResultsList(best, false);
        const QString title = Title(InputMode::Romaji, 2, 1);
        QCOMPARE(list.List1[29], title + (fields.isEmpty() ? kSectionFiller : fields));
        if (fields.isEmpty()) {
            QCOMPARE(list.BestSection.Title, QStringLiteral("-"));
            return;
        }
        // With one section recorded it heads the speed order and fills List2 row 0 with rank 1.
        QCOMPARE(list.SectionOrder.front(), kC2S1);
        QCOMPARE(list.List2[0], QStringLiteral("  1 ") + title + fields);
        QCOMPARE(list.BestSection.Title, title);  // full-width blanks stay
        // fields.mid(1, 7) is the speed column, e.g. "240.000"; mid(8, 3) is the grade column,
        // e.g. " D", which the box shows trimmed.
        QCOMPARE(list.BestSection.Speed, fields.mid(1, 7) + QStringLiteral("spm"));
        QCOMPARE(list.BestSection.Grade, fields.mid(8, 3).trimmed());
        // Every other section still lacks a record, so the worst line stays empty.
        QCOMPARE(list.WorstSection.Title, QStringLiteral("-"));
    }

    // Chapter rows: speed order with ties in catalogue order; the worst line shows "-" while a
    // chapter has no record and the slowest chapter once all have one.
    void chapterOrderAndBoxes() {
        // A time of KeyCount / 4 seconds gives KeyCount * 60 / (KeyCount / 4) = 240 spm for any
        // chapter, so chapters 2 and 9 tie.
        records::BestRecords best = Empty(InputMode::English);
        const int english9 = corpus::LookupSection(InputMode::English, 9, 99).KeyCount;
        const int english2 = corpus::LookupSection(InputMode::English, 2, 99).KeyCount;
        // Chapters 2 and 9 at the same speed (240 spm), chapter 5 slower.
        SetChapter(best, 9, english9 / 4.0f, 1, kDay);
        SetChapter(best, 2, english2 / 4.0f, 0, kDay);
        // 10000 s gives chapter 5 a real but very slow record, ranked behind the tied pair.
        SetChapter(best, 5, 10000.0f, 0, kDay);
        ResultsList list = BuildResultsList(best, false);
        QCOMPARE(list.ChapterOrder[0], 2);
        QCOMPARE(list.ChapterOrder[1], 9);
        QCOMPARE(list.ChapterOrder[2], 5);
        // Index 3 holds chapter 0, the first chapter without a record, since unrecorded chapters
        // follow in catalogue order.
        QCOMPARE(list.ChapterOrder[3], 0);  // no record: catalogue order
        // The box drops the ASCII blanks around the title (the list keeps its leading blank).
        QVERIFY(list.BestChapter.Title.startsWith(QStringLiteral("Chapter 2")));
        QVERIFY(!list.BestChapter.Title.endsWith(u' '));
        QCOMPARE(list.BestChapter.Speed, QStringLiteral("240.000spm"));
        QVERIFY(list.List4[2].startsWith(
            QLatin1Char(' ') + corpus::LookupSection(InputMode::English, 2, 99).ListTitle));
        // Nine chapters still lack a record, so the worst line stays empty.
        QCOMPARE(list.WorstChapter.Title, QStringLiteral("-"));
        QCOMPARE(list.List5[1].left(4), QStringLiteral("  2 "));
        // Chapter 9 ranks second; its single miss gives a miss rate of 100 / KeyCount, formatted
        // with one decimal and padded to 5 columns after the 3-column grade.
        QVERIFY(list.List5[1].endsWith(
            QStringLiteral("240.000") + platform::PadLeft(list.ChapterRows[9].Grade, 3) +
            platform::PadLeft(scoring::Fixed1(100.0 / english9), 5) + QStringLiteral(" 260101")));
        // Gives every chapter except 5 a 240 spm record, but chapter 3 a 100000 s one, so chapter
        // 3 becomes the slowest and chapter 5 the next slowest.
        for (int c = 0; c < 12; ++c) {
            const int keys = corpus::LookupSection(InputMode::English, c, 99).KeyCount;
            if (c != 5) SetChapter(best, c, c == 3 ? 100000.0f : keys / 4.0f, 0, kDay);
        }
        list = BuildResultsList(best, false);
        QCOMPARE(list.ChapterOrder.back(), 3);
        QVERIFY(list.WorstChapter.Title.startsWith(QStringLiteral("Chapter 3")));
        QCOMPARE(list.ChapterOrder[10], 5);
    }

    // Kana conversion raises each speed by RomajiKeyCount / KeyCount and may reorder; grades,
    // miss rates and dates stay; switching back gives the first view again.
    void kanaConversion() {
        records::BestRecords best = Empty(InputMode::Kana);
        // Chapter 0 section 4: 61 kana / 101 romaji keys; chapter 1 section 0: 80 / 125.
        SetPractice(best, 0, 4, 15.25f, 1, kDay);  // 240 spm, 397.377 converted
        // 80 * 60 / 19 = 252.632 spm plain and 125 * 60 / 19 = 394.737 spm converted.
        SetPractice(best, 1, 0, 19.0f, 0, kDay);   // 252.632 spm, 394.737 converted
        const ResultsList plain = BuildResultsList(best, false);
        const ResultsList converted = BuildResultsList(best, true);
        QCOMPARE(converted.Caption, QStringLiteral("成績一覧　（かな入力）　ローマ字換算"));
        QCOMPARE(converted.ConversionLabel, QStringLiteral("戻る(R)"));
        QCOMPARE(plain.ConversionLabel, QStringLiteral("R換算(R)"));
        // SectionOrder holds catalogue indices: 5 is chapter 1 section 0 and 4 is chapter 0
        // section 4. Plain 252.632 beats 240, but converted 397.377 beats 394.737, so the two
        // swap.
        QCOMPARE(plain.SectionOrder[0], 5);
        QCOMPARE(plain.SectionOrder[1], 4);
        QCOMPARE(converted.SectionOrder[0], 4);
        QCOMPARE(converted.SectionOrder[1], 5);
        QCOMPARE(plain.BestSection.Speed, QStringLiteral("252.632spm"));
        QCOMPARE(converted.BestSection.Speed, QStringLiteral("397.377spm"));
        for (int i : {4, 5}) {
            QCOMPARE(converted.SectionRows[i].Grade, plain.SectionRows[i].Grade);
            QCOMPARE(converted.SectionRows[i].MissRate, plain.SectionRows[i].MissRate);
            QCOMPARE(converted.SectionRows[i].Date, plain.SectionRows[i].Date);
        }
        // A second plain build matches the first, so converting leaves no state behind in the
        // records.
        const ResultsList back = BuildResultsList(best, false);
        QCOMPARE(back.List2, plain.List2);
        QCOMPARE(back.List1, plain.List1);
        // Conversion is a kana-mode switch only.
        best.Mode = InputMode::Romaji;
        QCOMPARE(BuildResultsList(best, true).Caption,
                 QStringLiteral("成績一覧　（ローマ字入力）"));
    }

    // Maps List1 rows to catalogue section indices. A section row's index is its row minus the
    // headings above it, e.g. row 31 - 4 headings = 27. Heading rows and row 194, one past the
    // end, give -1.
    void linkedSelection_data() {
        QTest::addColumn<int>("list1Row");
        QTest::addColumn<int>("index");
        QTest::newRow("preamble heading") << 0 << -1;
        QTest::newRow("first section") << 1 << 0;
        QTest::newRow("last preamble section") << 5 << 4;
        QTest::newRow("chapter 1 heading") << 6 << -1;
        QTest::newRow("chapter 1 section 0") << 7 << 5;
        QTest::newRow("chapter 1 last") << 26 << 24;
        QTest::newRow("chapter 2 section 0") << 28 << 25;
        QTest::newRow("chapter 3 first") << 31 << 27;
        QTest::newRow("chapter 4 first") << 84 << 79;
        QTest::newRow("chapter 11 heading") << 188 << -1;
        QTest::newRow("last") << 193 << 181;
        QTest::newRow("past the end") << 194 << -1;
    }
    void linkedSelection() {
        QFETCH(int, list1Row);
        QFETCH(int, index);
        QCOMPARE(SectionIndexOfList1Row(list1Row), index);
        records::BestRecords best = Empty(InputMode::Romaji);
        SetPractice(best, 11, 4, 10.0f, 0, kDay);  // the last section becomes the fastest
        const ResultsList list = BuildResultsList(best, false);
        if (index < 0) {
            QCOMPARE(List2RowOfList1Row(list, list1Row), -1);
            return;
        }
        QCOMPARE(List1RowOfSectionIndex(index), list1Row);
        const int list2Row = List2RowOfList1Row(list, list1Row);
        // The one record moves index 181 to List2 row 0, so each other section sits one row below
        // its index.
        QCOMPARE(list2Row, index == 181 ? 0 : index + 1);
        QCOMPARE(List1RowOfList2Row(list, list2Row), list1Row);
        // index % 12 is used as a chapter number to check that the List4 and List5 mappings invert
        // each other.
        QCOMPARE(List4RowOfList5Row(list, List5RowOfList4Row(list, index % 12)), index % 12);
    }

    // Runs stored by the program's own completion: a whole-chapter run of chapter 9 gives both
    // sections through records; a practice run of section 1 at the same pace ties (shown JO), a
    // slower practice of section 0 loses to its lap (shown TH).
    void storedRuns() {
        QTemporaryDir dir;
        QString error;
        QStringList out;
        using stored_sets::RunScript;
        QVERIFY2(
            stored_sets::Store(dir.path(), RunScript(InputMode::Romaji, 9, 99, 200, kDay), &error),
            qPrintable(error));
        // Practice of chapter 9 section 1 on the next day with 3 misses; its printed lines go to
        // out so the run's measured seconds can be read back.
        QVERIFY2(
            stored_sets::Store(dir.path(), RunScript(InputMode::Romaji, 9, 1, 200, kDay + 1, 3),
                               &error, &out),
            qPrintable(error));
        const double seconds = stored_sets::LastRunSeconds(out);
        // Practice of section 0 at 300 ms per key on the third day, slower than its lap in the
        // whole-chapter run.
        QVERIFY2(stored_sets::Store(dir.path(), RunScript(InputMode::Romaji, 9, 0, 300, kDay + 2),
                                    &error),
                 qPrintable(error));
        const ResultsList list =
            BuildResultsList(records::LoadBestRecords(dir.path(), InputMode::Romaji), false);
        // Chapter 9's heading row, taken from the heading table in noRecords.
        const int heading9 = 180;
        QVERIFY(list.List1[heading9 + 1].endsWith(QStringLiteral(" 260101 TH")));
        QVERIFY(list.List1[heading9 + 2].endsWith(QStringLiteral(" 260102 JO")));
        const corpus::SectionInfo& s1 = corpus::LookupSection(InputMode::Romaji, 9, 1);
        // SectionRows[172] is chapter 9 section 1 (List1 row 182 less 10 headings); its speed must
        // equal KeyCount * 60 over the seconds the player printed, computed in the same float
        // steps.
        QCOMPARE(list.SectionRows[172].Speed,
                 static_cast<float>(s1.KeyCount * 60.0 / static_cast<float>(seconds)));
        // Three misses give a miss rate of 3 * 100 / KeyCount, the 300.0 / KeyCount here.
        QVERIFY(list.List1[heading9 + 2].contains(
            platform::PadLeft(scoring::Fixed1(300.0 / s1.KeyCount), 5) +
            QStringLiteral(" 260102")));
        // Only chapter 9 was run whole, so it alone has a chapter record; the other chapters keep
        // the filler, and the worst box stays empty.
        QVERIFY(!list.List4[9].endsWith(kChapterFiller));
        QVERIFY(list.List4[8].endsWith(kChapterFiller));
        QCOMPARE(list.BestChapter.Title, corpus::LookupSection(InputMode::Romaji, 9, 99).ListTitle);
        QCOMPARE(list.WorstChapter.Title, QStringLiteral("-"));
    }
};

// These checks use no widgets, so the test runs under a non-GUI application.
QTEST_GUILESS_MAIN(ResultsListRowsTest)
#include "results_list_rows_test.moc"
