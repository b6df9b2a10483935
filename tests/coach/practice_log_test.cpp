// The practice log: its database round trip, the run key, the first-start import of the stored
// runs, the once-only catch-up from last-run files, and a damaged database kept aside.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "coach/practice_log.h"
#include "coach/run_logging.h"
#include "played_runs.h"
#include "platform/binary_file.h"
#include "records/record_files.h"
#include "records/record_folders.h"
#include "records/run_file.h"

using coach::LoggedRun;
using coach::PracticeLog;
using corpus::InputMode;
using engine::KeystrokeRecord;
using engine::StrokeKind;

namespace {

// The same day is passed to every open; it is the day whose date forms the suffix of a damaged
// database's aside file.
const QDate kToday(2026, 12, 13);

// Each character is 150 ms after the one before, and 'q' is logged as Missed. For example,
// Log(100, "abc") holds the start record at 100, then a at 250, b at 400 and c at 550.
std::vector<KeystrokeRecord> Log(int start, const QString& keys) {
    std::vector<KeystrokeRecord> log{{start, QString(), StrokeKind::Accepted}};
    int t = start;
    for (QChar c : keys) {
        t += 150;
        log.push_back({t, QString(c), c == u'q' ? StrokeKind::Missed : StrokeKind::Completed});
    }
    return log;
}

// The true field makes this a single-section range, which appears in a run key as, for example,
// R:3-10.
engine::RunRange Section(InputMode mode, int chapter, int section) {
    return {mode, chapter, true, section};
}

// Writes a section run file (best or last run) holding `log`.
void WriteSectionRun(const QString& root, const engine::RunRange& range,
                     records::RunFileKind kind, const std::vector<KeystrokeRecord>& log) {
    records::RunFile file;
    file.Header.RunSeconds = 1.5f;
    // The stroke count leaves out the start record, so a log of four records stores three.
    file.StrokeCount = static_cast<std::int32_t>(log.size()) - 1;
    file.Keystrokes = log;
    const QString path =
        records::RunFilePath(root, range.Mode, kind, range.ChapterIndex, range.SectionIndex);
    // A QVERIFY failure here only returns from this helper, so the caller goes on and fails on its
    // own checks.
    QVERIFY(platform::ReplaceFile(path, records::EncodeRunFile(file, records::RunFileForm::Section()))
                .ok);
}

// A notice is always written somewhere; callers that don't pass one get a local that is thrown
// away.
std::unique_ptr<PracticeLog> OpenIn(const QString& root, QString* notice = nullptr) {
    QString ignored;
    return coach::OpenPracticeLog(root, kToday, {}, notice ? notice : &ignored);
}

}  // namespace

// Every test that writes takes a fresh numbered folder from NewRoot, so no log sees runs or record
// files left by another test.
class PracticeLogTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    int folders_ = 0;
    QString NewRoot() {
        // The counter makes the subfolders 1, 2, 3 and so on inside the one temporary folder.
        const QString root = dir_.filePath(QString::number(++folders_));
        records::CreateRecordFolders(root);
        return root;
    }

 private slots:
    // A key is the mode letter, the chapter, '-', then the section number or T for a whole
    // chapter, ':', and 16 lowercase hex digits.
    void runKey_data() {
        QTest::addColumn<engine::RunRange>("range");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("romaji section") << Section(InputMode::Romaji, 3, 10) << "abc" << "R:3-10:";
        QTest::newRow("kana chapter")
            << engine::RunRange{InputMode::Kana, 0, false, corpus::kWholeChapter} << "abc"
            << "K:0-T:";
        QTest::newRow("english section") << Section(InputMode::English, 11, 0) << "xy"
                                         << "E:11-0:";
    }
    void runKey() {
        QFETCH(engine::RunRange, range);
        QFETCH(QString, keys);
        QFETCH(QString, prefix);
        const QString key = coach::RunKeyOf(range, Log(100, keys));
        // The prefix is escaped and the pattern is anchored at both ends, so nothing else may come
        // before or after the 16 hex digits.
        QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(prefix) + "[0-9a-f]{16}$")
                     .match(key)
                     .hasMatch(),
                 qPrintable(key));
        QCOMPARE(coach::RunKeyOf(range, Log(100, keys)), key);  // the same run, the same key
        // A start shifted by only 1 ms gives a different key, so the key depends on the keystroke
        // times and not just on the range and keys.
        QVERIFY(coach::RunKeyOf(range, Log(101, keys)) != key);  // another time, another run
    }

    void databaseRoundTrip() {
        const QString root = NewRoot();
        std::vector<LoggedRun> runs;
        {
            auto log = OpenIn(root);
            QVERIFY(log);
            // A spelling other than the default checks that the spelling survives storage.
            corpus::RomajiSpelling spelling{1, 1, 2, 0, 1, 0};
            runs.push_back(coach::MakeLoggedRun(Section(InputMode::Romaji, 1, 10), spelling, 46100,
                                                true, Log(1000, u"aqbか c"_qs)));
            // An unfinished whole-chapter Kana run with a hand-built log covers the Extra and
            // Ignored kinds and four-digit keys.
            runs.push_back(coach::MakeLoggedRun(
                {InputMode::Kana, 2, false, corpus::kWholeChapter}, {}, 46101, false,
                {{5, QString(), StrokeKind::Accepted}, {90, "1084", StrokeKind::Extra},
                 {95, "84", StrokeKind::Ignored}}));
            for (const LoggedRun& r : runs) QVERIFY(log->Add(r));
            // Adding a run whose key is already present still succeeds but stores nothing new, so
            // the count stays at 2.
            QVERIFY(log->Add(runs[0]));  // the same run again changes nothing
            QCOMPARE(log->RunCount(), 2);
        }
        auto log = OpenIn(root);
        // AllRuns returns the runs in the order they were added, equal field by field.
        QCOMPARE(log->AllRuns(), runs);
        QVERIFY(log->Contains(runs[1].Key));
        QVERIFY(QFileInfo::exists(root + "/Practice.sqlite"));
    }

    void runsOfAModeNewestWithinDays() {
        auto log = OpenIn(NewRoot());
        // Each run's start time, 1 to 5, serves as its label in the checks below.
        const auto add = [&](InputMode mode, int day, int start) {
            QVERIFY(log->Add(coach::MakeLoggedRun(Section(mode, 1, 2), {}, day, true,
                                                  Log(start, "ab"))));
        };
        add(InputMode::Romaji, 10, 1);
        add(InputMode::Romaji, 12, 2);
        add(InputMode::Kana, 12, 3);
        add(InputMode::Romaji, 11, 4);  // logged late, an earlier day
        add(InputMode::Romaji, 12, 5);
        const auto starts = [&](int fromDay, int limit) {
            QList<int> out;
            for (const LoggedRun& r : log->RunsOf(InputMode::Romaji, fromDay, limit))
                out << r.Keystrokes[0].Time;
            return out;
        };
        // Only Romaji runs count, so start 3 is left out. They are ordered by day, then by the
        // order added: day 10 gives 1, day 11 gives 4, and day 12 gives 2 and 5. From day 11,
        // start 1 drops out. A limit of 2 keeps the newest two, still oldest first.
        QCOMPARE(starts(0, 100), (QList<int>{1, 4, 2, 5}));
        QCOMPARE(starts(11, 100), (QList<int>{4, 2, 5}));
        QCOMPARE(starts(0, 2), (QList<int>{2, 5}));
    }

    // An existing user's best and last runs fill an empty log; a run kept as both is one run.
    void firstStartImportsStoredRunsOnce() {
        const QString root = NewRoot();
        const auto a = Log(100, "abc");
        // b contains a 'q', so this run holds a Missed stroke.
        const auto b = Log(200, "abqc");
        WriteSectionRun(root, Section(InputMode::Romaji, 1, 10), records::RunFileKind::BestRun, a);
        // The same log kept as both the best and the last run gives one key, so it becomes one
        // run.
        WriteSectionRun(root, Section(InputMode::Romaji, 1, 10), records::RunFileKind::LastRun, a);
        WriteSectionRun(root, Section(InputMode::English, 2, 0), records::RunFileKind::BestRun, b);
        {
            auto log = OpenIn(root);
            QCOMPARE(log->RunCount(), 2);
            QVERIFY(log->Contains(coach::RunKeyOf(Section(InputMode::Romaji, 1, 10), a)));
            QVERIFY(log->Contains(coach::RunKeyOf(Section(InputMode::English, 2, 0), b)));
        }
        // A second open of a log that is no longer empty imports nothing more.
        QCOMPARE(OpenIn(root)->RunCount(), 2);
    }

    // A run whose record files were saved but which never reached the log (the program died in
    // between) is added at the next start, once; a best run found later is not imported then.
    void lastRunCaughtUpOnce() {
        const QString root = NewRoot();
        const engine::RunRange range = Section(InputMode::Kana, 4, 3);
        {
            auto log = OpenIn(root);
            // This run goes straight into the log, so the log is not empty when the record files
            // below appear.
            coach::LogRun(log.get(), range, {}, 46000, true, Log(10, "ab"));
            QCOMPARE(log->RunCount(), 1);
        }
        const auto lost = Log(500, "abc");
        WriteSectionRun(root, range, records::RunFileKind::LastRun, lost);
        // This best run, written after the log already holds runs, must not be imported; only the
        // last-run file is caught up.
        WriteSectionRun(root, range, records::RunFileKind::BestRun, Log(900, "abcd"));
        // The log is opened twice, and the count is 2 both times, so the catch-up adds the lost
        // run only once.
        for (int start = 0; start < 2; ++start) {
            auto log = OpenIn(root);
            QCOMPARE(log->RunCount(), 2);
            QVERIFY(log->Contains(coach::RunKeyOf(range, lost)));
        }
    }

    void abandonedRunWithoutKeysIsNotKept() {
        auto log = OpenIn(NewRoot());
        // A run with no keys typed is dropped. A null log is accepted and adds nothing.
        coach::LogRun(log.get(), Section(InputMode::Romaji, 0, 0), {}, 1, false, Log(10, ""));
        coach::LogRun(nullptr, Section(InputMode::Romaji, 0, 0), {}, 1, false, Log(10, "a"));
        QCOMPARE(log->RunCount(), 0);
    }

    void damagedDatabaseKeptAside_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The text line is repeated 300 times, giving 6000 bytes that are not a database.
        QTest::newRow("not a database") << QByteArray("this is no database\n").repeated(300);
        // The 16-byte header includes its closing NUL, and it is followed by four 4096-byte pages
        // of filler.
        QByteArray header("SQLite format 3\0", 16);
        QTest::newRow("database header, garbage pages")
            << header + QByteArray(4096 * 4, '\xA5');
    }
    void damagedDatabaseKeptAside() {
        QFETCH(QByteArray, bytes);
        const QString root = NewRoot();
        const QString path = root + "/Practice.sqlite";
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        QString notice;
        auto log = OpenIn(root, &notice);
        QVERIFY(log);
        // The notice names the aside file, whose suffix is built from kToday.
        QCOMPARE(notice, coach::DamagedLogMessage("Practice.sqlite.damaged-2026-12-13"));
        QFile aside(path + ".damaged-2026-12-13");
        QVERIFY(aside.open(QIODevice::ReadOnly));
        // The aside file keeps the damaged bytes unchanged.
        QCOMPARE(aside.readAll(), bytes);
        // A new, empty database now sits at the old path and accepts runs.
        QVERIFY(log->Add(coach::MakeLoggedRun(Section(InputMode::Romaji, 0, 0), {}, 1, true,
                                              Log(1, "a"))));
        log.reset();
        notice.clear();
        // On reopening, the run added after the damage is still there, and the damage notice is
        // not given again.
        QCOMPARE(OpenIn(root, &notice)->RunCount(), 1);
        QVERIFY(notice.isEmpty());  // said once
    }

    // kenpo-sim --records logs what the program logs: a finished run under the key of its
    // last-run file, and an abandoned run with the keys typed before Esc.
    void simulatorFillsTheLog() {
        const QString root = NewRoot();
        corpus::RunText text;
        // The keys of Romaji section 1-10 with the default spelling are the keys the script types
        // for the finished run.
        corpus::LoadSectionRun(InputMode::Romaji, 1, 10, {}, text);
        const QString keys = played::KeysOf(text);
        std::int64_t tick = 1000;
        // The script sets the range, a countdown, the day and the first start at tick 0 before any
        // typing.
        QString script = QStringLiteral("range 1 10\ncountdown 3\ntoday 46100\nstart 0\n");
        // TypingScript moves `tick` past the last key it writes, so the lines that follow continue
        // from there.
        script += played::TypingScript(keys, 3, &tick);
        // The second run starts 1000 ms after the first ends; tick then jumps 5000 so that its
        // typing begins after that start.
        script += QStringLiteral("start %1\n").arg(tick + 1000);
        tick += 5000;
        // Only the first four keys are typed before Esc, so the second run is abandoned.
        script += played::TypingScript(keys.left(4), 2, &tick);
        script += QStringLiteral("esc %1\nend %2\n").arg(tick).arg(tick + 10);
        const played::Played p = played::Play(root, script);
        QVERIFY2(p.ok, qPrintable(p.error));

        const engine::RunRange range = Section(InputMode::Romaji, 1, 10);
        const records::RunFile last = records::ReadRunFile(
            records::RunFilePath(root, InputMode::Romaji, records::RunFileKind::LastRun, 1, 10),
            records::RunFileForm::Section());
        const std::vector<LoggedRun> runs = OpenIn(root)->AllRuns();
        // The finished run comes first and the abandoned run second, the order in which they were
        // played.
        QCOMPARE(runs.size(), size_t(2));
        QCOMPARE(runs[0].Key, coach::RunKeyOf(range, last.Keystrokes));
        QCOMPARE(runs[0].Keystrokes, last.Keystrokes);
        QVERIFY(runs[0].Finished);
        QCOMPARE(runs[0].Day, 46100);
        QVERIFY(!runs[1].Finished);
        int typed = 0, missed = 0;
        for (const KeystrokeRecord& r : runs[1].Keystrokes) {
            if (r.Key.isEmpty()) continue;  // the start record
            // Each comparison adds 0 or 1.
            typed += r.Kind == StrokeKind::Completed || r.Kind == StrokeKind::Accepted;
            missed += r.Kind == StrokeKind::Missed;
        }
        QCOMPARE(typed, 4);
        QCOMPARE(missed, 1);
    }

    void keystrokeEncodingRoundTrip() {
        // The cases are a negative time, a time above 16 bits, a kana key and a four-digit key.
        const std::vector<KeystrokeRecord> log{{-5, QString(), StrokeKind::Accepted},
                                               {70000, u"ゃ"_qs, StrokeKind::Completed},
                                               {70001, "1084", StrokeKind::Ignored}};
        const QByteArray bytes = coach::EncodeKeystrokes(log);
        QCOMPARE(coach::DecodeKeystrokes(bytes), log);
        // A cut-off record reads as if zeros followed, as a run file's does: the key 1084 cut
        // after "10" becomes "10" and two NULs, of kind 0.
        const std::vector<KeystrokeRecord> cut =
            coach::DecodeKeystrokes(bytes.left(bytes.size() - 3));
        QCOMPARE(cut.size(), size_t{3});
        QCOMPARE(cut[2].Key, QString::fromUtf8("10\0\0", 4));
        QCOMPARE(cut[2].Kind, StrokeKind::Accepted);
    }
};

QTEST_GUILESS_MAIN(PracticeLogTest)
#include "practice_log_test.moc"
