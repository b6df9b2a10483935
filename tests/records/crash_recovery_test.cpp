// A crash at any step of a save, then a restart: every record file is as it was before the save
// or as the save made it, all of them together. The crash is simulated by a file store that
// stops dead after the k-th write or rename, for every k the save has.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <map>

#include "faulty_files.h"
#include "records/completion.h"
#include "records/record_folders.h"
#include "run_builder.h"
#include "silent_ui.h"

using namespace records;
using corpus::InputMode;
using engine::FinishedRun;
using engine::RunRange;

namespace {

constexpr std::int32_t kToday = 46023;

// What a restart finds: every file below `root` that holds data (a missing file and an empty
// one read the same), and whatever else lies there.
using Snapshot = std::map<QString, QByteArray>;

Snapshot Take(const QString& root) {
    Snapshot files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.size() > 0) {
            files[QDir(root).relativeFilePath(path)] = f.readAll();
        }
    }
    return files;
}

// A save to crash in: what the records held before it, and the save itself.
struct Scenario {
    std::function<void(const QString& root)> Before;
    std::function<void(const QString& root, platform::FileStore& files)> Save;
};

void Finish(const QString& root, const FinishedRun& run, std::int32_t today,
            platform::FileStore& files = platform::DiskFiles()) {
    RangeTables tables = LoadRangeTables(root, run.Range);
    SilentUi ui;
    CompleteRun(run, tables, root, today, ui, files);
}

const RunRange kChapter{InputMode::Romaji, 3, false, corpus::kWholeChapter};
const RunRange kSection{InputMode::Romaji, 3, true, 10};

// A fresh record store with one run of section 3-10 (20 s) in it; its files.
Snapshot StoreWithOneSectionRun(const QString& root) {
    CreateRecordFolders(root);
    Finish(root, MakeEvenRun(kSection, 1, 20000), kToday);
    return Take(root);
}

}  // namespace

Q_DECLARE_METATYPE(Scenario)

class CrashRecoveryTest : public QObject {
    Q_OBJECT

 private slots:
    void crashAtEveryStepLeavesOneWholeSet_data() {
        QTest::addColumn<Scenario>("scenario");
        QTest::newRow("chapter run, new best") << Scenario{
            [](const QString& root) { Finish(root, MakeEvenRun(kChapter, 52, 1200), kToday); },
            [](const QString& root, platform::FileStore& files) {
                Finish(root, MakeEvenRun(kChapter, 52, 1000), kToday, files);
            }};
        QTest::newRow("section run, second place")
            << Scenario{[](const QString& root) { StoreWithOneSectionRun(root); },
                        [](const QString& root, platform::FileStore& files) {
                            Finish(root, MakeEvenRun(kSection, 1, 25000), kToday, files);
                        }};
        QTest::newRow("chapter run on a new day, not entered") << Scenario{
            [](const QString& root) {
                Finish(root, MakeEvenRun(kChapter, 52, 1000), kToday);
                // A full table of faster times.
                const QString path = ChapterRankFilePath(root, InputMode::Romaji);
                ChapterRankTables tables = ReadChapterRankFile(path);
                for (int k = 0; k < kRankSlots; ++k) tables[3][k] = {10.0f, 0};
                WriteChapterRankFile(path, tables);
            },
            [](const QString& root, platform::FileStore& files) {
                Finish(root, MakeEvenRun(kChapter, 52, 900, 10, 200000), kToday + 1, files);
            }};
        QTest::newRow("interruption")
            << Scenario{[](const QString& root) { StoreWithOneSectionRun(root); },
                        [](const QString& root, platform::FileStore& files) {
                            RecordInterruption(root, kSection, 3.5f, kToday, files);
                        }};
    }
    void crashAtEveryStepLeavesOneWholeSet() {
        QFETCH(Scenario, scenario);
        QTemporaryDir dir;
        // The state before the save, and after it when nothing goes wrong.
        const QString clean = dir.filePath(QStringLiteral("clean"));
        QVERIFY(CreateRecordFolders(clean));
        scenario.Before(clean);
        const Snapshot before = Take(clean);
        FaultyFiles counting(0, FaultyFiles::Fault::Crash);
        scenario.Save(clean, counting);
        const Snapshot after = Take(clean);
        QVERIFY(after != before);
        const int steps = counting.Steps();
        QVERIFY(steps >= 2);

        for (int k = 1; k <= steps; ++k) {
            const QString root = dir.filePath(QStringLiteral("crash-%1").arg(k));
            QVERIFY(CreateRecordFolders(root));
            scenario.Before(root);
            QCOMPARE(Take(root), before);
            FaultyFiles crashing(k, FaultyFiles::Fault::Crash);
            scenario.Save(root, crashing);
            QVERIFY(crashing.Crashed());
            QVERIFY(CreateRecordFolders(root));  // the restart
            const Snapshot found = Take(root);
            QVERIFY2(found == before || found == after,
                     qPrintable(QStringLiteral("crash at step %1 of %2").arg(k).arg(steps)));
            QVERIFY(QDir(root).removeRecursively());
        }
    }

    // The journal is the commit point: a crash before it is in place keeps the old files, a
    // crash after it gives the new ones.
    void journalDecidesTheOutcome() {
        QTemporaryDir dir;
        const Snapshot before = StoreWithOneSectionRun(dir.filePath(QStringLiteral("before")));
        // A new best of a section: five files (practice table, last run, totals, day, best run).
        // Their temporaries are steps 1..5, the journal's temporary and its rename 6 and 7.
        for (int k : {6, 7, 8}) {
            const QString copy = dir.filePath(QStringLiteral("k%1").arg(k));
            QCOMPARE(StoreWithOneSectionRun(copy), before);
            FaultyFiles crashing(k, FaultyFiles::Fault::Crash);
            Finish(copy, MakeEvenRun(kSection, 1, 10000), kToday, crashing);
            const bool journalThere =
                QFileInfo::exists(QDir(copy).filePath(platform::kJournalFileName));
            QCOMPARE(journalThere, k == 8);
            QVERIFY(CreateRecordFolders(copy));
            QVERIFY(!QFileInfo::exists(QDir(copy).filePath(platform::kJournalFileName)));
            QCOMPARE(Take(copy) == before, k != 8);
        }
    }

    // A damaged journal is discarded with the temporaries; stray temporaries of our naming go,
    // other files stay.
    void damagedJournalAndStrayTemporariesAreRemoved() {
        QTemporaryDir dir;
        const QString root = dir.path();
        const Snapshot before = StoreWithOneSectionRun(root);
        const QString totals = HistoryTotalsFilePath(root, InputMode::Romaji);
        auto put = [](const QString& path, const QByteArray& bytes) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        QVERIFY(put(platform::TemporaryPathOf(totals), "torn"));
        QVERIFY(put(QDir(root).filePath(platform::kJournalFileName),
                    "hoshikaze commit 1\n1\nRome/Past/Sogo.log\n"));  // no end line
        QVERIFY(put(platform::TemporaryPathOf(QDir(root).filePath("ComHK.hkz")), "x"));
        QVERIFY(put(QDir(root).filePath("notes.txt"), "mine"));
        QVERIFY(CreateRecordFolders(root));
        Snapshot expected = before;
        expected["notes.txt"] = "mine";
        QCOMPARE(Take(root), expected);
    }
};

QTEST_GUILESS_MAIN(CrashRecoveryTest)
#include "crash_recovery_test.moc"
