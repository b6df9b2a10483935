// A crash at any step of a save, then a restart: every record file is as it was before the save
// or as the save made it, all of them together. The crash is simulated by a file store that
// stops dead after the k-th write or rename, for every k the save has.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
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

QByteArray Sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A journal's lines without its end line, and the journal those lines make with a correct end
// line (its length and checksum): what a hostile file would hold.
QByteArray BodyOf(const QByteArray& journal) { return journal.left(journal.lastIndexOf("end ")); }
QByteArray Signed(const QByteArray& body) {
    return body + "end " + QByteArray::number(body.size()) + ' ' + Sha256(body) + '\n';
}
// The journal with the name of its first file replaced by `name`.
QByteArray RenamedFirst(const QByteArray& journal, const QByteArray& name) {
    QList<QByteArray> lines = BodyOf(journal).split('\n');
    QByteArray& first = lines[2];
    first = first.left(first.indexOf(' ', first.indexOf(' ') + 1) + 1) + name;
    return lines.join('\n');
}

// Changes a journal left in a data folder; `outside` is a folder beside the data folder.
using Damage = std::function<QByteArray(const QByteArray& journal, const QString& outside)>;

// A file layer that writes to the disk and records its steps in order.
class RecordingFiles : public platform::FileStore {
 public:
    struct Step {
        QString Op;  // write, rename, remove, sync
        QString Path;
        QString To;  // rename only
    };
    std::vector<Step> steps;

    // The first step at or after `from` that is `op` on `path`; -1 when none.
    qsizetype Find(const QString& op, const QString& path, qsizetype from = 0) const {
        for (qsizetype i = std::max<qsizetype>(from, 0); i < qsizetype(steps.size()); ++i) {
            if (steps[size_t(i)].Op == op && steps[size_t(i)].Path == path) return i;
        }
        return -1;
    }

 protected:
    int WriteNewFile(const QString& path, const QByteArray& bytes) override {
        steps.push_back({"write", path, {}});
        return FileStore::WriteNewFile(path, bytes);
    }
    int RenameFile(const QString& from, const QString& to) override {
        steps.push_back({"rename", from, to});
        return FileStore::RenameFile(from, to);
    }
    int RemoveFile(const QString& path) override {
        steps.push_back({"remove", path, {}});
        return FileStore::RemoveFile(path);
    }
    int SyncFolder(const QString& folder) override {
        steps.push_back({"sync", folder, {}});
        return FileStore::SyncFolder(folder);
    }
};

}  // namespace

Q_DECLARE_METATYPE(Scenario)
Q_DECLARE_METATYPE(Damage)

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

    // A journal that is damaged, names anything but a record file of the folder, or names a new
    // content that is gone, never gives a mixed set and never touches a file outside the folder.
    // The section run's new best is five files: their temporaries are steps 1..5, the journal 6
    // and 7; a crash at step 8 leaves it before any rename, at step 10 after two.
    void damagedJournalLeavesOneWholeSet_data() {
        QTest::addColumn<int>("crashAt");
        QTest::addColumn<Damage>("damage");
        const QList<std::pair<const char*, Damage>> damages = {
            {"parent folder", [](const QByteArray& j,
                                 const QString&) { return Signed(RenamedFirst(j, "../out/x")); }},
            {"absolute path",
             [](const QByteArray& j, const QString& outside) {
                 return Signed(RenamedFirst(j, QFile::encodeName(outside + "/x")));
             }},
            {"settings file", [](const QByteArray& j,
                                 const QString&) { return Signed(RenamedFirst(j, "ComHK.hkz")); }},
            {"folder name",
             [](const QByteArray& j, const QString&) { return Signed(RenamedFirst(j, "Rome")); }},
            {"other record file",
             [](const QByteArray& j, const QString&) {
                 return Signed(RenamedFirst(j, "Rome/ChaptJ4.log"));
             }},
            {"damaged name",
             [](const QByteArray& j, const QString&) {
                 QByteArray out = j;
                 out.replace("ChaptJ3", "ChaptJ8");
                 return out;
             }},
            {"damaged file checksum",
             [](const QByteArray& j, const QString&) {
                 QList<QByteArray> lines = j.split('\n');
                 QByteArray& third = lines[4];  // the history totals, not renamed at step 10
                 const qsizetype at = third.indexOf(' ') + 1;
                 third[at] = third[at] == '0' ? '1' : '0';
                 return lines.join('\n');
             }},
            {"bad checksum",
             [](const QByteArray& j, const QString&) {
                 QByteArray out = j;
                 out[out.size() - 2] = out[out.size() - 2] == '0' ? '1' : '0';
                 return out;
             }},
            {"bad length",
             [](const QByteArray& j, const QString&) {
                 const QByteArray body = BodyOf(j);
                 return body + "end " + QByteArray::number(body.size() + 1) + ' ' + Sha256(body) +
                        '\n';
             }},
            {"count too high",
             [](const QByteArray& j, const QString&) {
                 QByteArray body = BodyOf(j);
                 body.replace("\n5\n", "\n6\n");
                 return Signed(body);
             }},
            {"empty", [](const QByteArray&, const QString&) { return QByteArray(); }},
            {"truncated to 1 byte", [](const QByteArray& j, const QString&) { return j.left(1); }},
            {"truncated to half",
             [](const QByteArray& j, const QString&) { return j.left(j.size() / 2); }},
            {"truncated in the end line",
             [](const QByteArray& j, const QString&) { return j.left(j.size() - 20); }},
            {"last newline missing",
             [](const QByteArray& j, const QString&) { return j.left(j.size() - 1); }},
        };
        for (int crashAt : {8, 10}) {
            for (const auto& [name, damage] : damages) {
                QTest::addRow("%s, crash at step %d", name, crashAt) << crashAt << damage;
            }
        }
    }
    void damagedJournalLeavesOneWholeSet() {
        QFETCH(int, crashAt);
        QFETCH(Damage, damage);
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("data"));
        const QString outside = dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(outside));
        const Snapshot before = StoreWithOneSectionRun(root);
        const QString clean = dir.filePath(QStringLiteral("clean"));
        StoreWithOneSectionRun(clean);
        Finish(clean, MakeEvenRun(kSection, 1, 10000), kToday);
        const Snapshot after = Take(clean);

        FaultyFiles crashing(crashAt, FaultyFiles::Fault::Crash);
        Finish(root, MakeEvenRun(kSection, 1, 10000), kToday, crashing);
        const QString journal = QDir(root).filePath(platform::kJournalFileName);
        const QByteArray damaged = damage(FileBytes(journal), outside);
        QVERIFY(Put(journal, damaged));
        // Files a hostile journal might reach for: outside the folder, and the settings file.
        const QStringList bait = {outside + "/x", outside + "/x.hk-tmp",
                                  QDir(root).filePath("ComHK.hkz"),
                                  QDir(root).filePath("ComHK.hkz.hk-tmp")};
        for (const QString& path : bait) QVERIFY(Put(path, "bait " + path.toUtf8()));

        QStringList messages;
        QVERIFY(CreateRecordFolders(root, nullptr, &messages));  // the restart
        QVERIFY(!messages.isEmpty());
        Snapshot found = Take(root);
        QCOMPARE(found[platform::kDamagedJournalFileName], damaged);
        found.erase(platform::kDamagedJournalFileName);
        QCOMPARE(found["ComHK.hkz"], "bait " + bait[2].toUtf8());
        found.erase("ComHK.hkz");
        QVERIFY2(found == before || found == after, qPrintable(messages.join('\n')));
        for (const QString& path : bait.first(2))
            QCOMPARE(FileBytes(path), "bait " + path.toUtf8());
    }

    // A journal in order that names a new content which is gone while its file is still old: the
    // set goes back whole, with a word to the user.
    void missingNewContentRollsTheSetBack() {
        QTemporaryDir dir;
        const QString root = dir.path();
        const Snapshot before = StoreWithOneSectionRun(root);
        FaultyFiles crashing(8, FaultyFiles::Fault::Crash);
        Finish(root, MakeEvenRun(kSection, 1, 10000), kToday, crashing);
        const QByteArray journal = FileBytes(QDir(root).filePath(platform::kJournalFileName));
        QVERIFY(QFile::remove(
            platform::TemporaryPathOf(HistoryTotalsFilePath(root, InputMode::Romaji))));
        QStringList messages;
        QVERIFY(CreateRecordFolders(root, nullptr, &messages));
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains("Sogo.log"));
        Snapshot expected = before;
        expected[platform::kDamagedJournalFileName] = journal;
        QCOMPARE(Take(root), expected);
    }

    // A rename that fails after the commit point: the save says what was and was not written;
    // every start-up and the next save try again and say why it fails, keeping the journal and
    // the temporary; once the folder is repaired the next start-up completes the set.
    void failingRenameIsKeptUntilItSucceeds() {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("data"));
        const QString clean = dir.filePath(QStringLiteral("clean"));
        const FinishedRun run = MakeEvenRun(kSection, 1, 10000);
        StoreWithOneSectionRun(clean);
        Finish(clean, run, kToday);
        StoreWithOneSectionRun(root);
        // The window holds the range's tables; then a folder takes the practice table's place.
        RangeTables tables = LoadRangeTables(root, run.Range);
        const QString blocked = PracticeRankFilePath(root, InputMode::Romaji, 3);
        QVERIFY(QFile::remove(blocked));
        QVERIFY(QDir().mkpath(blocked + "/inside"));
        SilentUi ui;
        const CompletionResult result =
            CompleteRun(run, tables, root, kToday, ui, platform::DiskFiles());
        const QString reason = QString::fromLocal8Bit(std::strerror(EISDIR));
        QCOMPARE(result.WriteErrors.size(), 1);
        const QString& said = result.WriteErrors[0];
        QVERIFY2(said.startsWith(blocked + ": " + reason), qPrintable(said));
        QVERIFY2(said.contains(HistoryTotalsFilePath(root, InputMode::Romaji)), qPrintable(said));
        const QString journal = QDir(root).filePath(platform::kJournalFileName);
        for (int start = 1; start <= 2; ++start) {
            QStringList messages;
            QVERIFY(CreateRecordFolders(root, nullptr, &messages));
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages[0].contains(blocked + ": " + reason), qPrintable(messages[0]));
            QVERIFY(QFileInfo::exists(journal));
            QVERIFY(QFileInfo::exists(platform::TemporaryPathOf(blocked)));
        }
        // The next save finds the earlier one still waiting, says so, and writes nothing.
        const Snapshot waiting = Take(root);
        const QStringList refused =
            RecordInterruption(root, kSection, 3.5f, kToday, platform::DiskFiles());
        QVERIFY(!refused.isEmpty());
        QVERIFY(refused[0].contains(blocked + ": " + reason));
        QCOMPARE(Take(root), waiting);

        QVERIFY(QDir(blocked).removeRecursively());
        QStringList messages;
        QVERIFY(CreateRecordFolders(root, nullptr, &messages));
        QCOMPARE(messages, QStringList());
        QCOMPARE(Take(root), Take(clean));
    }

    // The order on the disk: every temporary's folder is synced before the journal is renamed
    // into place, the data folder after it and before the first rename, every renamed file's
    // folder before the journal is removed, and the data folder after that. Recovery after a
    // crash keeps the same order.
    void syncsComeBeforeTheNamesThatDependOnThem() {
        QTemporaryDir dir;
        auto check = [](const RecordingFiles& files, const QString& root, bool commit) {
            const QString journal = QDir(root).filePath(platform::kJournalFileName);
            const qsizetype placed =
                commit ? files.Find("rename", platform::TemporaryPathOf(journal)) : -1;
            QVERIFY(!commit || placed >= 0);
            const qsizetype firstRename = commit ? files.Find("sync", root, placed) : -1;
            const qsizetype removed = files.Find("remove", journal);
            QVERIFY(removed > placed);
            QVERIFY(files.Find("sync", root, removed) > removed);
            int temporaries = 0, renames = 0;
            for (qsizetype i = 0; i < qsizetype(files.steps.size()); ++i) {
                const RecordingFiles::Step& step = files.steps[size_t(i)];
                if (step.Op == "write" && step.Path != platform::TemporaryPathOf(journal)) {
                    ++temporaries;
                    const qsizetype synced = files.Find("sync", QFileInfo(step.Path).path(), i);
                    QVERIFY2(synced > i && synced < placed, qPrintable(step.Path));
                }
                if (step.Op == "rename" && step.To != journal) {
                    ++renames;
                    QVERIFY2(i > firstRename && i < removed, qPrintable(step.To));
                    const qsizetype synced = files.Find("sync", QFileInfo(step.To).path(), i);
                    QVERIFY2(synced > i && synced < removed, qPrintable(step.To));
                }
            }
            QCOMPARE(temporaries, commit ? 5 : 0);
            QCOMPARE(renames, 5);
        };
        const QString root = dir.filePath(QStringLiteral("commit"));
        StoreWithOneSectionRun(root);
        RecordingFiles committing;
        Finish(root, MakeEvenRun(kSection, 1, 10000), kToday, committing);
        check(committing, root, true);

        const QString crashed = dir.filePath(QStringLiteral("crash"));
        StoreWithOneSectionRun(crashed);
        FaultyFiles crashing(8, FaultyFiles::Fault::Crash);
        Finish(crashed, MakeEvenRun(kSection, 1, 10000), kToday, crashing);
        RecordingFiles recovering;
        QVERIFY(RecoverRecords(crashed, recovering).Messages.isEmpty());
        check(recovering, crashed, false);
        QCOMPARE(Take(crashed), Take(root));
    }

    // A data folder given by a relative path (as `kenpo-sim --records DIR` may be) commits and
    // recovers like an absolute one.
    void relativeDataFolder() {
        QTemporaryDir dir;
        const QString absolute = dir.filePath(QStringLiteral("absolute"));
        StoreWithOneSectionRun(absolute);
        Finish(absolute, MakeEvenRun(kSection, 1, 10000), kToday);
        const QString current = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        StoreWithOneSectionRun(QStringLiteral("relative"));
        FaultyFiles crashing(10, FaultyFiles::Fault::Crash);
        Finish(QStringLiteral("relative"), MakeEvenRun(kSection, 1, 10000), kToday, crashing);
        QStringList messages;
        QVERIFY(CreateRecordFolders(QStringLiteral("relative"), nullptr, &messages));
        QVERIFY(QDir::setCurrent(current));
        QCOMPARE(messages, QStringList());
        QCOMPARE(Take(dir.filePath(QStringLiteral("relative"))), Take(absolute));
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
        // No end line, and the one readable entry shows the temporary is not what it names.
        const QByteArray journal =
            "hoshikaze commit 2\n1\n3124 " + Sha256("whole") + " Rome/Past/Sogo.log\n";
        QVERIFY(put(QDir(root).filePath(platform::kJournalFileName), journal));
        QVERIFY(put(platform::TemporaryPathOf(QDir(root).filePath("ComHK.hkz")), "x"));
        QVERIFY(put(QDir(root).filePath("notes.txt"), "mine"));
        QVERIFY(CreateRecordFolders(root));
        Snapshot expected = before;
        expected["notes.txt"] = "mine";
        expected[platform::kDamagedJournalFileName] = journal;
        QCOMPARE(Take(root), expected);
    }
};

QTEST_GUILESS_MAIN(CrashRecoveryTest)
#include "crash_recovery_test.moc"
