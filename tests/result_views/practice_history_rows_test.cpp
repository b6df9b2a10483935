// The practice history's texts: durations, the day shown at each scroll position, chapter rows
// and the section list of a day, a day without a chapter's runs, and no history at all; over
// history files written by the kenpo-sim player on several days.
#include "views/practice_history/practice_history_rows.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>

#include "platform/number_format.h"
#include "records/record_files.h"
#include "stored_sets.h"
#include "views/results_common/results_common_rows.h"

using corpus::InputMode;
using namespace views;

namespace {

// A day number; the day files below are stored on kDay and kDay + 1.
constexpr std::int32_t kDay = 46023;  // 2026-01-01

}  // namespace

class PracticeHistoryRowsTest : public QObject {
    Q_OBJECT

 private slots:
    void duration_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "00:00:00";
        // Seconds are rounded to whole seconds before splitting: 3599.6 becomes 3600, which is
        // 01:00:00. Likewise 59.5 becomes 60.
        QTest::newRow("just under an hour") << 3599.6 << "01:00:00";
        QTest::newRow("half a second") << 59.5 << "00:01:00";
        // The hours are neither wrapped at 24 nor cut to two digits.
        QTest::newRow("long") << (5312 * 3600 + 35 * 60 + 45.0) << "5312:35:45";
        // Negative, NaN and infinite inputs all print as zero.
        QTest::newRow("negative") << -12.0 << "00:00:00";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "00:00:00";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "00:00:00";
    }
    void duration() {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(DurationText(seconds), text);
    }

    void noHistory_data() {
        QTest::addColumn<InputMode>("mode");
        QTest::addColumn<QString>("caption");
        QTest::newRow("romaji") << InputMode::Romaji
                                << "ホシカゼ憲法　（ローマ字入力）　　練習実績";
        QTest::newRow("kana") << InputMode::Kana << "ホシカゼ憲法　（かな入力）　　練習実績";
        QTest::newRow("english") << InputMode::English << "ホシカゼ憲法　（英語入力）　　練習実績";
    }
    void noHistory() {
        QFETCH(InputMode, mode);
        QFETCH(QString, caption);
        QTemporaryDir dir;
        // The folders exist but hold no history files, so the history is empty.
        QVERIFY(records::CreateRecordFolders(dir.path()));
        int position = -1;
        // With no days, the shown position is set to 0.
        const PracticeHistoryFiles files = OpenPracticeHistory(dir.path(), mode, &position);
        QCOMPARE(position, 0);
        QVERIFY(
            !QFile::exists(records::HistoryTotalsFilePath(dir.path(), mode)));  // read, not created
        // The third argument is the chapter whose sections List1 lists; 4 here.
        const PracticeHistory view = BuildPracticeHistory(files, position, 4);
        QCOMPARE(view.Caption, caption);
        QCOMPARE(view.PositionText, QStringLiteral("0"));
        QCOMPARE(view.DayCountText, QStringLiteral("0"));
        QCOMPARE(view.Date, QStringLiteral("-"));
        QVERIFY(!view.ScrollEnabled);
        QCOMPARE(view.Practice, QStringLiteral("00:00:00"));
        QCOMPARE(view.TotalPractice, QStringLiteral("00:00:00"));
        QCOMPARE(view.TotalInterruptions, QStringLiteral("0"));
        for (const HistoryChapterRow& row : view.Chapters) {
            QCOMPARE(row.Speed, QStringLiteral("-     "));
            QCOMPARE(row.Grade, QStringLiteral("-"));
            QCOMPARE(row.RunsAll, QStringLiteral("0"));
        }
        QCOMPARE(view.List1.size(), 37);
        QCOMPARE(view.List1[1],
                 CompactLabelOf(mode, 4, 0) + QStringLiteral("     0      -     -    0"));
    }

    // Two days: day 1 with two practice runs of chapter 2 section 1 and an abandoned run, day 2
    // with a whole run of chapter 9. Position 1 shows day 2, position 2 day 1.
    void pagingThroughDays() {
        QTemporaryDir dir;
        QString error;
        using stored_sets::RunScript;
        QStringList out;
        const QString root = dir.path();
        // RunScript takes mode, chapter, section and per-key milliseconds. The second run is the
        // faster one (250), and its seconds are read back from out.
        QVERIFY2(stored_sets::Store(root, RunScript(InputMode::Romaji, 2, 1, 300, kDay), &error),
                 qPrintable(error));
        QVERIFY2(stored_sets::Store(root, RunScript(InputMode::Romaji, 2, 1, 250, kDay, 2), &error,
                                    &out),
                 qPrintable(error));
        const double best = stored_sets::LastRunSeconds(out);
        QVERIFY2(
            stored_sets::Store(root, RunScript(InputMode::Romaji, 2, 0, 250, kDay, 0, 10), &error),
            qPrintable(error));
        QVERIFY2(
            stored_sets::Store(root, RunScript(InputMode::Romaji, 9, 99, 200, kDay + 1), &error),
            qPrintable(error));

        int position = -1;
        PracticeHistoryFiles files = OpenPracticeHistory(root, InputMode::Romaji, &position);
        // Opening starts at the newest day; position 1 of 2.
        QCOMPARE(position, 1);
        PracticeHistory view = BuildPracticeHistory(files, position, 2);
        QCOMPARE(view.DayCount, 2);
        QVERIFY(view.ScrollEnabled);
        QCOMPARE(view.PositionText, QStringLiteral("1"));
        QCOMPARE(view.Date, QStringLiteral("26.01.02"));
        QCOMPARE(view.Interruptions, QStringLiteral("0"));
        QCOMPARE(view.TotalInterruptions, QStringLiteral("1"));
        QCOMPARE(view.TotalDays, QStringLiteral("2"));
        QCOMPARE(view.Chapters[9].RunsDay, QStringLiteral("1"));
        QCOMPARE(view.Chapters[9].RunsAll, QStringLiteral("1"));
        // The speed column leaves its dash once the day has a run.
        QVERIFY(view.Chapters[9].Speed != QStringLiteral("-     "));
        // Chapter 2 was practised on the other day only.
        QCOMPARE(view.List1[2], CompactLabelOf(InputMode::Romaji, 2, 1) +
                                    QStringLiteral("     2      -     -    0"));

        // Loads the day for position 2 into files; BuildPracticeHistory then shows it.
        ReadDayAtPosition(files, root, 2);
        view = BuildPracticeHistory(files, 2, 2);
        QCOMPARE(view.PositionText, QStringLiteral("2"));
        QCOMPARE(view.Date, QStringLiteral("26.01.01"));
        QCOMPARE(view.Interruptions, QStringLiteral("1"));
        QCOMPARE(view.Lost, QStringLiteral("00:00:03"));  // 11 keys' worth of 250 ms ≈ 2.75 s
        QCOMPARE(view.Chapters[9].RunsDay, QStringLiteral("0"));
        QCOMPARE(view.Chapters[9].Speed, QStringLiteral("-     "));
        // 112 keys in `best` seconds: the faster of the day's two runs.
        const QString speed = QString::number(112 * 60.0 / best, 'f', 3);
        QCOMPARE(view.List1[2], CompactLabelOf(InputMode::Romaji, 2, 1) + QStringLiteral("     2") +
                                    platform::PadLeft(speed, 10) + QStringLiteral("  D    2"));
        QCOMPARE(view.List1[1], CompactLabelOf(InputMode::Romaji, 2, 0) +
                                    QStringLiteral("     0      -     -    0"));
        const records::HistoryTotals totals =
            records::ReadHistoryTotalsFile(records::HistoryTotalsFilePath(root, InputMode::Romaji));
        // The total comes from the totals file written by the stored runs, not from the day file.
        QCOMPARE(view.TotalPractice, DurationText(totals.PracticeSeconds));
    }

    // A damaged day count: negative reads as no days; a count past the stored day files pages
    // onto days that read as zeros.
    void damagedDayCount_data() {
        QTest::addColumn<int>("dayCount");
        QTest::addColumn<int>("position");
        QTest::newRow("negative") << -3 << 0;
        // Both rows open at position 0; only TotalDays differs.
        QTest::newRow("huge") << std::numeric_limits<std::int32_t>::max() << 0;
    }
    void damagedDayCount() {
        QFETCH(int, dayCount);
        QFETCH(int, position);
        QTemporaryDir dir;
        QVERIFY(records::CreateRecordFolders(dir.path()));
        records::HistoryTotals totals;
        totals.DayCount = dayCount;
        // Only DayCount is set, and no day files are written.
        QVERIFY(records::WriteHistoryTotalsFile(
                    records::HistoryTotalsFilePath(dir.path(), InputMode::Kana), totals)
                    .ok);
        int shown = -1;
        const PracticeHistoryFiles files = OpenPracticeHistory(dir.path(), InputMode::Kana, &shown);
        QCOMPARE(shown, position);
        const PracticeHistory view = BuildPracticeHistory(files, shown, 0);
        QCOMPARE(view.Date, QStringLiteral("-"));
        // A negative count prints as 0; the maximum int prints in full.
        QCOMPARE(view.TotalDays, QString::number(std::max(dayCount, 0)));
    }
};

QTEST_GUILESS_MAIN(PracticeHistoryRowsTest)
#include "practice_history_rows_test.moc"
