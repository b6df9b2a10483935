// kenpo-sim's script player: the output format, and that a script replays a run exactly.

#include <QtTest>

#include "harness.h"
#include "platform/number_format.h"
#include "script_player.h"

using corpus::InputMode;
using namespace engine_test;

namespace {

// Collects one script's outcome: whether Play succeeded, the error text it wrote, and every output
// line in the order the player emitted it.
struct Played {
    bool ok = false;
    QString error;
    QStringList lines;
};

// The line sink captures p by reference and appends each emitted line to p.lines, so p must
// outlive the player; both live in this function, and p is returned only after Play has finished.
Played Play(const QString& script) {
    Played p;
    sim::ScriptPlayer player([&p](const QString& line) { p.lines << line; });
    p.ok = player.Play(script, &p.error);
    return p;
}

// Joins the fields with tabs to match the player's output lines, so {"phase", "Ready"} becomes
// "phase\tReady".
QString Tsv(std::initializer_list<QString> fields) { return QStringList(fields).join(u'\t'); }

}  // namespace

class KenpoSimTest : public QObject {
    Q_OBJECT

 private slots:
    void missLimitStopsARun();
    void escAndEnd_data();
    void escAndEnd();
    void timersFireAtTheirIntervals();
    void replaysARunExactly_data();
    void replaysARunExactly();
    void malformedLines_data();
    void malformedLines();
};

void KenpoSimTest::missLimitStopsARun() {
    // With misslimit 0 no miss is allowed, so the first miss stops the run. Countdown 3 gives GO
    // 50 ms after start 1000, at 1050. "C" at 1100 completes its key, and "x" at 1200 is the
    // stopping miss. The text after "#" is dropped by the parser.
    const Played p = Play(
        QStringLiteral("mode 2\nrange 1 10   # Convocation of the Diet.\ncountdown 3\nmisslimit 0\n"
                       "start 1000\nchar 1100 C\nchar 1200 x\nchar 1300 o\n"));
    QVERIFY2(p.ok, qPrintable(p.error));
    // Each log line is index, time, key and kind number, and record 0 is GO with an empty key. The
    // interrupted seconds are 1200 - 1050 = 150 ms. The "o" at 1300 adds nothing because the run
    // is already over.
    const QStringList expected = {
        Tsv({"phase", "Countdown"}),
        Tsv({"phase", "Running"}),
        Tsv({"log", "0", "1050", "", "0"}),
        Tsv({"log", "1", "1100", "C", "1"}),
        Tsv({"log", "2", "1200", "x", "2"}),
        Tsv({"interrupted", "0.150"}),
        Tsv({"phase", "Ready"}),
        Tsv({"misslimit", "0", "0"}),
    };
    // The whole list is compared, so the order of the lines matters and any extra line fails the
    // test.
    QCOMPARE(p.lines, expected);
}

void KenpoSimTest::escAndEnd_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");
    // Countdown 0 is the 3 s setting, so Esc at 2000 still falls in the countdown. The run returns
    // to Ready, and the later end command prints nothing.
    QTest::newRow("esc in the countdown")
        << "mode 0\nrange 1 0\ncountdown 0\nstart 0\nesc 2000\nend 3000\n"
        << QStringList{Tsv({"phase", "Countdown"}), Tsv({"phase", "Ready"})};
    // GO is at 50. "t" is accepted (kind 0) and the space is a miss (kind 2), which the log writes
    // as "space". Esc at 1050 accounts 1050 - 50 ms as 1.000 s.
    QTest::newRow("esc while running")
        << "mode 0\nrange 1 0\ncountdown 3\nstart 0\nchar 500 t\nchar 600 space\nesc 1050\n"
        << QStringList{Tsv({"phase", "Countdown"}),
                       Tsv({"phase", "Running"}),
                       Tsv({"log", "0", "50", "", "0"}),
                       Tsv({"log", "1", "500", "t", "0"}),
                       Tsv({"log", "2", "600", "space", "2"}),
                       Tsv({"interrupted", "1.000"}),
                       Tsv({"phase", "Ready"})};
    // Kana mode. Key 87 with no modifier logs "87". Shift alone (16) is not logged. Key 89 with
    // mask 1 logs as code + 1000 × mask = "1089". The end command prints a state line instead of
    // returning to Ready, and the char at 400 afterwards prints nothing.
    QTest::newRow("end while running")
        << "mode 1\nrange 1 0\ncountdown 3\nstart 0\nkey 100 87 0\nkey 150 16 1\nkey 200 89 1\n"
           "end 300\nchar 400 x\n"
        << QStringList{Tsv({"phase", "Countdown"}),           Tsv({"phase", "Running"}),
                       Tsv({"log", "0", "50", "", "0"}),      Tsv({"log", "1", "100", "87", "0"}),
                       Tsv({"log", "2", "200", "1089", "1"}), Tsv({"state", "2", "0", "2"})};
    // With no mode, range or countdown lines the player's defaults apply. End during the countdown
    // prints only a state line of zeros.
    QTest::newRow("end in the countdown")
        << "start 0\nend 10\n"
        << QStringList{Tsv({"phase", "Countdown"}), Tsv({"state", "0", "0", "0"})};
}

void KenpoSimTest::escAndEnd() {
    QFETCH(QString, script);
    QFETCH(QStringList, expected);
    const Played p = Play(script);
    QVERIFY2(p.ok, qPrintable(p.error));
    QCOMPARE(p.lines, expected);
}

// Timer2 fires 50 ms after the start and every 50 ms; Timer1 20 ms after "GO!".
void KenpoSimTest::timersFireAtTheirIntervals() {
    QStringList lines;
    sim::ScriptPlayer player([&lines](const QString& line) { lines << line; });
    QString error;
    // Countdown 1 is the 2 s setting: Timer2 ticks from 1050 every 50 ms, and GO falls at 1000 +
    // 2050 = 3050. A key at 3049 moves the clock but is still in the countdown.
    QVERIFY(player.Play(QStringLiteral("countdown 1\nstart 1000\nchar 3049 t\n"), &error));
    QCOMPARE(player.Controller().Phase(), engine::RunPhase::Countdown);
    // The tick due at 3050 fires before the character is matched, so GO is stamped at 3050 and the
    // "t" becomes the run's first stroke.
    QVERIFY(player.Execute(QStringLiteral("char 3050 t"), &error));
    QCOMPARE(player.Controller().Phase(), engine::RunPhase::Running);
    QCOMPARE(player.Controller().KeyTimes()[0], 3050);
    QCOMPARE(player.Controller().StrokeCount(), 1);
    QVERIFY(player.Execute(QStringLiteral("char 3109 e"), &error));
    // Timer1 fires 20 ms after GO, at 3070 and 3090, so at 3109 the elapsed time is 3090 - 3050 =
    // 0.04 s.
    QCOMPARE(player.Controller().ElapsedSeconds(), 0.04f);
    QVERIFY(player.Execute(QStringLiteral("end 3110"), &error));
    // End at 3110 lets the tick at 3110 fire first, giving 0.06 s.
    QCOMPARE(player.Controller().ElapsedSeconds(), 0.06f);
}

// A run typed directly on the controller and the same keystrokes played as a script give the
// same records.
void KenpoSimTest::replaysARunExactly_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("section");
    QTest::newRow("romaji chapter 2 with alternatives and misses") << 0 << 2 << 99;
    QTest::newRow("kana preamble paragraph 4") << 1 << 0 << 4;
    QTest::newRow("english chapter 9") << 2 << 9 << 99;
}

void KenpoSimTest::replaysARunExactly() {
    QFETCH(int, mode);
    QFETCH(int, chapter);
    QFETCH(int, section);
    const auto inputMode = static_cast<InputMode>(mode);
    engine::RunSetup setup = MakeSetup(inputMode, chapter, section);
    setup.CountdownSetting = 2;
    // The script header mirrors the setup given to the direct run, so both runs start from the
    // same text and countdown.
    QStringList script = {QStringLiteral("mode %1").arg(mode),
                          QStringLiteral("range %1 %2").arg(chapter).arg(section),
                          QStringLiteral("countdown 2"), QStringLiteral("start 700")};

    // Type directly, with every keystroke also written to the script.
    Harness h;
    h.ctl.StartRun(setup, 700);
    // These are the same Timer2 ticks the player fires: every 50 ms from 750 until GO.
    for (std::int64_t t = 750; h.ctl.Phase() == engine::RunPhase::Countdown; t += 50) {
        h.ctl.CountdownTick(t);  // Timer2 every 50 ms from the start
    }
    int n = 0;
    const std::int64_t go = h.ctl.KeyTimes()[0];
    std::int64_t now = go + 333;
    while (h.ctl.Phase() == engine::RunPhase::Running) {
        ++n;
        // Each gap is 37 + (n × 7919) mod 211, which is between 37 and 247 ms. For n = 1 that is
        // 37 + 112 = 149 ms, so the first key lands at go + 333 + 149.
        now += 37 + (n * 7919) % 211;
        if (inputMode == InputMode::Kana) {
            KanaKey k = ExpectedKanaKey(h.ctl);
            // Every 41st kana stroke is replaced by code 112 with no modifier, which the kana
            // matcher counts as a miss.
            if (n % 41 == 0) k = KanaKey{112, 0};
            h.ctl.OnKeyDown(k.Code, k.Mask, now);
            script << QStringLiteral("key %1 %2 %3").arg(now).arg(k.Code).arg(k.Mask);
        } else {
            QString keys = inputMode == InputMode::Romaji
                               ? MixedRomajiKeys(h.ctl, n % 3 == 0)
                               : QString(h.ctl.Text().KeyChars[h.ctl.KeyPos()]);
            // Every 53rd romaji or English stroke becomes "q", so that the run contains misses;
            // the MissCount > 0 check below confirms it did.
            if (n % 53 == 0) keys = QStringLiteral("q");
            for (QChar c : keys) {
                h.ctl.MatchChar(c, now);
                script << QStringLiteral("char %1 %2")
                              .arg(now)
                              .arg(c == u' ' ? QStringLiteral("space") : QString(c));
                // Characters of one stroke group are 11 ms apart, which keeps the times strictly
                // increasing as the player requires.
                now += 11;
            }
        }
    }
    QVERIFY(h.host.finished.has_value());
    const engine::FinishedRun& run = *h.host.finished;
    QVERIFY(run.MissCount > 0);

    const Played p = Play(script.join(u'\n'));
    QVERIFY2(p.ok, qPrintable(p.error));
    QStringList expected = {Tsv({"phase", "Countdown"}), Tsv({"phase", "Running"})};
    // Record 0 is the GO record, so a run with StrokeCount strokes has StrokeCount + 1 log lines.
    for (int i = 0; i <= run.StrokeCount; ++i) {
        const engine::KeystrokeRecord& r = run.KeystrokeLog[i];
        expected << Tsv({"log", QString::number(i), QString::number(r.Time),
                         r.Key == u" " ? QStringLiteral("space") : r.Key,
                         QString::number(static_cast<int>(r.Kind))});
    }
    for (int j = 0; j <= run.LastLineIndex; ++j) {
        expected << Tsv({"lineend", QString::number(j), QString::number(run.LineEndTimes[j]),
                         QString::number(run.LineEndMisses[j]),
                         QString::number(run.LineEndStrokes[j])});
    }
    expected << Tsv({"run", platform::FormatFixed(run.RunSeconds, 3),
                     QString::number(run.MissCount), QString::number(run.StrokeCount),
                     QString::number(run.KeyPos), run.TopSpeedText, run.WorstSpeedText});
    expected << Tsv({"phase", "Ready"});
    QCOMPARE(p.lines, expected);
}

void KenpoSimTest::malformedLines_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("error");
    // Errors name the script line, counting from 1.
    QTest::newRow("unknown command") << "mode 0\nfly 10\n"
                                     << "line 2: unknown command fly";
    QTest::newRow("mode out of range") << "mode 3\n"
                                       << "line 1: mode M (0..2)";
    QTest::newRow("section not in chapter")
        << "range 2 2\n"
        << "line 1: range CHAPTER SECTION (a section of the chapter or 99)";
    QTest::newRow("miss limit not a percentage") << "misslimit 1e30\n"
                                                 << "line 1: misslimit P (0..100)";
    // NaN must be rejected by the same range message as an out-of-range value.
    QTest::newRow("miss limit not a number") << "misslimit nan\n"
                                             << "line 1: misslimit P (0..100)";
    // The clock stands at 100 after start, so a command at tick 50 would move time backwards.
    QTest::newRow("time going back") << "start 100\nchar 50 a\n"
                                     << "line 2: tick 50 is before the clock (100)";
    QTest::newRow("two characters") << "start 0\nchar 60 ab\n"
                                    << "line 2: char T C: one character, space or hash";
}

void KenpoSimTest::malformedLines() {
    QFETCH(QString, script);
    QFETCH(QString, error);
    const Played p = Play(script);
    QVERIFY(!p.ok);
    QCOMPARE(p.error, error);
}

QTEST_GUILESS_MAIN(KenpoSimTest)
#include "kenpo_sim_test.moc"
