// The best run of a range read back as a pace to race.

#include "records/best_run_pace.h"

#include <QTemporaryDir>
#include <QtTest>

#include "records/completion.h"
#include "records/record_folders.h"
#include "run_builder.h"

using corpus::InputMode;

class BestRunPaceTest : public QObject {
    Q_OBJECT

 private slots:
    void storedBestRun_data();
    void storedBestRun();
    void resultText_data();
    void resultText();
};

// A section best run of 10 keys in 5 s (a miss first), and a stored file that holds no run.
void BestRunPaceTest::storedBestRun_data() {
    QTest::addColumn<float>("headerSeconds");
    QTest::addColumn<int>("characters");
    QTest::newRow("a stored run") << 5.0f << 10;
    QTest::newRow("file without a run") << 0.0f << 0;
}

void BestRunPaceTest::storedBestRun() {
    QFETCH(float, headerSeconds);
    QFETCH(int, characters);
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(records::CreateRecordFolders(root));
    const engine::RunRange range{InputMode::Kana, 4, true, 7};
    QVERIFY(records::LoadBestRunPace(root, range).Empty());  // nothing stored yet

    const engine::FinishedRun run = MakeRun(range, {{10, 5000, 1}});
    records::RunHeader header;
    header.RunSeconds = headerSeconds;
    records::RecordSet set(root, platform::DiskFiles());
    records::WriteRunFile(set, records::RunFileKind::BestRun, run, header, {});
    QVERIFY(set.Commit().isEmpty());
    const engine::GhostPace pace = records::LoadBestRunPace(root, range);
    QCOMPARE(pace.Characters(), characters);
    if (characters == 0) return;
    QCOMPARE(pace.CompletedAt(2499), 4);
    QCOMPARE(pace.CompletedAt(2500), 5);
    QCOMPARE(pace.FinishMs(), 5000);
    QCOMPARE(records::SecondsBehindBest(pace, 4.5f), -0.5);
    // The whole chapter and the other sections have no best run of their own.
    QVERIFY(
        records::LoadBestRunPace(root, {InputMode::Kana, 4, false, corpus::kWholeChapter}).Empty());
    QVERIFY(records::LoadBestRunPace(root, {InputMode::Kana, 4, true, 6}).Empty());
    QVERIFY(records::LoadBestRunPace(root, {InputMode::Romaji, 4, true, 7}).Empty());
}

void BestRunPaceTest::resultText_data() {
    QTest::addColumn<double>("secondsBehind");
    QTest::addColumn<QString>("text");
    QTest::newRow("behind") << 1.456 << "自己ベスト比 +1.46 秒";
    QTest::newRow("ahead") << -12.3 << "自己ベスト比 −12.30 秒";
    QTest::newRow("level") << 0.0 << "自己ベスト比 0.00 秒";
    QTest::newRow("level after rounding") << -0.004 << "自己ベスト比 0.00 秒";
}

void BestRunPaceTest::resultText() {
    QFETCH(double, secondsBehind);
    QFETCH(QString, text);
    QCOMPARE(records::RaceResultText(secondsBehind), text);
}

QTEST_GUILESS_MAIN(BestRunPaceTest)
#include "best_run_pace_test.moc"
