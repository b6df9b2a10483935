// kenpo-sim --records: runs typed through the real run controller land in the record files
// byte for byte as their layouts say, rebuilt here from what the player printed.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "corpus/corpus.h"
#include "played_runs.h"
#include "records/record_files.h"
#include "records/record_folders.h"

using corpus::InputMode;
using namespace records;
using namespace played;

namespace {

// Plays scripted typing runs through the records player and compares the record files it leaves
// with bytes rebuilt from what the player printed. The helpers write integers and floats
// little-endian and re-encode the printed keystroke log in the run file's encoding. Each test
// writes into its own folder under one temporary directory held by the test object. kToday is the
// day number that the line "today 2026-01-01" parses to, as todayLine checks.
constexpr std::int32_t kToday = 46023;

// An unreadable or missing file gives an empty array, so the comparison fails instead of the test
// stopping here.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void PutInt32(QByteArray& b, std::int32_t v) {
    char raw[4];
    // Little-endian on every host, matching the qFromLittleEndian reads further down.
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}

void PutFloat(QByteArray& b, float v) {
    std::uint32_t raw;
    // The float's bit pattern goes through the integer path; memcpy copies the bits without
    // reading a float through an int pointer.
    std::memcpy(&raw, &v, 4);
    PutInt32(b, static_cast<std::int32_t>(raw));
}

// Divides in double before narrowing, e.g. 2550 ms gives 2.55f.
float Seconds(std::int64_t ms) { return static_cast<float>(static_cast<double>(ms) / 1000.0); }

// The keystroke records as the player printed them, in the run file's encoding.
QByteArray RecordBytes(const Played& p) {
    QByteArray b;
    for (const QStringList& f : p.Records(QStringLiteral("log"))) {
        // Each log record becomes field 2 as int32, a length byte, a zero byte, the key bytes and
        // field 4 as one byte, so a one-character key takes 8 bytes; "space" is turned back into '
        // ' because TypingScript prints it by name.
        PutInt32(b, f[2].toInt());
        const QByteArray key = f[3] == u"space" ? QByteArray(" ") : f[3].toLatin1();
        b.append(static_cast<char>(key.size()));
        b.append('\0');
        b.append(key);
        b.append(static_cast<char>(f[4].toInt()));
    }
    return b;
}

}  // namespace

class KenpoSimRecordsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

 private slots:
    // Types chapter 9 in English with one miss before key 7, then checks the last and best run
    // files in full and spot-checks the rank and history files.
    void englishChapterRunByteForByte() {
        const QString root = dir_.filePath(QStringLiteral("chapter"));
        QVERIFY(CreateRecordFolders(root));
        corpus::RunText text;
        corpus::LoadChapterRun(InputMode::English, 9, {}, text);
        std::int64_t tick = 1300;
        QString script =
            QStringLiteral("mode 2\nrange 9 99\ncountdown 3\ntoday %1\nstart 1000\n").arg(kToday);
        script += TypingScript(KeysOf(text), 7, &tick);
        script += QStringLiteral("end %1\n").arg(tick + 500);
        const Played p = Play(root, script);
        QVERIFY2(p.ok, qPrintable(p.error));
        QVERIFY(p.lines.contains(QStringLiteral("rankin\t0")));
        QVERIFY(p.Records(QStringLiteral("writefailed")).isEmpty());

        // Rebuild the run file from the printed run: 3 lines, sections 0 (lines 0 and 1) and 1.
        const QList<QStringList> log = p.Records(QStringLiteral("log"));
        const QList<QStringList> ends = p.Records(QStringLiteral("lineend"));
        const QStringList run = p.Records(QStringLiteral("run")).value(0);
        QCOMPARE(ends.size(), 3);
        const std::int64_t go = log[0][2].toLongLong();
        // Times run from the first log record; sections 0 and 1 get one lap each, and the third
        // lap slot stays zero.
        const float runSeconds = Seconds(ends[2][2].toLongLong() - go);
        const float lap0 = Seconds(ends[0][2].toLongLong() - go) +
                           Seconds(ends[1][2].toLongLong() - ends[0][2].toLongLong());
        const float lap1 = Seconds(ends[2][2].toLongLong() - ends[1][2].toLongLong());
        QByteArray expected;
        PutFloat(expected, runSeconds);
        PutInt32(expected, 1);
        PutInt32(expected, 1);  // misses
        PutFloat(expected, run[5].toFloat());
        PutFloat(expected, run[6].toFloat());
        const float laps[] = {lap0, lap1, 0.0f};
        for (int j = 0; j < 3; ++j) {
            PutInt32(expected, ends[j][4].toInt());
            PutFloat(expected, laps[j]);
            PutInt32(expected, j < 2 ? 1 : 0);
            PutInt32(expected, j == 0 ? 1 : 0);
        }
        expected += RecordBytes(p);
        QCOMPARE(FileBytes(RunFilePath(root, InputMode::English, RunFileKind::LastRun, 9, 99)),
                 expected);
        QCOMPARE(FileBytes(RunFilePath(root, InputMode::English, RunFileKind::BestRun, 9, 99)),
                 expected);

        // Rank files: the chapter table and both through tables hold the run.
        const QByteArray chapter = FileBytes(ChapterRankFilePath(root, InputMode::English));
        // 10560 bytes is 12 slots of 880; chapter 9's slot starts at 880 * 9 = 7920, with the date
        // 804 bytes into it.
        QCOMPARE(chapter.size(), 10560);
        QByteArray slot0;
        PutFloat(slot0, runSeconds);
        PutInt32(slot0, 1);
        QCOMPARE(chapter.mid(880 * 9, 8), slot0);
        QCOMPARE(qFromLittleEndian<std::int32_t>(chapter.constData() + 880 * 9 + 804), kToday);
        const QByteArray through = FileBytes(ThroughRankFilePath(root, InputMode::English, 9));
        // 45760 bytes is 52 slots of 880: slot 1 holds lap1 with 0 in the following int32, and the
        // 50 slots from slot 2 on stay zero.
        QCOMPARE(through.size(), 45760);
        QByteArray lapSlot;
        PutFloat(lapSlot, lap1);
        PutInt32(lapSlot, 0);
        QCOMPARE(through.mid(880, 8), lapSlot);
        QCOMPARE(through.mid(880 * 2), QByteArray(880 * 50, '\0'));

        // History: one practice day.
        const QByteArray totals = FileBytes(HistoryTotalsFilePath(root, InputMode::English));
        // The first 20 bytes are five 4-byte fields: day count 1, the day, the practised seconds,
        // then an int32 zero and a float zero.
        QCOMPARE(totals.size(), 3124);
        QByteArray head;
        PutInt32(head, 1);
        PutInt32(head, kToday);
        PutFloat(head, runSeconds);
        PutInt32(head, 0);
        PutFloat(head, 0.0f);
        QCOMPARE(totals.left(20), head);
        QCOMPARE(FileBytes(HistoryDayFilePath(root, InputMode::English, 1)).size(), 3896);
    }

    // Plays two section runs, checks that the faster one is placed first, then checks how an Esc
    // in a third run is counted in the history.
    void sectionRunsAndAnInterruption() {
        const QString root = dir_.filePath(QStringLiteral("section"));
        QVERIFY(CreateRecordFolders(root));
        corpus::RunText text;
        corpus::LoadSectionRun(InputMode::Romaji, 1, 10, {}, text);
        QString script = QStringLiteral("range 1 10\ncountdown 3\ntoday 2026-01-01\n");
        std::int64_t tick = 1000;
        // Two runs, the second one faster; then Esc in a third one, 2.5 s after "GO!".
        for (int run : {0, 1}) {
            script += QStringLiteral("start %1\n").arg(tick);
            tick += 300;
            // Run 0 misses once before key 3; run 1 (missAt -1) has no miss, so it is shorter by
            // one record.
            script += TypingScript(KeysOf(text), run == 0 ? 3 : -1, &tick);
            tick += 1000;
        }
        script += QStringLiteral("start %1\nesc %2\nend %3\n")
                      .arg(tick)
                      .arg(tick + 2550)
                      .arg(tick + 3000);
        const Played p = Play(root, script);
        QVERIFY2(p.ok, qPrintable(p.error));
        QCOMPARE(p.Records(QStringLiteral("rankin")),
                 (QList<QStringList>{{"rankin", "0"}, {"rankin", "0"}}));
        QCOMPARE(p.Records(QStringLiteral("interrupted")).value(0).value(1),
                 QStringLiteral("2.500"));

        const QByteArray last =
            FileBytes(RunFilePath(root, InputMode::Romaji, RunFileKind::LastRun, 1, 10));
        const int keys = static_cast<int>(KeysOf(text).size());
        // The second run is one record shorter than the first: the file ends after its records,
        // without the first run's last record.
        QCOMPARE(last.size(), 24 + 7 + 8 * keys);
        QCOMPARE(qFromLittleEndian<std::int32_t>(last.constData() + 20), keys);
        const SectionRankTables practice =
            ReadSectionRankFile(PracticeRankFilePath(root, InputMode::Romaji, 1));
        // Slot 0 is the second, faster run; slot 1 is the first.
        QVERIFY(practice[10][0].Seconds < practice[10][1].Seconds);
        QCOMPARE(practice[10][1].Misses, 1);  // the first run, pushed down with its misses

        const HistoryTotals totals =
            ReadHistoryTotalsFile(HistoryTotalsFilePath(root, InputMode::Romaji));
        QCOMPARE(totals.Interruptions, 1);
        QCOMPARE(totals.LostSeconds, 2.5f);
        QCOMPARE(totals.Slots[SectionSlot(1, 10)].Runs, 2);
        QCOMPARE(totals.Slots[SectionSlot(1, 10)].Interruptions, 1);
    }

    void todayLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("ok");
        QTest::newRow("number") << "today 46023" << true;
        // Text after the date, here a "#" comment, is still accepted; month 13 is rejected.
        QTest::newRow("date") << "today 2026-01-01   # new year" << true;
        QTest::newRow("missing") << "today" << false;
        QTest::newRow("not a date") << "today 2026-13-01" << false;
    }
    void todayLine() {
        QFETCH(QString, line);
        QFETCH(bool, ok);
        // Each row gets a new player built with 1 as its third argument, so nothing carries over
        // from the row before.
        sim::RecordsPlayer player([](const QString&) {}, dir_.path(), 1);
        QString error;
        QCOMPARE(player.Execute(line, &error), ok);
        // A rejected line leaves Today() at 1 and fills the error text.
        QCOMPARE(player.Today(), ok ? kToday : 1);
        QCOMPARE(error.isEmpty(), ok);
    }
};

QTEST_GUILESS_MAIN(KenpoSimRecordsTest)
#include "kenpo_sim_records_test.moc"
