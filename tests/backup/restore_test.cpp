// Restoring a backup: Replace makes the folder the archive's content; Merge makes two folders'
// records the records of one machine that practised both folders' runs (the current folder's
// first); both back the folder up first, commit as one set (a crash leaves old or new), and a
// backup is never merged twice.
#include "backup/restore.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "backup/archive.h"
#include "backup/data_files.h"
#include "backup/merge.h"
#include "coach/practice_log.h"
#include "platform/binary_file.h"
#include "played_folders.h"
#include "records/faulty_files.h"
#include "records/record_files.h"

using namespace backup;
using corpus::InputMode;
using fixture::Run;

namespace {

constexpr std::int32_t kD1 = 46020, kD2 = 46021, kD3 = 46022;

// Program files with a missing file and an empty one taken as the same.
FileContents NonEmpty(FileContents files) {
    std::erase_if(files, [](const auto& f) { return f.second.isEmpty(); });
    return files;
}

FileContents ProgramFilesOf(const QString& root) { return NonEmpty(ReadProgramFiles(root)); }

QString Archive(const QString& root, const QString& path) {
    const CreateResult made = CreateArchive(root, path);
    return made.ok ? path : QString();
}

// The runs of "this machine" and of "the other machine"; the other's start later, so that
// playing both lists in order is one machine doing all of it.
const std::vector<Run> kHere = {
    {InputMode::English, 9, corpus::kWholeChapter, kD1, 150, -1, false, 100000},
    {InputMode::Romaji, 1, 2, kD1, 140, -1, false, 200000},
    {InputMode::English, 9, corpus::kWholeChapter, kD2, 130, -1, false, 300000},
    {InputMode::Romaji, 1, 2, kD2, 140, -1, true, 400000},
};
const std::vector<Run> kThere = {
    {InputMode::English, 9, corpus::kWholeChapter, kD2, 120, -1, false, 500000},  // the new best
    {InputMode::Romaji, 1, 2, kD3, 140, -1, false, 600000},   // as fast as this machine's best
    {InputMode::English, 9, 0, kD3, 150, -1, false, 700000},  // a range only it has
};

records::HistoryTotals Totals(const FileContents& files, const QString& path) {
    platform::BinaryReader r(files.count(path) ? files.at(path) : QByteArray());
    return records::DecodeHistoryTotals(r);
}

// The practice log of the folder `root`, its runs in key order (the order of logging differs
// between machines).
std::vector<coach::LoggedRun> LogOf(const QString& root) {
    QString notice;
    auto log = coach::PracticeLog::Open(root + "/Practice.sqlite", QDate(2026, 12, 13), &notice);
    if (!log || !notice.isEmpty()) return {};
    std::vector<coach::LoggedRun> runs = log->AllRuns();
    std::sort(runs.begin(), runs.end(),
              [](const coach::LoggedRun& a, const coach::LoggedRun& b) { return a.Key < b.Key; });
    return runs;
}

}  // namespace

class RestoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString Path(const QString& name) const { return dir_.filePath(name); }

 private slots:
    void initTestCase() {
        QVERIFY(fixture::Type(Path("here"), kHere));
        QVERIFY(fixture::Put(Path("here/ComHK.hkz"), "here settings"));
        QVERIFY(fixture::Type(Path("there"), kThere));
        QVERIFY(fixture::Put(Path("there/ComHK.hkz"), "there settings"));
        QVERIFY(fixture::Put(Path("there/Race.ini"), "[RaceOwnBest]\r\n"));
        std::vector<Run> both = kHere;
        both.insert(both.end(), kThere.begin(), kThere.end());
        QVERIFY(fixture::Type(Path("one machine"), both));
        QVERIFY(!Archive(Path("there"), Path("there.hkbackup")).isEmpty());
    }

    // Create, restore into an empty folder: the same files byte for byte. Restored over another
    // folder, the program's files become the archive's (its own extra files go) and the old ones
    // are in the automatic backup.
    void roundTripAndReplace() {
        const ReadResult archive = ReadArchive(Path("there.hkbackup"));
        QVERIFY2(archive.ok, qPrintable(archive.error));
        const RestoreResult fresh =
            Restore(Path("fresh"), archive, RestoreMode::Replace, platform::DiskFiles());
        QVERIFY2(fresh.ok, qPrintable(fresh.error));
        QCOMPARE(ReadProgramFiles(Path("fresh")), ReadProgramFiles(Path("there")));
        QCOMPARE(LogOf(Path("fresh")).size(), kThere.size());
        QCOMPARE(LogOf(Path("fresh")), LogOf(Path("there")));

        QVERIFY(fixture::Type(Path("replaced"), kHere));
        QVERIFY(fixture::Put(Path("replaced/Temp.txt"), "printout"));
        const FileContents before = ReadProgramFiles(Path("replaced"));
        const RestoreResult replaced =
            Restore(Path("replaced"), archive, RestoreMode::Replace, platform::DiskFiles());
        QVERIFY2(replaced.ok, qPrintable(replaced.error));
        QCOMPARE(ReadProgramFiles(Path("replaced")), ReadProgramFiles(Path("there")));
        QCOMPARE(LogOf(Path("replaced")), LogOf(Path("there")));
        QVERIFY(QFile::exists(Path("replaced/Temp.txt")));  // not the program's: let be
        const ReadResult saved = ReadArchive(replaced.AutomaticBackup);
        QVERIFY2(saved.ok, qPrintable(saved.error));
        FileContents savedRecords = saved.Files;
        QVERIFY(savedRecords.erase("Practice.sqlite"));
        QCOMPARE(savedRecords, before);
    }

    // Merge adds the archive's runs the folder's log lacks, by run key: two backups of one
    // folder taken as it grew, merged one after the other, leave every run once. A backup all of
    // whose runs the log already holds (one of this folder) is refused, nothing changed.
    void mergeAddsOnlyTheRunsTheLogLacks() {
        const QString root = Path("log merge");
        QVERIFY(fixture::Type(root, kHere));
        QVERIFY(fixture::Type(Path("growing"), {kThere[0], kThere[1]}));
        QVERIFY(!Archive(Path("growing"), Path("growing-1.hkbackup")).isEmpty());
        QVERIFY(fixture::Type(Path("growing"), {kThere[2]}));
        QVERIFY(!Archive(Path("growing"), Path("growing-2.hkbackup")).isEmpty());

        RestoreResult done = Restore(root, ReadArchive(Path("growing-1.hkbackup")),
                                     RestoreMode::Merge, platform::DiskFiles());
        QVERIFY2(done.ok, qPrintable(done.error));
        QCOMPARE(done.AddedRuns, 2);
        done = Restore(root, ReadArchive(Path("growing-2.hkbackup")), RestoreMode::Merge,
                       platform::DiskFiles());
        QVERIFY2(done.ok, qPrintable(done.error));
        QCOMPARE(done.AddedRuns, 1);
        const std::vector<coach::LoggedRun> merged = LogOf(root);
        QCOMPARE(merged.size(), kHere.size() + kThere.size());
        QCOMPARE(merged, LogOf(Path("one machine")));

        QVERIFY(!Archive(root, Path("log merge.hkbackup")).isEmpty());
        const auto files = fixture::Files(root);
        const RestoreResult again = Restore(root, ReadArchive(Path("log merge.hkbackup")),
                                            RestoreMode::Merge, platform::DiskFiles());
        QVERIFY(!again.ok);
        QVERIFY2(again.error.contains("already in this folder's"), qPrintable(again.error));
        QCOMPARE(fixture::Files(root), files);
    }

    // The merge against one machine that practised both folders' runs, this one's first: every
    // rank table, best-run file (with its lap ranks) and history day the same; last-run files
    // this folder's where it has one; totals the sums; settings this folder's.
    void mergeIsOneMachine() {
        QVERIFY(fixture::Type(Path("merged"), kHere));
        QVERIFY(fixture::Put(Path("merged/ComHK.hkz"), "here settings"));
        const FileContents here = ProgramFilesOf(Path("merged"));
        const RestoreResult done = Restore(Path("merged"), ReadArchive(Path("there.hkbackup")),
                                           RestoreMode::Merge, platform::DiskFiles());
        QVERIFY2(done.ok, qPrintable(done.error));
        FileContents merged = ProgramFilesOf(Path("merged"));
        FileContents one = ProgramFilesOf(Path("one machine"));
        const FileContents there = ProgramFilesOf(Path("there"));

        QCOMPARE(merged.at("ComHK.hkz"), QByteArray("here settings"));
        QVERIFY(!merged.count("Race.ini"));
        QVERIFY(
            merged.at(kMergeLedgerFileName)
                .startsWith(ReadArchive(Path("there.hkbackup")).ReadManifest.Id.toUtf8() + '\t'));
        for (const QString& path : {QStringLiteral("ComHK.hkz"), kMergeLedgerFileName}) {
            merged.erase(path);
            one.erase(path);
        }
        QCOMPARE(Totals(one, "Engl/Past/Sogo.log").DayCount, 3);
        QCOMPARE(Totals(one, "Rome/Past/Sogo.log").DayCount, 3);
        int lastRuns = 0;
        for (auto it = one.begin(); it != one.end();) {
            const QString& path = it->first;
            if (path.contains("/Last/")) {
                ++lastRuns;
                const FileContents& expected = here.count(path) ? here : there;
                QCOMPARE(merged.at(path), expected.at(path));
                merged.erase(path);
                it = one.erase(it);
            } else if (path.endsWith("Sogo.log")) {
                const records::HistoryTotals a = Totals(merged, path), b = Totals(one, path);
                QVERIFY(qFuzzyCompare(a.PracticeSeconds, b.PracticeSeconds));
                QCOMPARE(a.LastDate, b.LastDate);
                QCOMPARE(a.DayCount, b.DayCount);
                QCOMPARE(a.Interruptions, b.Interruptions);
                QCOMPARE(a.LostSeconds, b.LostSeconds);
                QVERIFY(a.Slots == b.Slots);
                merged.erase(path);
                it = one.erase(it);
            } else {
                ++it;
            }
        }
        QCOMPARE(lastRuns, 3);
        // Rank tables, best-run files and days, byte for byte.
        for (const auto& [path, bytes] : merged) QVERIFY2(one.count(path), qPrintable(path));
        for (const auto& [path, bytes] : one) {
            QVERIFY2(merged.count(path), qPrintable(path));
            QVERIFY2(merged.at(path) == bytes, qPrintable(path));
        }
        // The tie kept this folder's best run and its date; the faster chapter run took the
        // other's.
        QCOMPARE(ProgramFilesOf(Path("merged")).at("ReplayR/1-2.log"), here.at("ReplayR/1-2.log"));
        QVERIFY(ProgramFilesOf(Path("merged")).at("ReplayE/9-T.log") != here.at("ReplayE/9-T.log"));

        // The same backup again: refused with the date of the merge, nothing changed.
        const FileContents after = ReadProgramFiles(Path("merged"));
        const RestoreResult again = Restore(Path("merged"), ReadArchive(Path("there.hkbackup")),
                                            RestoreMode::Merge, platform::DiskFiles());
        QVERIFY(!again.ok);
        QVERIFY2(again.error.contains("already merged on " +
                                      QDateTime::currentDateTime().toString("yyyy-MM-dd")),
                 qPrintable(again.error));
        QCOMPARE(ReadProgramFiles(Path("merged")), after);
    }

    // A crash at any step of the restore, then the folder opened again: the old records or the
    // new, as one set; each settings file (replaced on its own after the records) old or new.
    void crashDuringRestoreLeavesOldOrNew_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("replace") << int(RestoreMode::Replace);
        QTest::newRow("merge") << int(RestoreMode::Merge);
    }
    void crashDuringRestoreLeavesOldOrNew() {
        QFETCH(int, mode);
        const ReadResult archive = ReadArchive(Path("there.hkbackup"));
        const QString model = Path(QStringLiteral("model-%1").arg(mode));
        QVERIFY(fixture::Type(model, kHere));
        const FileContents before = ProgramFilesOf(model);
        RestoreOptions model_options;
        model_options.Now = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
        QVERIFY(
            Restore(model, archive, RestoreMode(mode), platform::DiskFiles(), model_options).ok);
        const FileContents after = ProgramFilesOf(model);
        QVERIFY(before != after);
        const std::vector<coach::LoggedRun> logBefore = LogOf(Path("here"));
        const std::vector<coach::LoggedRun> logAfter = LogOf(model);
        QVERIFY(logBefore != logAfter);

        int crashes = 0;
        for (int at = 1;; ++at) {
            const QString root = Path(QStringLiteral("crash-%1-%2").arg(mode).arg(at));
            QVERIFY(fixture::Type(root, kHere));
            FaultyFiles files(at, FaultyFiles::Fault::Crash);
            RestoreOptions options = model_options;
            Restore(root, archive, RestoreMode(mode), files, options);
            if (!files.Crashed()) break;
            ++crashes;
            QVERIFY(records::CreateRecordFolders(root));  // the next start-up
            const FileContents found = ProgramFilesOf(root);
            const auto records = [](FileContents files) {
                std::erase_if(files, [](const auto& file) { return IsSettingsFile(file.first); });
                return files;
            };
            QVERIFY2(records(found) == records(before) || records(found) == records(after),
                     qPrintable(QString::number(at)));
            const std::vector<coach::LoggedRun> log = LogOf(root);
            QVERIFY2(log == logBefore || log == logAfter, qPrintable(QString::number(at)));
            for (const auto& [path, bytes] : found) {
                if (!IsSettingsFile(path)) continue;
                const auto was = before.find(path);
                const auto will = after.find(path);
                QVERIFY2((was != before.end() && was->second == bytes) ||
                             (will != after.end() && will->second == bytes),
                         qPrintable(path));
            }
        }
        QVERIFY(crashes > 3);
    }

    void keepsTheNewestTenBackups() {
        const QString root = Path("many");
        QVERIFY(fixture::Type(root, {kHere[1]}));
        const QDateTime start(QDate(2026, 12, 13), QTime(10, 0));
        for (int i = 0; i < 12; ++i) QVERIFY(BackUpBeforeRestore(root, start.addSecs(i * 61)).ok);
        QVERIFY(BackUpBeforeRestore(root, start.addSecs(11 * 61)).ok);  // the same second again
        const QStringList kept = QDir(root + "/Backups").entryList(QDir::Files, QDir::Name);
        QCOMPARE(kept.size(), kBackupsKept);
        QCOMPARE(kept.first(), QString("hoshikaze-20261213-100303.hkbackup"));
        QCOMPARE(kept.mid(8), QStringList({"hoshikaze-20261213-101111.hkbackup",
                                           "hoshikaze-20261213-101111_2.hkbackup"}));
    }

    // The tool, run in the test's folder with relative paths as a user types them.
    void toolExitCodes_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("output");
        const QString files = QStringLiteral("%1 files").arg(ProgramDataFiles(Path("here")).size());
        QTest::newRow("create") << QStringList{"create", "here", "tool.hkbackup"} << 0 << files;
        QTest::newRow("verify") << QStringList{"verify", "tool.hkbackup"} << 0 << "ok: " + files;
        QTest::newRow("restore") << QStringList{"restore", "tool.hkbackup", "tool"} << 0
                                 << "restored";
        QTest::newRow("merge") << QStringList{"restore", "there.hkbackup", "tool", "--merge"} << 0
                               << "merged";
        QTest::newRow("merge again") << QStringList{"restore", "there.hkbackup", "tool", "--merge"}
                                     << 1 << "kenpo-backup: this backup";
        QTest::newRow("bad archive")
            << QStringList{"verify", "here/Rome/ChaptJ1.log"} << 1
            << "kenpo-backup: here/Rome/ChaptJ1.log: not a readable archive";
        QTest::newRow("no command") << QStringList{} << 2 << "usage:";
        QTest::newRow("bad flag") << QStringList{"restore", "there.hkbackup", "tool", "--mix"} << 2
                                  << "usage:";
    }
    void toolExitCodes() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, output);
        QProcess tool;
        tool.setWorkingDirectory(dir_.path());
        tool.start(QStringLiteral(KENPO_BACKUP), args);
        QVERIFY(tool.waitForFinished(120000));
        const QString said = QString::fromUtf8(code == 0 ? tool.readAllStandardOutput()
                                                         : tool.readAllStandardError());
        QVERIFY2(tool.exitCode() == code, qPrintable(said));
        QVERIFY2(said.startsWith(output), qPrintable(said));
    }
};

QTEST_GUILESS_MAIN(RestoreTest)
#include "restore_test.moc"
