// The practice chart's series of a range, from stores typed through the records player.
#include "progress/chart_series.h"

#include <QTemporaryDir>
#include <QtTest>

#include "progress_store.h"
#include "scoring/scoring.h"

using corpus::InputMode;
using namespace progress;

class ChartSeriesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

 private slots:
    void sectionRange() {
        const progress_store::Store s = progress_store::Build(dir_.filePath("store"));
        QVERIFY(s.ok);
        const ModeStore store = LoadModeStore(s.root, InputMode::Romaji, false);
        const PracticeChartSeries chart = BuildPracticeChart(store, {1, 10});
        const QList<QStringList> runs = s.romaji.Records("run");
        const int keys = corpus::LookupSection(InputMode::Romaji, 1, 10).KeyCount;
        auto speed = [&](int run) { return scoring::Speed(keys, runs[run][1].toFloat()); };
        const QDate a(2026, 1, 1), b(2026, 1, 3);

        // Day A's best is the second run, day B's the slower third; the best so far stays.
        QCOMPARE(chart.DayBests.size(), size_t(2));
        QCOMPARE(chart.DayBests[0].Date, a);
        QCOMPARE(chart.DayBests[0].Speed, speed(1));
        QCOMPARE(chart.DayBests[1].Date, b);
        QCOMPARE(chart.DayBests[1].Speed, speed(2));
        QCOMPARE(chart.BestSoFar.size(), size_t(2));
        QCOMPARE(chart.BestSoFar[1].Speed, speed(1));
        QCOMPARE(chart.Days.size(), size_t(2));
        QCOMPARE(chart.Days[0].Runs, 2);
        QCOMPARE(float(chart.Days[0].Minutes * 60), runs[0][1].toFloat() + runs[1][1].toFloat());
        QCOMPARE(chart.Days[1].Runs, 1);
        QCOMPARE(chart.StoredRuns, 3);

        // Bands: Machine fastest; a run exactly at a band's speed has that band's grade value.
        QCOMPARE(chart.Bands.size(), size_t(3));
        QCOMPARE(chart.Bands[0].Name, QStringLiteral("Machine"));
        QVERIFY(chart.Bands[0].Speed > chart.Bands[1].Speed);
        QVERIFY(chart.Bands[1].Speed > chart.Bands[2].Speed);
        const corpus::SectionInfo& info = corpus::LookupSection(InputMode::Romaji, 1, 10);
        const double seconds = info.KeyCount * 60.0 / chart.Bands[1].Speed;
        QCOMPARE(qRound(scoring::GradeValue(InputMode::Romaji, seconds, info.KeyCount,
                                            info.RomajiKeyCount)),
                 56);

        // The whole chapter and the other modes have nothing of this.
        QVERIFY(BuildPracticeChart(store, {1, corpus::kWholeChapter}).Empty());
        const ModeStore english = LoadModeStore(s.root, InputMode::English, false);
        const PracticeChartSeries chapter = BuildPracticeChart(english, {9, corpus::kWholeChapter});
        QCOMPARE(chapter.DayBests.size(), size_t(1));
        QCOMPARE(chapter.StoredRuns, 1);
        QCOMPARE(chapter.Bands[2].Name, QStringLiteral("Professional"));
    }

    void emptyStore() {
        const QString root = dir_.filePath("empty");
        QVERIFY(QDir().mkpath(root));
        const PracticeChartSeries chart =
            BuildPracticeChart(LoadModeStore(root, InputMode::Kana), {0, corpus::kWholeChapter});
        QVERIFY(chart.Empty());
        QCOMPARE(chart.Bands.size(), size_t(3));
        QVERIFY(BuildPracticeChart(LoadModeStore(root, InputMode::Kana), {12, 0}).Empty());
    }

    void pages_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("first");  // index of the page's first day, -1 for an empty page
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("pages");
        QTest::newRow("none") << 0 << 0 << -1 << 0 << 0;
        QTest::newRow("fewer than a page") << 5 << 0 << 0 << 5 << 1;
        QTest::newRow("newest page") << 200 << 0 << 110 << 90 << 3;
        QTest::newRow("oldest page is short") << 200 << 2 << 0 << 20 << 3;
        QTest::newRow("past the oldest") << 200 << 3 << -1 << 0 << 3;
        QTest::newRow("negative") << 200 << -1 << -1 << 0 << 3;
    }
    void pages() {
        QFETCH(int, days);
        QFETCH(int, page);
        QFETCH(int, first);
        QFETCH(int, size);
        QFETCH(int, pages);
        std::vector<DayBar> all;
        for (int i = 0; i < days; ++i) all.push_back({QDate(2026, 1, 1).addDays(i), 1.0, i});
        const std::vector<DayBar> got = DayPage(all, page);
        QCOMPARE(int(got.size()), size);
        if (size > 0) QCOMPARE(got.front().Runs, first);
        QCOMPARE(DayPageCount(all), pages);
    }

    // The best so far steps: flat until a faster day, then up on that day, on to the end.
    void bestSoFarSteps() {
        const QDate d(2026, 3, 1);
        const std::vector<SpeedPoint> best = {
            {d, 100}, {d.addDays(2), 100}, {d.addDays(5), 150}, {d.addDays(6), 160}};
        const std::vector<SpeedPoint> steps = BestSoFarSteps(best, d.addDays(9));
        const std::vector<std::pair<int, double>> expected = {
            {0, 100}, {5, 100}, {5, 150}, {6, 150}, {6, 160}, {9, 160}};
        QCOMPARE(steps.size(), expected.size());
        for (size_t i = 0; i < steps.size(); ++i) {
            QCOMPARE(d.daysTo(steps[i].Date), qint64(expected[i].first));
            QCOMPARE(steps[i].Speed, expected[i].second);
        }
        QVERIFY(BestSoFarSteps({}, d).empty());
    }

    // Ticks of the date axis fall on whole days, one per date at most, around every day shown.
    void dateAxis_data() {
        QTest::addColumn<int>("days");  // from the first to the last practice day
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("step");
        QTest::newRow("one practice day") << 1 << 3 << 1;
        QTest::newRow("two days") << 2 << 4 << 1;
        QTest::newRow("a week") << 7 << 8 << 2;
        QTest::newRow("ninety days") << 90 << 8 << 13;
        QTest::newRow("a year") << 365 << 8 << 53;
    }
    void dateAxis() {
        QFETCH(int, days);
        QFETCH(int, ticks);
        QFETCH(int, step);
        const QDate first(2026, 3, 29);  // a change to summer time in many zones
        const QDate last = first.addDays(days - 1);
        const DateAxisSpan axis = DateAxisFor(first, last);
        QCOMPARE(axis.TickCount, ticks);
        QCOMPARE(axis.Step, step);
        QCOMPARE(axis.First, first.addDays(-1));
        QCOMPARE(axis.First.daysTo(axis.Last), qint64(step) * (ticks - 1));
        QVERIFY(axis.Last > last);
        QVERIFY(axis.TickCount <= 8);
    }
};

QTEST_GUILESS_MAIN(ChartSeriesTest)
#include "chart_series_test.moc"
