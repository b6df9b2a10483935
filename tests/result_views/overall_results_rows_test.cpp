// The overall results' texts: chapter rows, the section list of the chosen chapter, the totals
// with their choice of records, and the overall box with its points, grade, class and the
// provisional state; over chosen records and over record folders stored by the kenpo-sim player.
#include "views/overall_results/overall_results_rows.h"

#include <QTemporaryDir>
#include <QtTest>

#include "records/best_records.h"
#include "stored_sets.h"
#include "views/results_common/results_common_rows.h"

using corpus::InputMode;
using namespace views;

namespace {

// A day number; kDay + n stands for n days later in every record and date check below.
constexpr std::int32_t kDay = 46023;  // 2026-01-01

// Only Mode is set; every slot keeps its default, which the views show as empty.
records::BestRecords Empty(InputMode mode) {
    records::BestRecords best;
    best.Mode = mode;
    return best;
}

// Section 99 picks the whole-chapter entry; the tests pass 0 and 1 for single sections.
const corpus::SectionInfo& Entry(InputMode mode, int c, int s = 99) {
    return corpus::LookupSection(mode, c, s);
}

// Every chapter recorded at 400 keys' grade value `x`; no section records.
records::BestRecords AllChapters(InputMode mode, double x) {
    records::BestRecords best = Empty(mode);
    for (int c = 0; c < 12; ++c) {
        const corpus::SectionInfo& e = Entry(mode, c);
        // Kana records are scaled on the romaji key count, as the box conversion also does.
        const int keys = mode == InputMode::English ? e.KeyCount : e.RomajiKeyCount;
        // The time is x × keys / 400, so each chapter's time per 400 keys equals x. For example,
        // 800 keys at x = 49 give 98 s.
        best.ChapterBest[c] = {static_cast<float>(x * keys / 400.0), 0};
        // Each chapter gets its own date, kDay to kDay + 11.
        best.ChapterBestDate[c] = kDay + c;
    }
    return best;
}

// The dash columns that a section row without any record shows after its label.
const QString kFiller = QStringLiteral("    -   ") + QStringLiteral("  -") +
                        QStringLiteral("   -") + QStringLiteral("     -  ") + QStringLiteral("  -");

}  // namespace

class OverallResultsRowsTest : public QObject {
    Q_OBJECT

 private slots:
    // The box from totals: points, speed, grade, the lit class at the band bounds.
    void box_data() {
        // T is the total time and K the key count for the speed. With R = 400, points are
        // 1,280,000 − 5000·x for romaji and kana, so 36.0 gives 1,100,000 and 35.9 gives
        // 1,100,500. The speed is 60·K/T: 18000 / 35.9 = 501.393.
        QTest::addColumn<InputMode>("mode");
        QTest::addColumn<double>("t");
        QTest::addColumn<bool>("incomplete");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<int>("lit");
        // K = 300 (kana), R = 400: x = T.
        QTest::newRow("machine") << InputMode::Kana << 35.9 << false << "1100500"
                                 << "501.393"
                                 << "XA" << 0;
        QTest::newRow("genius") << InputMode::Kana << 36.0 << false << "1100000"
                                << "500.000"
                                << "XB" << 1;
        QTest::newRow("professional") << InputMode::Romaji << 56.0 << false << "1000000"
                                      << "428.571"
                                      << "SA" << 2;
        QTest::newRow("amateur") << InputMode::Romaji << 76.0 << false << "900000"
                                 << "315.789"
                                 << "A" << 3;
        // At x = 300: 1,280,000 − 1,500,000 = −220,000. The grade turns to "-" while lit class 3
        // stays.
        QTest::newRow("negative points") << InputMode::Romaji << 300.0 << false << "-220000"
                                         << "80.000"
                                         << "-" << 3;
        // Incomplete totals keep points, speed and grade but light no class (−1).
        QTest::newRow("provisional") << InputMode::Kana << 35.9 << true << "1100500"
                                     << "501.393"
                                     << "XA" << -1;
        // English: x = T × 400 / K with K = 400, points from 1,300,000.
        QTest::newRow("english machine") << InputMode::English << 39.9 << false << "1100500"
                                         << "601.504"
                                         << "XA" << 0;
        QTest::newRow("english genius") << InputMode::English << 40.0 << false << "1100000"
                                        << "600.000"
                                        << "XB" << 1;
        QTest::newRow("english professional") << InputMode::English << 60.0 << false << "1000000"
                                              << "400.000"
                                              << "SA" << 2;
        QTest::newRow("english amateur") << InputMode::English << 80.0 << false << "900000"
                                         << "300.000"
                                         << "A" << 3;
        // T = 0 is treated as no record, so every field is a dash even though K and R are set.
        QTest::newRow("nothing") << InputMode::Romaji << 0.0 << true << "-"
                                 << "-"
                                 << "-" << -1;
    }
    void box() {
        QFETCH(InputMode, mode);
        QFETCH(double, t);
        QFETCH(bool, incomplete);
        QFETCH(QString, points);
        QFETCH(QString, speed);
        QFETCH(QString, grade);
        QFETCH(int, lit);
        OverallTotals totals;
        totals.T = t;
        // K is 300 only for kana and 400 for the other modes; R is always 400. This makes x = T
        // for romaji and kana in the rows above.
        totals.K = mode == InputMode::Kana ? 300 : 400;
        totals.R = 400;
        totals.LatestDate = kDay;
        totals.Incomplete = incomplete;
        const OverallBox box = OverallBoxOf(mode, totals, false);
        QCOMPARE(box.Points, points);
        QCOMPARE(box.Speed, speed);
        QCOMPARE(box.Grade, grade);
        QCOMPARE(box.LitClass, lit);
        // The date is a dash only for the row with no time.
        QCOMPARE(box.Date, t == 0 ? QStringLiteral("-") : QStringLiteral("26.01.01"));
        QCOMPARE(box.Grey, incomplete);
        QCOMPARE(box.Provisional, incomplete ? QStringLiteral("( 仮・予測 )") : QString());
        // The conversion is only checked for kana rows that have a time.
        if (mode == InputMode::Kana && t > 0) {
            // Converted: the speed on the romaji count, the points unchanged.
            const OverallBox converted = OverallBoxOf(mode, totals, true);
            // The converted speed uses R instead of K: 60 × 400 / 35.9 for the machine row.
            QCOMPARE(converted.Speed, QString::number(60.0 * 400 / t, 'f', 3));
            QCOMPARE(converted.Points, points);
            QCOMPARE(converted.Grade, grade);
        }
    }

    void noRecords_data() {
        QTest::addColumn<InputMode>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        // The kana caption ends with an extra ideographic space that the other two lack.
        QTest::newRow("romaji") << InputMode::Romaji << "ホシカゼ憲法　　総合成績　（ローマ字入力）"
                                << "ローマ字入力　総合成績";
        QTest::newRow("kana") << InputMode::Kana << "ホシカゼ憲法　　総合成績　（かな入力）　"
                              << "かな入力　総合成績";
        QTest::newRow("english") << InputMode::English << "ホシカゼ憲法　　総合成績　（英語入力）"
                                 << "英語入力　総合成績";
    }
    void noRecords() {
        QFETCH(InputMode, mode);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QTemporaryDir dir;
        const OverallResults view =
            BuildOverallResults(records::LoadBestRecords(dir.path(), mode), 3, false);
        QCOMPARE(view.Caption, caption);
        QCOMPARE(view.Box.Title, title);
        for (const OverallChapterRow& row : view.Chapters) {
            QCOMPARE(row.Speed, QStringLiteral("-"));
            QCOMPARE(row.Grade, QStringLiteral("-"));
            // The miss-rate dash carries two trailing blanks, unlike the other dash fields.
            QCOMPARE(row.MissRate, QStringLiteral("-  "));
            QCOMPARE(row.Date, QStringLiteral("-"));
        }
        QCOMPARE(view.Chapters[0].Name, mode == InputMode::English ? QStringLiteral("Preamble")
                                                                   : QStringLiteral("前　　文"));
        QCOMPARE(view.Chapters[1].Name, mode == InputMode::English ? QStringLiteral("Chapter 1")
                                                                   : QStringLiteral("第　１章"));
        QCOMPARE(view.Chapters[11].Name, mode == InputMode::English ? QStringLiteral("Chapter11")
                                                                    : QStringLiteral("第１１章"));
        QCOMPARE(view.List1.size(), 53);
        // List1 starts with the chosen chapter's header; its section rows follow from index 1.
        QCOMPARE(view.List1[0], mode == InputMode::English ? QStringLiteral("　　　　　　Chapter 3")
                                                           : QStringLiteral("　　　　　　第３章"));
        QCOMPARE(view.List1[1], CompactLabelOf(mode, 3, 0) + kFiller);
        // With nothing recorded the box still shows the provisional mark.
        QCOMPARE(view.Box.Provisional, QStringLiteral("( 仮・予測 )"));
        QCOMPARE(view.Box.Points, QStringLiteral("-"));
        QCOMPARE(view.Box.Speed, QStringLiteral("-"));
        QCOMPARE(view.Box.Grade, QStringLiteral("-"));
        QCOMPARE(view.Box.Date, QStringLiteral("-"));
        QCOMPARE(view.Box.LitClass, -1);
    }

    // What the totals count: the chapter bests, the faster of a section's records (a tie once),
    // never 9999; the latest date of chapter and practice records only.
    void totals() {
        // Times are chosen so that the section sums can be traced: chapter 9 gives 100; section 0
        // gives 40 (practice 40 beats through 50); section 1 gives 30, counted once for the tie.
        // 100 + 40 + 30 = 170. Every 9999 time is left out.
        records::BestRecords best = Empty(InputMode::Romaji);
        best.ChapterBest[9] = {100.0f, 0};
        best.ChapterBestDate[9] = kDay;
        best.ThroughBest[0][9] = {50.0f, 0};
        best.ThroughBestDate[0][9] = kDay + 30;  // through dates do not count
        best.PracticeBest[0][9] = {40.0f, 0};
        best.PracticeBestDate[0][9] = kDay + 2;
        best.ThroughBest[1][9] = {30.0f, 0};
        best.PracticeBest[1][9] = {30.0f, 0};
        best.PracticeBestDate[1][9] = kDay + 1;
        best.ThroughBest[0][2] = {9999.0f, 0};
        best.PracticeBest[1][2] = {9999.0f, 0};
        best.ChapterBest[2] = {9999.0f, 0};  // an empty slot with a date is no record
        best.ChapterBestDate[2] = kDay + 5;
        const OverallTotals totals = OverallTotalsOf(best);
        QCOMPARE(totals.T, 170.0);
        // R adds the romaji keys of the three counted entries: chapter 9 and its sections 0 and 1.
        QCOMPARE(totals.R,
                 static_cast<std::int64_t>(Entry(InputMode::Romaji, 9).RomajiKeyCount +
                                           Entry(InputMode::Romaji, 9, 0).RomajiKeyCount +
                                           Entry(InputMode::Romaji, 9, 1).RomajiKeyCount));
        // The largest of the chapter and practice dates is chapter 2's kDay + 5. The through date
        // kDay + 30 is not taken.
        QCOMPARE(totals.LatestDate, kDay + 5);
        QVERIFY(totals.Incomplete);
        const OverallResults view = BuildOverallResults(best, 9, false);
        // Eleven chapters have no record, so the box is grey and lights no class, yet it still
        // shows points.
        QVERIFY(view.Box.Grey);
        QCOMPARE(view.Box.LitClass, -1);
        QVERIFY(view.Box.Points != QStringLiteral("-"));
        QCOMPARE(view.Chapters[2].Speed, QStringLiteral("-"));
        // A tie shows the through record; the faster practice record shows JO.
        QVERIFY(view.List1[1].endsWith(QStringLiteral(" 260103 JO")));
        // Section 1's tie shows the through record, whose date was never set.
        QVERIFY(view.List1[2].endsWith(QStringLiteral(" 991230 TH")));
    }

    // Rows of recorded chapters and sections, and the kana conversion of their speeds.
    void kanaRows() {
        // Every chapter gets x = 49, then chapter 0 is overwritten with 300 s and 3 misses. The
        // kana speed and miss rate use KeyCount, while the grade uses the romaji count.
        records::BestRecords best = AllChapters(InputMode::Kana, 49.0);
        const corpus::SectionInfo& preamble = Entry(InputMode::Kana, 0);
        best.ChapterBest[0] = {300.0f, 3};
        // Chapter 0 section 4: 61 kana / 101 romaji keys, 15.25 s, 1 miss.
        best.PracticeBest[4][0] = {15.25f, 1};
        best.PracticeBestDate[4][0] = kDay;
        const OverallResults plain = BuildOverallResults(best, 0, false);
        const OverallResults converted = BuildOverallResults(best, 0, true);
        // Plain speed is 60 × kana keys / 300; converted speed uses the romaji key count over the
        // same 300 s.
        QCOMPARE(plain.Chapters[0].Speed, QString::number(60.0 * preamble.KeyCount / 300, 'f', 3));
        QCOMPARE(converted.Chapters[0].Speed,
                 QString::number(60.0 * preamble.RomajiKeyCount / 300, 'f', 3));
        QCOMPARE(plain.Chapters[0].Grade, QStringLiteral("B"));  // 300 × 400 / 1479 = 81.1
        QCOMPARE(plain.Chapters[0].GradeFont, QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(plain.Chapters[1].Grade, QStringLiteral("XH"));
        QCOMPARE(plain.Chapters[1].GradeFont, QStringLiteral("ＭＳ ゴシック"));
        // 3 misses × 100 / KeyCount, with one decimal place and a percent sign.
        QCOMPARE(plain.Chapters[0].MissRate,
                 QString::number(300.0 / preamble.KeyCount, 'f', 1) + u'%');
        QCOMPARE(plain.Chapters[0].MissTip, QStringLiteral("3/%1").arg(preamble.KeyCount));
        QCOMPARE(plain.Chapters[0].Date, QStringLiteral("26.01.01"));
        // Index 5 is section 4, after the header and sections 0 to 3. 60 × 61 / 15.25 = 240.000
        // and 1 / 61 = 1.6%; converted, 60 × 101 / 15.25 = 397.377.
        QCOMPARE(plain.List1[5], CompactLabelOf(InputMode::Kana, 0, 4) +
                                     QStringLiteral(" 240.000 SC  1.6 260101 JO"));
        QCOMPARE(converted.List1[5], CompactLabelOf(InputMode::Kana, 0, 4) +
                                         QStringLiteral(" 397.377 SC  1.6 260101 JO"));
        // Conversion changes only speeds, caption and button label; grades, miss rates, points and
        // the lit class stay the same.
        QCOMPARE(converted.Chapters[1].Grade, plain.Chapters[1].Grade);
        QCOMPARE(converted.Chapters[1].MissRate, plain.Chapters[1].MissRate);
        QCOMPARE(converted.Box.Points, plain.Box.Points);
        QCOMPARE(converted.Box.LitClass, plain.Box.LitClass);
        QVERIFY(converted.Box.Speed != plain.Box.Speed);
        QCOMPARE(converted.Caption,
                 QStringLiteral("ホシカゼ憲法　　総合成績　（かな入力）　ローマ字換算"));
        QCOMPARE(converted.ConversionLabel, QStringLiteral("戻る(R)"));
        // All twelve chapters are recorded, so the totals are complete and there is no provisional
        // mark.
        QVERIFY(!plain.Totals.Incomplete);
        QCOMPARE(plain.Box.LitClass, 1);
        QCOMPARE(plain.Box.Provisional, QString());
    }

    // Stored runs: a chapter run and its laps, the same section practised as fast (TH shown).
    void storedRuns() {
        QTemporaryDir dir;
        QString error;
        using stored_sets::RunScript;
        // 200 is the per-key time in milliseconds, so both runs give 60000 / 200 = 300.000 keys
        // per minute. The chapter run (section 99) is on kDay and the section 1 practice on kDay +
        // 1.
        QVERIFY2(
            stored_sets::Store(dir.path(), RunScript(InputMode::English, 9, 99, 200, kDay), &error),
            qPrintable(error));
        QVERIFY2(stored_sets::Store(dir.path(), RunScript(InputMode::English, 9, 1, 200, kDay + 1),
                                    &error),
                 qPrintable(error));
        const OverallResults view =
            BuildOverallResults(records::LoadBestRecords(dir.path(), InputMode::English), 9, false);
        // The header plus chapter 9's two section rows.
        QCOMPARE(view.List1.size(), 3);
        QVERIFY(view.List1[1].endsWith(QStringLiteral(" 260101 TH")));
        // Section 1's practice ties its lap from the chapter run, so the through record and its
        // kDay date are shown.
        QVERIFY(view.List1[2].endsWith(QStringLiteral(" 260101 TH")));
        QVERIFY(view.List1[2].contains(QStringLiteral("300.000")));
        QCOMPARE(view.Chapters[9].Speed, QStringLiteral("300.000"));
        QCOMPARE(view.Chapters[9].Date, QStringLiteral("26.01.01"));
        // The box takes the practice run's later date, while chapter 9's row keeps kDay.
        QCOMPARE(view.Box.Date, QStringLiteral("26.01.02"));
        QCOMPARE(view.Box.Speed, QStringLiteral("300.000"));
        // Only chapter 9 is recorded, so the box stays grey.
        QVERIFY(view.Box.Grey);
    }
};

QTEST_GUILESS_MAIN(OverallResultsRowsTest)
#include "overall_results_rows_test.moc"
