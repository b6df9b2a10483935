// The backup archive: what it holds (the program's files and nothing else, byte for byte), and
// that an archive that does not match its manifest exactly, or names a place outside the program
// folder, is refused with its first problem.
#include <sqlite3.h>
#include <sys/stat.h>
#include <zip.h>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "backup/archive.h"
#include "backup/data_files.h"
#include "coach/practice_log.h"
#include "played_folders.h"

using namespace backup;

namespace {

// One ZIP entry to write: its name, its bytes and a Unix file type; S_IFLNK makes the entry read
// as a symbolic link.
struct Entry {
    QString Name;
    QByteArray Bytes;
    mode_t Type = S_IFREG;
};

// A ZIP file of `entries` written with libzip, as any tool might make it.
bool WriteZip(const QString& path, const std::vector<Entry>& entries) {
    int code = 0;
    // ZIP_TRUNCATE so a forged archive replaces any earlier file at the same path.
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (za == nullptr) return false;
    for (const Entry& e : entries) {
        // With freep 0 the source only borrows Bytes, so the entries must live until zip_close
        // reads them; the caller's vector does.
        zip_source_t* s = zip_source_buffer(za, e.Bytes.constData(), e.Bytes.size(), 0);
        const zip_int64_t i = zip_file_add(za, e.Name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            // After a failed add the source still belongs to the caller and is freed here;
            // zip_discard then drops the archive unwritten.
            zip_source_free(s);
            zip_discard(za);
            return false;
        }
        // The Unix mode goes in the high 16 bits of the external attributes, which is where a
        // reader tells a link entry from a regular file.
        zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, (e.Type | 0644u) << 16);
    }
    return zip_close(za) == 0;
}

QJsonObject FileRecord(const QString& path, const QByteArray& bytes) {
    // The manifest record of one file: its path inside the program folder, its byte size and its
    // SHA-256 in lowercase hex.
    return {{"path", path},
            {"size", bytes.size()},
            {"sha256", QString::fromLatin1(
                           QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())}};
}

// A manifest the reader accepts for these files, as acceptsTheGoodForgery shows; the fixed values
// only need to be well formed.
QJsonObject Manifest(const QJsonArray& files) {
    return {{"format", "hoshikaze-backup"}, {"version", 1}, {"program", "0.1"},
            {"created", "2026-12-13T10:15:00+09:00"}, {"machine", "m"},
            {"id", "8f4b1c2e-2d7a-4f5b-9c1e-3a6d5e7f8091"}, {"files", files}};
}

// Contents of the good forgery's two files. Cases swap in bytes of equal length to reach the
// checksum check, or one byte more to reach the size check.
const QByteArray kTimes(10560, '\x01');
const QByteArray kSettings("settings\r\n");

// A good archive's entries (manifest first); a case changes them before they are written.
std::vector<Entry> GoodEntries(const std::function<void(QJsonObject&)>& changeManifest = {}) {
    // The manifest lists exactly the two files that follow, and it is written as the first entry.
    QJsonObject m = Manifest({FileRecord("Rome/TimeR.log", kTimes), FileRecord("ComHK.hkz", kSettings)});
    if (changeManifest) changeManifest(m);
    return {{"manifest.json", QJsonDocument(m).toJson()},
            {"Rome/TimeR.log", kTimes},
            {"ComHK.hkz", kSettings}};
}

// The bytes of a practice log of three chapter-long runs (many pages), after `sql` ran on it.
QByteArray LogBytes(const char* sql = nullptr) {
    // The database lives in a temporary folder that is removed on return; only its bytes leave.
    QTemporaryDir dir;
    const QString path = dir.filePath("Practice.sqlite");
    QString notice;
    {
        auto log = coach::PracticeLog::Open(path, QDate(2026, 12, 13), &notice);
        // Three runs of 3000 keystrokes each, one every 100, 101 or 102 units, so each run's times
        // differ and the log spans many pages.
        for (int r = 0; r < 3; ++r) {
            std::vector<engine::KeystrokeRecord> keys{{0, QString(), engine::StrokeKind::Accepted}};
            for (int i = 1; i < 3000; ++i)
                keys.push_back({i * (100 + r), QStringLiteral("a"), engine::StrokeKind::Completed});
            log->Add(coach::MakeLoggedRun({corpus::InputMode::Romaji, 3, false, corpus::kWholeChapter},
                                          {}, 46000 + r, true, std::move(keys)));
        }
    }
    // The SQL runs on the closed file directly, to give a case a log the program itself would not
    // write.
    if (sql != nullptr) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The runs of the practice log in `bytes`.
std::vector<coach::LoggedRun> RunsOf(const QByteArray& bytes) {
    const TemporaryFile file(bytes);
    QString notice;
    auto log = coach::PracticeLog::Open(file.Path(), QDate(2026, 12, 13), &notice);
    // An open that fails or gives a notice yields no runs, so a comparison with the logged runs
    // then fails.
    return log && notice.isEmpty() ? log->AllRuns() : std::vector<coach::LoggedRun>{};
}

}  // namespace

using Forge = std::function<bool(const QString& path)>;
// Lets a test row carry a function that writes an archive at a path and reports whether it could.
Q_DECLARE_METATYPE(Forge)

class ArchiveTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

 private slots:
    void programFiles_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("belongs");
        // Paired rows: the same name where it belongs and where it does not, a record name with a
        // leading space against one without, and the database beside its -wal, -shm and damaged
        // copies.
        const std::vector<std::pair<const char*, bool>> rows = {
            {"ComHK.hkz", true},          {"Race.ini", true},
            {"MergedBackups.txt", true},  {"Rome/TimeR.log", true},
            {"Engl/TimeE.log", true},     {"Engl/TimeR.log", false},
            {"Kana/ChaptT11.log", true},  {"Rome/ChaptJ3.log", true},
            {"Rome/ChaptJ12.log", false}, {"Rome/Last/3-10.log", true},
            {"ReplayE/11-T.log", true},   {"Rome/Past/Sogo.log", true},
            {"Rome/Past/ 10001.log", true}, {"Rome/Past/10001.log", false},
            {"hoshikaze-kenpo.lock", false}, {"Temp.txt", false},
            {"Records.journal", false},   {"Rome/TimeR.log.hk-tmp", false},
            {"Backups/a.hkbackup", false}, {"Rome/notes.txt", false},
            {"Rome/../Rome/TimeR.log", false}, {"/Rome/TimeR.log", false},
            {"Rome\\TimeR.log", false},   {"ReadMe.txt", false},
            {"Practice.sqlite", true},    {"Practice.sqlite-wal", false},
            {"Practice.sqlite-shm", false}, {"Practice.sqlite.damaged-2026-12-13", false},
        };
        // Each path is its own row tag, so a failure names the path.
        for (const auto& [path, belongs] : rows) QTest::newRow(path) << QString(path) << belongs;
    }
    void programFiles() {
        QFETCH(QString, path);
        QFETCH(bool, belongs);
        QCOMPARE(IsProgramDataFile(path), belongs);
    }

    // The archive of a played folder holds exactly its program files, byte for byte, with a
    // manifest that tells them; the lock, the printout, backups and stray files stay out.
    void holdsExactlyTheProgramFiles() {
        const QString root = dir_.filePath("played");
        QString error;
        // Plays runs into a fresh folder so it holds the files a played folder has; the error text
        // is shown if that fails.
        QVERIFY2(fixture::Type(root, {{corpus::InputMode::Romaji, 1, 2},
                                      {corpus::InputMode::English, 9, corpus::kWholeChapter}},
                               &error),
                 qPrintable(error));
        QVERIFY(fixture::Put(root + "/ComHK.hkz", kSettings));
        QVERIFY(fixture::Put(root + "/Rome/Past/ 10009.log", {}));  // an empty record file
        // Stray files written beside the program's; the expected set below comes through the same
        // filter, so none of them may reach the archive.
        for (const char* stray : {"hoshikaze-kenpo.lock", "Temp.txt", "Backups/old.hkbackup",
                                  "notes.txt", "Rome/notes.txt", "Rome/TimeR.log.hk-tmp"}) {
            QVERIFY(fixture::Put(root + "/" + stray, "x"));
        }
        // A symbolic link to a program file; it is left out of the expected set below, so the
        // archive must not hold it either.
        QVERIFY(QFile::link(root + "/Rome/ChaptJ1.log", root + "/Rome/ChaptJ5.log"));

        // The practice log open, its newest run only in its write-ahead log: the archive holds
        // its rows as SQLite sees them, not the main file's bytes.
        QString notice;
        auto log = coach::PracticeLog::Open(root + "/Practice.sqlite", QDate(2026, 12, 13), &notice);
        QVERIFY(log);
        QVERIFY(log->Add(coach::MakeLoggedRun({corpus::InputMode::Kana, 2, true, 1}, {}, 46001,
                                              false, {{0, {}, engine::StrokeKind::Accepted},
                                                      {90, "84", engine::StrokeKind::Completed}})));
        // Confirms that the write-ahead file holds data before archiving, which the comparison of
        // runs below relies on.
        QVERIFY(QFileInfo(root + "/Practice.sqlite-wal").size() > 0);
        const std::vector<coach::LoggedRun> logged = log->AllRuns();
        // The same three runs must come back from the archived log.
        QCOMPARE(logged.size(), size_t{3});

        std::map<QString, QByteArray> expected;
        // The expected contents come from the folder through the same filter, less the link.
        for (const auto& [path, bytes] : fixture::Files(root)) {
            if (IsProgramDataFile(path) && path != "Rome/ChaptJ5.log") expected[path] = bytes;
        }
        // Makes sure the filter kept files from both runs, so the comparison does not pass on too
        // few files.
        QVERIFY(expected.count("Rome/Last/1-2.log") && expected.count("ReplayE/9-T.log"));

        const QString archive = dir_.filePath("played.hkbackup");
        CreateOptions options;
        options.Created = QDateTime(QDate(2026, 12, 13), QTime(10, 15), QTimeZone(9 * 3600));
        options.Machine = "desk";
        // lastDone starts at -1 so the check below fails if Progress was never called.
        qint64 lastDone = -1, lastTotal = 0;
        options.Progress = [&](qint64 done, qint64 total) {
            lastDone = done;
            lastTotal = total;
            return true;
        };
        const CreateResult made = CreateArchive(root, archive, options);
        QVERIFY2(made.ok, qPrintable(made.error));
        QCOMPARE(made.FileCount, static_cast<int>(expected.size()));  // the log among them
        // The last progress report must be the complete one.
        QCOMPARE(lastDone, lastTotal);
        // The archive is written under a temporary name first, and none may remain afterward.
        QVERIFY(!QFile::exists(archive + ".hk-tmp"));

        const ReadResult read = ReadArchive(archive);
        QVERIFY2(read.ok, qPrintable(read.error));
        // The log is compared by its runs, not its bytes, since the archived copy holds SQLite's
        // view rather than the main file.
        QCOMPARE(RunsOf(read.Files.at("Practice.sqlite")), logged);
        QCOMPARE(read.PracticeLogRuns, 3);
        std::map<QString, QByteArray> files = read.Files;
        // With the log already checked, every other file must match byte for byte.
        files.erase("Practice.sqlite");
        expected.erase("Practice.sqlite");
        QCOMPARE(files, expected);
        QCOMPARE(read.ReadManifest.Created, QString("2026-12-13T10:15:00+09:00"));
        QCOMPARE(read.ReadManifest.Machine, QString("desk"));
        QCOMPARE(read.ReadManifest.Id, made.WrittenManifest.Id);
        QVERIFY(!QUuid::fromString(read.ReadManifest.Id).isNull());
        // One manifest record for each file in expected, plus the log that was just taken out of
        // it.
        QCOMPARE(read.ReadManifest.Files.size(), expected.size() + 1);
    }

    // A cancelled backup leaves no archive and the older file of that name as it was.
    void cancelledBackupLeavesNothing() {
        const QString root = dir_.filePath("cancel");
        QVERIFY(fixture::Type(root, {{corpus::InputMode::Romaji, 1, 2}}));
        const QString archive = dir_.filePath("cancel.hkbackup");
        QVERIFY(fixture::Put(archive, "older"));
        CreateOptions options;
        // Returning false once more than half is done cancels the backup partway; with a total of
        // 100 it goes on only while done is below 51.
        options.Progress = [](qint64 done, qint64 total) { return done < total / 2 + 1; };
        const CreateResult made = CreateArchive(root, archive, options);
        QVERIFY(!made.ok);
        QVERIFY(made.Cancelled);
        // The older file of the same name must be untouched, so writing goes through the temporary
        // file and replaces the target only on success.
        QCOMPARE(fixture::Files(dir_.path()).at("cancel.hkbackup"), QByteArray("older"));
        QVERIFY(!QFile::exists(archive + ".hk-tmp"));
    }

    void refusesWhatDoesNotMatch_data() {
        QTest::addColumn<Forge>("forge");
        QTest::addColumn<QString>("problem");
        // The entries are copied into the lambda, so they outlive the data function that built
        // them.
        auto zipOf = [](std::vector<Entry> entries) {
            return Forge([entries](const QString& p) { return WriteZip(p, entries); });
        };
        // Appends one entry to the good archive, first changing its manifest if a change is given.
        auto withEntry = [&](Entry extra, std::function<void(QJsonObject&)> change = {}) {
            std::vector<Entry> e = GoodEntries(change);
            e.push_back(extra);
            return zipOf(e);
        };
        // Adds a manifest record for the extra entry, so the case reaches the check it aims at
        // instead of failing as an unlisted entry.
        auto listing = [](const QString& path, const QByteArray& bytes) {
            return [=](QJsonObject& m) {
                QJsonArray files = m["files"].toArray();
                files.append(FileRecord(path, bytes));
                m["files"] = files;
            };
        };
        QTest::newRow("truncated") << Forge([](const QString& p) {
            if (!WriteZip(p, GoodEntries())) return false;
            QFile f(p);
            // Half of a valid ZIP lacks the central directory at its end, so the archive cannot be
            // opened at all.
            return f.resize(f.size() / 2);
        }) << "not a readable archive";
        QTest::newRow("not a zip") << Forge([](const QString& p) { return fixture::Put(p, "hello"); })
                                   << "not a readable archive";
        // Same size with different bytes: only the checksum can tell them apart.
        QTest::newRow("wrong checksum") << zipOf({GoodEntries()[0], {"Rome/TimeR.log", QByteArray(10560, '\x02')},
                                                  GoodEntries()[2]})
                                        << "checksum that does not match: Rome/TimeR.log";
        // One byte more than listed is reported as a size mismatch.
        QTest::newRow("wrong size") << zipOf({GoodEntries()[0], {"Rome/TimeR.log", kTimes + "x"},
                                              GoodEntries()[2]})
                                    << "size that differs from the manifest: Rome/TimeR.log";
        QTest::newRow("extra entry") << withEntry({"Rome/ChaptT1.log", "x"})
                                     << "an entry the manifest does not list: Rome/ChaptT1.log";
        QTest::newRow("missing entry") << zipOf({GoodEntries()[0], GoodEntries()[1]})
                                       << "a missing file: ComHK.hkz";
        QTest::newRow("no manifest") << zipOf({GoodEntries()[1], GoodEntries()[2]})
                                     << "the archive has no manifest";
        QTest::newRow("unknown version")
            << zipOf(GoodEntries([](QJsonObject& m) { m["version"] = 2; }))
            << "version is not known";
        QTest::newRow("other format")
            << zipOf(GoodEntries([](QJsonObject& m) { m["format"] = "zip"; }))
            << "not of a backup of this program";
        // The manifest lists these entries too, so the refusal comes from the path itself.
        QTest::newRow("dot-dot entry") << withEntry({"Rome/../../evil.log", "x"}, listing("Rome/../../evil.log", "x"))
                                       << "a path with \"..\": Rome/../../evil.log";
        QTest::newRow("absolute entry") << withEntry({"/tmp/evil.log", "x"}, listing("/tmp/evil.log", "x"))
                                        << "an absolute path: /tmp/evil.log";
        // The bytes are the link's target, and the Unix type in the entry's attributes marks it as
        // a link.
        QTest::newRow("link") << withEntry({"Rome/ChaptT1.log", "/etc/passwd", S_IFLNK},
                                           listing("Rome/ChaptT1.log", "/etc/passwd"))
                              << "a link: Rome/ChaptT1.log";
        QTest::newRow("not a program file") << withEntry({"evil.sh", "x"}, listing("evil.sh", "x"))
                                            << "not one of the program's: evil.sh";
        // The manifest names ComHK.hkz twice, while the archive holds it once.
        QTest::newRow("listed twice") << zipOf(GoodEntries(listing("ComHK.hkz", kSettings)))
                                      << "a file listed twice: ComHK.hkz";
        // A practice log is checked as a log before anything is restored.
        const auto withLog = [&](const QByteArray& bytes) {
            return withEntry({"Practice.sqlite", bytes}, listing("Practice.sqlite", bytes));
        };
        // A valid log of many pages; its first half is a database cut short in the middle.
        const QByteArray good = LogBytes();
        QTest::newRow("log: not a database") << withLog(QByteArray(8192, 'x'))
                                             << "Practice.sqlite (file is not a database)";
        QTest::newRow("log: cut short") << withLog(good.left(good.size() / 2))
                                        << "Practice.sqlite (database disk image is malformed)";
        QTest::newRow("log: a newer schema") << withLog(LogBytes("PRAGMA user_version=2"))
                                             << "Practice.sqlite (a practice log of an unknown version (2))";
        QTest::newRow("log: no schema") << withLog(LogBytes("DROP TABLE runs; PRAGMA user_version=0"))
                                        << "Practice.sqlite (a practice log of an unknown version (0))";
        QTest::newRow("log: no runs table") << withLog(LogBytes("ALTER TABLE runs RENAME TO other"))
                                            << "Practice.sqlite (not a practice log (no table of runs))";
        QTest::newRow("too large") << zipOf(GoodEntries([](QJsonObject& m) {
            QJsonArray files = m["files"].toArray();
            QJsonObject f = files[0].toObject();
            // Only the manifest claims a size of 1 << 40 bytes; the entry itself is unchanged.
            f["size"] = double(qint64{1} << 40);
            files[0] = f;
            m["files"] = files;
        })) << "a file too large: Rome/TimeR.log";
    }
    void refusesWhatDoesNotMatch() {
        QFETCH(Forge, forge);
        QFETCH(QString, problem);
        // Each row writes its own file, named after its tag.
        const QString path = dir_.filePath(QStringLiteral("forged-%1.hkbackup").arg(QTest::currentDataTag()));
        QVERIFY(forge(path));
        const ReadResult read = ReadArchive(path);
        QVERIFY(!read.ok);
        // Checked with contains rather than equality, since the error may carry more text around
        // the first problem.
        QVERIFY2(read.error.contains(problem), qPrintable(read.error));
        // A refused archive yields no files at all.
        QVERIFY(read.Files.empty());
    }

    void acceptsTheGoodForgery() {
        const QString path = dir_.filePath("good.hkbackup");
        QVERIFY(WriteZip(path, GoodEntries()));
        const ReadResult read = ReadArchive(path);
        QVERIFY2(read.ok, qPrintable(read.error));
        // Only the two listed files are returned; the manifest is not among them.
        QCOMPARE(read.Files.size(), size_t{2});
        QCOMPARE(read.Files.at("Rome/TimeR.log"), kTimes);
        // -1 when the archive holds no practice log, as against a count of runs.
        QCOMPARE(read.PracticeLogRuns, -1);
    }
};

// Runs the test with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(ArchiveTest)
#include "archive_test.moc"
