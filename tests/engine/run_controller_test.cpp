// The life of a run: countdown, clock, Esc and the other keys, line ends, the finish and its
// hand-over, the miss limit, the moving speed, the goal lamps and the display cells.

#include <QtTest>

#include "engine/live_status.h"
#include "harness.h"
#include "platform/number_format.h"
#include "scoring/scoring.h"

using corpus::InputMode;
using engine::CellColour;
using engine::LampColour;
using engine::LiveStatus;
using engine::RunPhase;
using engine::RunTimer;
using namespace engine_test;

namespace {

QString LampText(const std::array<LampColour, LiveStatus::kLamps>& lamps) {
    QString text;
    // Maps each LampColour by its enum value to one letter of "oBYR": off, blue, yellow, red.
    for (LampColour c : lamps) text += QStringLiteral("oBYR")[static_cast<int>(c)];
    return text;
}

std::array<LampColour, LiveStatus::kLamps> LampsOf(const QString& text) {
    std::array<LampColour, LiveStatus::kLamps> lamps{};
    for (int i = 0; i < LiveStatus::kLamps; ++i) {
        // The inverse of LampText. It reads the first kLamps letters of text, so text needs at
        // least that many.
        lamps[i] = static_cast<LampColour>(QStringLiteral("oBYR").indexOf(text[i]));
    }
    return lamps;
}

QString StatusLamps(const engine::RunController& ctl) {
    std::array<LampColour, LiveStatus::kLamps> lamps{};
    // Reads the lamps the controller's live status currently shows, for comparison as text.
    for (int i = 0; i < LiveStatus::kLamps; ++i) lamps[i] = ctl.Status().Indicator(i);
    return LampText(lamps);
}

}  // namespace

class RunControllerTest : public QObject {
    Q_OBJECT

 private slots:
    void countdown_data();
    void countdown();
    void goShowsTheFirstLine_data();
    void goShowsTheFirstLine();
    void clockTickShowsAverageSpeedAndSeconds();
    void clockNumbersRoundAsTheirTexts_data();
    void clockNumbersRoundAsTheirTexts();
    void escInEachPhase_data();
    void escInEachPhase();
    void keysTheRunTakesWhileRunning();
    void startRunOnlyFromReady();
    void lineEndsAndFinish();
    void finishWhenSavingIsBlocked();
    void lowerLineRunsAcrossLinesAndPastTheEnd();
    void missLimit_data();
    void missLimit();
    void missSoundOff();
    void allowedMissesIsExactOnTenths();
    void movingSpeed_data();
    void movingSpeed();
    void shortRunStoresZeroSpeeds();
    void goalLamps_data();
    void goalLamps();
    void goalTickDrivesLamps();
    void lowerDisplayModeArrangement();
};

// CountdownSetting 0..3: the labels in order and the milliseconds from StartRun to "GO!", with
// Timer2 ticking every 50 ms.
void RunControllerTest::countdown_data() {
    QTest::addColumn<int>("setting");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("goAfter");
    // Each label keeps its own leading spaces. GO comes 50 ms after the last whole second, because
    // ticks start 50 ms after StartRun; setting 0 gives 61 ticks, or 3050 ms.
    QTest::newRow("3 s") << 0 << QStringList{" 3", "   2", "     1", " GO!"} << 3050;
    QTest::newRow("2 s") << 1 << QStringList{"   2", "     1", " GO!"} << 2050;
    QTest::newRow("1 s") << 2 << QStringList{"     1", " GO!"} << 1050;
    QTest::newRow("at once") << 3 << QStringList{" GO!"} << 50;
}

void RunControllerTest::countdown() {
    QFETCH(int, setting);
    QFETCH(QStringList, labels);
    QFETCH(int, goAfter);
    Harness h;
    engine::RunSetup setup = MakeSetup(InputMode::Romaji, 1, 0);
    setup.CountdownSetting = setting;
    const std::int64_t start = 5000;
    QVERIFY(h.ctl.StartRun(setup, start));
    QCOMPARE(h.ctl.Phase(), RunPhase::Countdown);
    // Only Timer2 runs during the countdown. Label3 stays empty until the first tick.
    QVERIFY(h.host.TimerOn(RunTimer::Timer2));
    QCOMPARE(h.ctl.Status().Label3(), QString());

    QStringList seen;
    std::int64_t t = start;
    int ticks = 0;
    // The 200-tick cap ends the loop even if GO never comes, so a failure shows up as a wrong
    // comparison instead of a hang.
    while (h.ctl.Phase() == RunPhase::Countdown && ticks < 200) {
        t += 50;
        ++ticks;
        h.ctl.CountdownTick(t);
        // A label is recorded only when it changes, so each countdown step appears once.
        if (seen.isEmpty() || seen.last() != h.ctl.Status().Label3()) {
            seen << h.ctl.Status().Label3();
        }
    }
    QCOMPARE(seen, labels);
    QCOMPARE(t - start, goAfter);
    QVERIFY(h.ctl.Status().Label3Red());
    QCOMPARE(h.ctl.Phase(), RunPhase::Running);
    QVERIFY(!h.host.TimerOn(RunTimer::Timer2));
    QVERIFY(h.host.TimerOn(RunTimer::Timer1));
    QVERIFY(!h.host.TimerOn(RunTimer::Timer3));
    // GO is stamped as the run's first key time and as log record 0, both narrowed to 32 bits, and
    // the clock starts from it.
    QCOMPARE(h.ctl.KeyTimes()[0], static_cast<std::int32_t>(t));
    QCOMPARE(h.ctl.KeystrokeLog()[0].Time, static_cast<std::int32_t>(t));
    QCOMPARE(h.ctl.ClockStart(), t);
    // The input method is switched off once per countdown tick, so the call count equals the tick
    // count.
    QCOMPARE(h.host.imeOffCalls, ticks);
}

// At "GO!": the upper line holds the first line, the lower cells 2..13 the first twelve keys,
// the preview the next line (35 cells in Japanese, 46 in English) or nothing for a Japanese
// section.
void RunControllerTest::goShowsTheFirstLine_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("previewCells");
    QTest::newRow("romaji chapter") << 0 << 1 << 99 << 35;
    QTest::newRow("kana chapter") << 1 << 0 << 99 << 35;
    QTest::newRow("english chapter") << 2 << 3 << 99 << 46;
    QTest::newRow("romaji section") << 0 << 3 << 5 << 0;
    QTest::newRow("english one-line section") << 2 << 1 << 0 << 0;
    QTest::newRow("english two-line section") << 2 << 0 << 0 << 46;
}

void RunControllerTest::goShowsTheFirstLine() {
    QFETCH(int, mode);
    QFETCH(int, chapter);
    QFETCH(int, section);
    QFETCH(int, previewCells);
    Harness h;
    h.Go(MakeSetup(static_cast<InputMode>(mode), chapter, section));
    const corpus::RunText& text = h.ctl.Text();
    const engine::PracticeDisplay& d = h.ctl.Display();
    const int length = text.LineDisplayLength[0];
    for (int i = 0; i < engine::PracticeDisplay::kUpperCells; ++i) {
        // Upper cells beyond the first line's length are blank.
        const QChar expected = i < length ? text.DisplayChars[i] : QChar();
        QCOMPARE(d.lblKana(i), (engine::DisplayCell{expected, CellColour::Normal}));
    }
    for (int i = 0; i < engine::PracticeDisplay::kPreviewCells; ++i) {
        const QChar expected =
            i < previewCells ? text.DisplayChars[text.LineDisplayStart[1] + i] : QChar();
        QCOMPARE(d.lblNext(i), expected);
    }
    for (int j = 0; j < engine::PracticeDisplay::kLowerCells; ++j) {
        // Lower cells 0 and 1 hold keys already typed, so at GO they are blank and cells 2..13
        // show KeyChars[0..11].
        const QChar expected = j >= 2 && j <= 13 ? text.KeyChars[j - 2] : QChar();
        QCOMPARE(d.lblBig(j).Text, expected);
    }
}

void RunControllerTest::clockTickShowsAverageSpeedAndSeconds() {
    Harness h;
    const std::int64_t go = h.Go(MakeSetup(InputMode::Romaji, 1, 0));
    Typist typist(h.ctl, go);
    for (int i = 0; i < 10; ++i) typist.Expected();
    // Ten keys in 2.5 s give 10 × 60 / 2.5 = 240.0 keys per minute. The seconds are shown as a
    // whole number, so 2.5 shows as "3".
    h.ctl.ClockTick(go + 2500);
    QCOMPARE(h.ctl.ElapsedSeconds(), 2.5f);
    QCOMPARE(h.ctl.Status().KeikaTime(), QStringLiteral("240.0 "));
    QCOMPARE(h.ctl.Status().Label21(2), QStringLiteral("3 "));
    QCOMPARE(h.ctl.Status().Label21(0), QStringLiteral("10 打"));
    // At 60 s the same ten keys give 10.0, and the seconds read "60".
    h.ctl.ClockTick(go + 60000);
    QCOMPARE(h.ctl.Status().KeikaTime(), QStringLiteral("10.0 "));
    QCOMPARE(h.ctl.Status().Label21(2), QStringLiteral("60 "));
}

// The clock's numbers are integers painted as text; every keys × milliseconds of a block gives
// the texts the "#0.0" and "#0" formats give for the same float seconds, ties and near ties
// (1 key at 1920 ms is 31.25 exactly; the float seconds make it 31.2500007) included.
void RunControllerTest::clockNumbersRoundAsTheirTexts_data() {
    QTest::addColumn<int>("firstKeys");
    QTest::addColumn<int>("lastKeys");
    QTest::addColumn<int>("firstMs");
    QTest::addColumn<int>("lastMs");
    QTest::newRow("the first seconds") << 0 << 60 << 1 << 2500;
    QTest::newRow("the first minute, every 20 ms tick") << 0 << 120 << 2500 << 60000;
    QTest::newRow("a whole chapter") << 2000 << 2040 << 60000 << 61000;
    QTest::newRow("a long run") << 6000 << 6010 << 3600000 << 3700000;
}

void RunControllerTest::clockNumbersRoundAsTheirTexts() {
    QFETCH(int, firstKeys);
    QFETCH(int, lastKeys);
    QFETCH(int, firstMs);
    QFETCH(int, lastMs);
    // Spans longer than 10 s are stepped every 20 ms, the clock's tick; shorter spans are checked
    // at every millisecond.
    const int msStep = lastMs - firstMs > 10000 ? 20 : 1;
    engine::StatusNumber number;
    for (int ms = firstMs; ms <= lastMs; ms += msStep) {
        // Seconds are built as a float, as the controller stores them, so float rounding near ties
        // is exercised.
        const auto seconds = static_cast<float>(ms / 1000.0);
        number.SetScaled(engine::ShownSeconds(seconds), 0);
        QCOMPARE(number.ToString(), platform::FormatFixed(seconds, 0) + u' ');
        for (int keys = firstKeys; keys <= lastKeys; ++keys) {
            // The integer tenths must print the same text as the one-decimal format of the
            // double-precision speed.
            number.SetScaled(engine::AverageSpeedTenths(keys, seconds), 1);
            const QString text = scoring::Fixed1(keys * 60.0 / seconds) + u' ';
            // QFAIL is used so that the message can name the keys and milliseconds that differ.
            if (number.ToString() != text) {
                QFAIL(qPrintable(QStringLiteral("%1 keys at %2 ms: %3 for %4")
                                     .arg(keys)
                                     .arg(ms)
                                     .arg(number.ToString(), text)));
            }
        }
    }
}

// Esc: in Ready and Countdown a reset without accounting; while running the seconds since
// "GO!" are accounted even when no key was typed.
void RunControllerTest::escInEachPhase_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<bool>("accounted");
    QTest::newRow("ready") << 0 << false;
    QTest::newRow("countdown") << 1 << false;
    QTest::newRow("running") << 2 << true;
}

void RunControllerTest::escInEachPhase() {
    QFETCH(int, phase);
    QFETCH(bool, accounted);
    Harness h;
    engine::RunSetup setup = MakeSetup(InputMode::Romaji, 1, 0);
    setup.CountdownSetting = 0;
    std::int64_t t = 1000;
    // Phase numbers follow RunPhase: 0 Ready, 1 Countdown, 2 Running. With setting 0 the loop
    // below reaches GO at t = 1000 + 3050.
    if (phase >= 1) h.ctl.StartRun(setup, t);
    if (phase >= 2) {
        while (h.ctl.Phase() == RunPhase::Countdown) h.ctl.CountdownTick(t += 50);
    }
    QCOMPARE(static_cast<int>(h.ctl.Phase()), phase);
    h.host.calls.clear();
    // Esc (27) is taken in every phase, so OnKeyDown returns true.
    QVERIFY(h.ctl.OnKeyDown(27, 0, t + 1234));
    QCOMPARE(h.ctl.Phase(), RunPhase::Ready);
    QVERIFY(h.host.calls.contains(QStringLiteral("ready")));
    QCOMPARE(h.host.interrupts.size(), accounted ? size_t{1} : size_t{0});
    // Esc 1234 ms after GO accounts 1.234 s.
    if (accounted) QCOMPARE(h.host.interrupts[0], 1.234f);
    for (RunTimer timer : {RunTimer::Timer1, RunTimer::Timer2, RunTimer::Timer3}) {
        QVERIFY(!h.host.TimerOn(timer));
    }
    QCOMPARE(h.ctl.Status().Label3(), QString());
    QCOMPARE(h.ctl.Display().lblKana(0).Text, QChar());
    // Nothing more to account: the run is gone.
    h.ctl.InterruptRun(t + 5000);
    QCOMPARE(h.host.interrupts.size(), accounted ? size_t{1} : size_t{0});
}

// While running: Alt is swallowed, 229 switches the input method off, Ctrl, 240, left Windows,
// non-convert, 242 and Apps are ignored; none of them is logged. Outside Running a kana key
// does nothing.
void RunControllerTest::keysTheRunTakesWhileRunning() {
    Harness ready;
    // In Ready a kana key is not taken and logs nothing.
    QVERIFY(!ready.ctl.OnKeyDown(84, 0, 100));
    QCOMPARE(ready.ctl.StrokeCount(), 0);

    Harness h;
    const std::int64_t go = h.Go(MakeSetup(InputMode::Kana, 1, 0));
    const int imeCalls = h.host.imeOffCalls;
    // Alt, Ctrl and the other listed codes are each taken but leave no record.
    for (int key : {18, 17, 240, 91, 29, 242, 93}) QVERIFY(h.ctl.OnKeyDown(key, 0, go + 10));
    QVERIFY(h.ctl.OnKeyDown(229, 0, go + 20));
    QCOMPARE(h.host.imeOffCalls, imeCalls + 1);
    QCOMPARE(h.ctl.StrokeCount(), 0);
    QCOMPARE(h.ctl.MissCount(), 0);
    // て is the section's first key, so it moves KeyPos to 1.
    QVERIFY(h.ctl.OnKeyDown(87, 0, go + 30));  // て
    QCOMPARE(h.ctl.KeyPos(), 1);
}

void RunControllerTest::startRunOnlyFromReady() {
    Harness h;
    const engine::RunSetup setup = MakeSetup(InputMode::Romaji, 1, 0);
    QVERIFY(h.ctl.StartRun(setup, 100));
    // A second StartRun during the countdown is refused and does not restart the countdown, so
    // CountdownStart stays 100.
    QVERIFY(!h.ctl.StartRun(setup, 120));
    // One tick 50 ms after the start reaches GO with this setup.
    h.ctl.CountdownTick(150);
    QCOMPARE(h.ctl.Phase(), RunPhase::Running);
    QVERIFY(!h.ctl.StartRun(setup, 200));
    QCOMPARE(h.ctl.CountdownStart(), std::int64_t{100});

    // A section the chapter does not have gives no text: the run does not begin.
    Harness none;
    // Chapter 2 has no section 2, so StartRun fails, and no tick or timer follows.
    QVERIFY(!none.ctl.StartRun(MakeSetup(InputMode::Romaji, 2, 2), 100));
    none.ctl.CountdownTick(150);
    QCOMPARE(none.ctl.Phase(), RunPhase::Ready);
    QVERIFY(!none.host.TimerOn(RunTimer::Timer2));
}

// Chapter 2 in romaji (two lines): per-line records, the display at the line change, the
// hand-over of the finished run, the reset, and the order of the window calls.
void RunControllerTest::lineEndsAndFinish() {
    Harness h;
    const std::int64_t go = h.Go(MakeSetup(InputMode::Romaji, 2, corpus::kWholeChapter));
    const corpus::RunText text = h.ctl.Text();
    QCOMPARE(text.LastLineIndex, 1);
    Typist typist(h.ctl, go, 100);
    // With a 100 ms step, the 900 ms wait puts the miss at go + 1000.
    typist.Wait(900);  // waiting after "GO!" counts
    typist.Char(u'q');
    const int line0Keys = text.LineKeyStart[1];
    while (h.ctl.LineIndex() == 0) typist.Expected();
    QCOMPARE(h.ctl.KeyPos(), line0Keys);
    QCOMPARE(h.ctl.LineEndTimes()[0], h.ctl.KeyTimes()[line0Keys]);
    QCOMPARE(h.ctl.LineEndMisses()[0], 1);
    QCOMPARE(h.ctl.LineEndStrokes()[0], line0Keys + 1);
    const engine::PracticeDisplay& d = h.ctl.Display();
    QCOMPARE(d.lblKana(0), (engine::DisplayCell{text.DisplayChars[text.LineDisplayStart[1]],
                                                CellColour::Normal}));
    QCOMPARE(d.lblKana(text.LineDisplayLength[1]).Text, QChar());
    for (int i = 0; i < engine::PracticeDisplay::kPreviewCells; ++i)
        QCOMPARE(d.lblNext(i), QChar());

    // The call list is cleared so that only the finish's calls are compared for order.
    h.host.calls.clear();
    typist.ExpectedToEnd();
    QVERIFY(h.host.finished.has_value());
    const engine::FinishedRun& run = *h.host.finished;
    const int keys = h.host.finished->Section.KeyCount;
    QCOMPARE(run.KeyPos, keys);
    // StrokeCount counts the one miss, KeyTimes has one extra slot for GO, and the log has GO,
    // every key and the miss.
    QCOMPARE(run.StrokeCount, keys + 1);
    QCOMPARE(run.MissCount, 1);
    QCOMPARE(run.LastLineIndex, 1);
    QCOMPARE(run.Range.ChapterIndex, 2);
    QCOMPARE(run.Range.SectionIndex, corpus::kWholeChapter);
    QVERIFY(!run.Range.SectionMode);
    QCOMPARE(run.KeyTimes.size(), size_t(keys + 1));
    QCOMPARE(run.KeyTimes[0], static_cast<std::int32_t>(go));
    QCOMPARE(run.KeyTimes[keys], static_cast<std::int32_t>(typist.Now()));
    QCOMPARE(run.RunSeconds, static_cast<float>((typist.Now() - go) / 1000.0));
    QCOMPARE(run.LineEndTimes[1], run.KeyTimes[keys]);
    QCOMPARE(run.LineEndStrokes[1], keys + 1);
    QCOMPARE(run.LineEndMisses[1], 1);
    QCOMPARE(run.KeystrokeLog.size(), size_t(keys + 2));
    QCOMPARE(run.KeystrokeLog[1].Kind, engine::StrokeKind::Missed);
    QCOMPARE(run.KeystrokeLog[1].Time, static_cast<std::int32_t>(go + 1000));
    QCOMPARE(h.host.calls, (QStringList{"finished", "phase0", "ready"}));
    QCOMPARE(h.ctl.Phase(), RunPhase::Ready);
    QVERIFY(!h.host.TimerOn(RunTimer::Timer1));
    // After the hand-over the window is reset: the clock shows " 0.0 ", the miss count is 0 and
    // the lower line is blank.
    QCOMPARE(h.ctl.Status().KeikaTime(), QStringLiteral(" 0.0 "));
    QCOMPARE(h.ctl.Status().lblMissNo(), QStringLiteral("0"));
    QCOMPARE(h.ctl.Display().lblBig(2).Text, QChar());
}

void RunControllerTest::finishWhenSavingIsBlocked() {
    Harness h;
    // With saving blocked no FinishedRun is handed over. The failure message is shown instead, and
    // the reset calls follow it.
    h.ctl.SetSaveBlocked(true);
    const std::int64_t go = h.Go(MakeSetup(InputMode::English, 1, 10));
    Typist typist(h.ctl, go);
    typist.ExpectedToEnd();
    QVERIFY(!h.host.finished.has_value());
    QCOMPARE(h.host.messages, QStringList{QStringLiteral("記録の保存に失敗しました。")});
    QCOMPARE(h.host.calls.mid(h.host.calls.indexOf(QStringLiteral("message"))),
             (QStringList{"message", "phase0", "ready"}));
}

// The lower line runs on across a line end and shows blanks after the run's last key.
void RunControllerTest::lowerLineRunsAcrossLinesAndPastTheEnd() {
    Harness h;
    const std::int64_t go = h.Go(MakeSetup(InputMode::Romaji, 9, corpus::kWholeChapter));
    const corpus::RunText& text = h.ctl.Text();
    Typist typist(h.ctl, go);
    const int lineEnd = text.LineKeyStart[1];
    while (h.ctl.KeyPos() < lineEnd - 3) typist.Expected();
    for (int j = 0; j < 15; ++j) {
        // Lower cell j shows KeyChars[KeyPos - 2 + j], across line boundaries.
        QCOMPARE(h.ctl.Display().lblBig(j).Text, text.KeyChars[h.ctl.KeyPos() - 2 + j]);
    }
    const int keys = h.ctl.KeyCount();
    while (h.ctl.KeyPos() < keys - 1) typist.Expected();
    QCOMPARE(h.ctl.Display().lblBig(2).Text, text.KeyChars[keys - 1]);
    // With one key left, every cell after the current one is blank.
    for (int j = 3; j < 15; ++j) QCOMPARE(h.ctl.Display().lblBig(j).Text, QChar());
    // Progress is KeyPos × 3290 / KeyCount in integer division. For 1000 keys and KeyPos 999 it is
    // 3286.
    QCOMPARE(h.ctl.Status().ProgressTwips(), (keys - 1) * 3290 / keys);
}

// The miss-rate limit: allowed = limit x KeyCount / 100 rounded down; the miss after that
// abandons the run, accounts its time, resets the window, then shows the warning.
void RunControllerTest::missLimit_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("limit");
    QTest::addColumn<int>("stoppingMiss");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("offset");
    QTest::newRow("romaji preamble 25%")
        << 0 << 25.0f << 370 << "ミス率の上限　25%（369回） を超えました。" << 1905;
    QTest::newRow("romaji preamble 0%")
        << 0 << 0.0f << 1 << "ミス率の上限　0%（0回） を超えました。" << 1905;
    QTest::newRow("kana preamble 2.5%")
        << 1 << 2.5f << 24 << "ミス率の上限　2.5%（23回） を超えました。" << 1830;
}

void RunControllerTest::missLimit() {
    QFETCH(int, mode);
    QFETCH(float, limit);
    QFETCH(int, stoppingMiss);
    QFETCH(QString, message);
    QFETCH(int, offset);
    Harness h;
    engine::RunSetup setup = MakeSetup(static_cast<InputMode>(mode), 0, corpus::kWholeChapter);
    setup.MissRateLimit = limit;
    const std::int64_t go = h.Go(setup);
    Typist typist(h.ctl, go, 10);
    auto miss = [&] {
        if (mode == 1) {
            // Code 112 is a miss in kana, and upper-case "Q" is a miss in the other modes.
            typist.Key(112);
        } else {
            typist.Char(u'Q');
        }
    };
    for (int i = 1; i < stoppingMiss; ++i) miss();
    QCOMPARE(h.ctl.MissCount(), stoppingMiss - 1);
    QCOMPARE(h.ctl.Phase(), RunPhase::Running);
    QCOMPARE(h.ctl.Status().lblMissNo(), QString::number(stoppingMiss - 1));
    h.host.calls.clear();
    miss();
    QCOMPARE(h.ctl.Phase(), RunPhase::Ready);
    QVERIFY(h.host.warning.has_value());
    QCOMPARE(h.host.warning->Message, message);
    QCOMPARE(h.host.warning->TopOffsetTwips, offset);
    QCOMPARE(h.host.warning->Allowed, stoppingMiss - 1);
    QCOMPARE(h.host.interrupts.size(), size_t{1});
    QCOMPARE(h.host.interrupts[0], static_cast<float>((typist.Now() - go) / 1000.0));
    // The order matters: the run is accounted and the window reset before the warning is shown.
    QCOMPARE(h.host.calls,
             (QStringList{"preview off", "interrupted", "phase0", "ready", "warning"}));
    // Every miss beeps, the stopping one included.
    QCOMPARE(h.host.beeps, stoppingMiss);
    QVERIFY(!h.host.finished.has_value());
    // The next countdown turns the keyboard preview on again.
    h.ctl.StartRun(setup, typist.Now() + 100);
    h.ctl.CountdownTick(typist.Now() + 150);
    QVERIFY(h.host.keyPreview);
}

void RunControllerTest::missSoundOff() {
    Harness h;
    engine::RunSetup setup = MakeSetup(InputMode::Romaji, 1, 0);
    setup.MissSoundOff = true;
    const std::int64_t go = h.Go(setup);
    Typist typist(h.ctl, go);
    typist.Chars(QStringLiteral("QQ"));
    QCOMPARE(h.ctl.MissCount(), 2);
    QCOMPARE(h.host.beeps, 0);
}

// The limit is a decimal with one place: 0.7 % of 1000 keys allows 7 misses.
void RunControllerTest::allowedMissesIsExactOnTenths() {
    // 0.7f is slightly below 0.7 in binary, so a plain float product would floor 6.9999… to 6. The
    // expected 7 means the limit is taken as whole tenths.
    QCOMPARE(engine::AllowedMisses(0.7f, 1000), 7);
    QCOMPARE(engine::AllowedMisses(25.0f, 1479), 369);
    // 0.1% of 9 keys is 0.009, which floors to 0.
    QCOMPARE(engine::AllowedMisses(0.1f, 9), 0);
    QCOMPARE(engine::AllowedMisses(2.5f, 926), 23);
    QCOMPARE(engine::MissLimitMessage(12.5f, 7),
             QStringLiteral("ミス率の上限　12.5%（7回） を超えました。"));
}

// Moving speed over the last 20 keys (14 in kana): nothing before, then shown with one decimal,
// TopSpeed and WorstSpeed following the shown value.
void RunControllerTest::movingSpeed_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("window");
    QTest::newRow("romaji") << 0 << 20;
    QTest::newRow("kana") << 1 << 14;
    QTest::newRow("english") << 2 << 20;
}

void RunControllerTest::movingSpeed() {
    QFETCH(int, mode);
    QFETCH(int, window);
    Harness h;
    const std::int64_t go = h.Go(MakeSetup(static_cast<InputMode>(mode), 3, corpus::kWholeChapter));
    Typist typist(h.ctl, go, 150);
    // Before the window fills, all three speeds read "0.0".
    for (int i = 1; i < window; ++i) typist.Expected();
    for (int i = 0; i < 3; ++i) QCOMPARE(h.ctl.Status().lblSpeed(i), QStringLiteral("0.0"));
    // The speed lines are current (1), top (0) and worst (2).
    typist.Expected();  // key `window`, 150 ms apart from "GO!" on: 400.0 keys per minute
    QCOMPARE(h.ctl.Status().lblSpeed(1), QStringLiteral("400.0"));
    QCOMPARE(h.ctl.Status().lblSpeed(0), QStringLiteral("400.0"));
    QCOMPARE(h.ctl.Status().lblSpeed(2), QStringLiteral("400.0"));
    typist.Wait(850);  // one key 1000 ms after the previous one
    typist.Expected();
    // After the 1000 ms gap the window spans 150 × (window - 1) + 1000 ms. With 20 keys that is
    // 1200000 / 3850 = 311.7; with 14 it is 840000 / 2950 = 284.7.
    const double slow = window * 60000.0 / (150.0 * (window - 1) + 1000.0);
    QCOMPARE(h.ctl.Status().lblSpeed(1), scoring::TenthsText(std::llround(slow * 10)));
    QCOMPARE(h.ctl.Status().lblSpeed(0), QStringLiteral("400.0"));
    QCOMPARE(h.ctl.Status().lblSpeed(2), h.ctl.Status().lblSpeed(1));
    QCOMPARE(h.ctl.TopSpeed(), 400.0f);
    QCOMPARE(h.ctl.WorstSpeed(), h.ctl.Status().lblSpeed(2).toFloat());
    // A miss does not move the window.
    typist.Char(u'Q');
    typist.Key(112);
    QCOMPARE(h.ctl.Status().lblSpeed(2), h.ctl.Status().lblSpeed(1));
}

// A run shorter than the speed window stores 0.0 for both speeds.
void RunControllerTest::shortRunStoresZeroSpeeds() {
    int chapter = -1;
    int section = -1;
    // Takes the first English section with fewer than 20 keys. The outer condition ends the search
    // once the inner break has found one.
    for (int c = 0; c < corpus::kChapterCount && chapter < 0; ++c) {
        for (int s = 0; s < corpus::SectionCount(c); ++s) {
            if (corpus::LookupSection(InputMode::English, c, s).KeyCount < 20) {
                chapter = c;
                section = s;
                break;
            }
        }
    }
    if (chapter < 0) QSKIP("no English section shorter than 20 keys");
    Harness h;
    const std::int64_t go = h.Go(MakeSetup(InputMode::English, chapter, section));
    Typist typist(h.ctl, go);
    typist.ExpectedToEnd();
    QVERIFY(h.host.finished.has_value());
    QCOMPARE(h.host.finished->TopSpeedText, QStringLiteral("0.0"));
    QCOMPARE(h.host.finished->WorstSpeedText, QStringLiteral("0.0"));
    QCOMPARE(h.host.finished->TopSpeed, 0.0f);
    QCOMPARE(h.host.finished->WorstSpeed, 0.0f);
}

// Lamps ('o' off, 'B' blue, 'Y' yellow, 'R' red) for a goal pace of 0.5 s per key.
void RunControllerTest::goalLamps_data() {
    QTest::addColumn<int>("keyPos");
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("expected");
    const QString off(20, u'o');
    // At 0.5 s per key, keyPos 10 allows 5 s. With blocks of 1 s ahead, 2.5 s ahead lights 3 blue
    // lamps. With blocks of 2 s behind, 21 s behind lights 11 lamps: 10 yellow, then red.
    QTest::newRow("on the pace") << 10 << 5.0 << off << "Booooooooooooooooooo";
    QTest::newRow("2.5 s ahead") << 10 << 2.5 << off << "BBBooooooooooooooooo";
    QTest::newRow("just behind") << 10 << 5.5 << off << "Yooooooooooooooooooo";
    QTest::newRow("21 s behind") << 10 << 26.0 << off << "YYYYYYYYYYRooooooooo";
    QTest::newRow("39.9 s behind") << 10 << 44.9 << off << "YYYYYYYYYYRRRRRRRRRR";
    // 40 s behind needs more than 20 lamps. All of them are lit if lamp 19 was off, and the
    // current lamps are kept if it was already lit.
    QTest::newRow("40 s behind, lamp 19 off") << 10 << 45.0 << "YYYooooooooooooooooo"
                                              << "YYYYYYYYYYRRRRRRRRRR";
    QTest::newRow("40 s behind, lamp 19 lit") << 10 << 45.0 << "BBBBBBBBBBBBBBBBBBBB"
                                              << "BBBBBBBBBBBBBBBBBBBB";
    // keyPos 50 allows 25 s, so 5 s elapsed is 20 s ahead: again more than 20 lamps, handled the
    // same way.
    QTest::newRow("20 s ahead, lamp 19 off") << 50 << 5.0 << off << "BBBBBBBBBBBBBBBBBBBB";
    QTest::newRow("20 s ahead, lamp 19 lit") << 50 << 5.0 << "YYYYYYYYYYRRRRRRRRRR"
                                             << "YYYYYYYYYYRRRRRRRRRR";
}

void RunControllerTest::goalLamps() {
    QFETCH(int, keyPos);
    QFETCH(double, elapsed);
    QFETCH(QString, current);
    QFETCH(QString, expected);
    // Blocks of 1 s ahead and 2 s behind.
    const auto lamps = engine::GoalLamps(0.5, keyPos, elapsed, 1.0, 2.0, LampsOf(current));
    QCOMPARE(LampText(lamps), expected);
}

void RunControllerTest::goalTickDrivesLamps() {
    for (int lowerMode : {0, 2}) {
        Harness h;
        engine::RunSetup setup = MakeSetup(InputMode::Romaji, 1, 0);
        setup.GoalLampsDriven = true;
        setup.TargetPace = 0.5f;
        setup.StepAhead = 0.5f;
        setup.StepBehind = 1.0f;
        setup.LowerDisplayMode = lowerMode;
        const std::int64_t go = h.Go(setup);
        QVERIFY(h.host.TimerOn(RunTimer::Timer3));
        Typist typist(h.ctl, go, 100);
        // Ten keys 100 ms apart allow 5 s, and the clock says 1 s. Being 4 s ahead in 0.5 s blocks
        // gives 1 + 8 = 9 blue lamps.
        for (int i = 0; i < 10; ++i) typist.Expected();  // 5 s allowed, 1 s used
        h.ctl.ClockTick(go + 1000);
        h.ctl.GoalTick();
        // In lower display mode 2, GoalTick leaves the lamps off.
        QCOMPARE(StatusLamps(h.ctl),
                 lowerMode == 0 ? QStringLiteral("BBBBBBBBBooooooooooo") : QString(20, u'o'));
    }
    Harness noGoal;
    noGoal.Go(MakeSetup(InputMode::Romaji, 1, 0));
    // Timer3 runs only when the goal lamps are driven.
    QVERIFY(!noGoal.host.TimerOn(RunTimer::Timer3));
}

void RunControllerTest::lowerDisplayModeArrangement() {
    Harness h;
    engine::RunSetup setup = MakeSetup(InputMode::Romaji, 1, 0);
    setup.LowerDisplayMode = 1;
    h.ctl.StartRun(setup, 100);
    engine::LowerArrangement a = h.ctl.Display().Arrangement();
    QCOMPARE(a.LowerDisplayMode, 1);
    QVERIFY(a.LowerLineVisible);
    QCOMPARE(a.LowerLineLeft, 6000);
    QCOMPARE(a.LowerLineTop, 4200);
    QVERIFY(a.Shape4Visible);
    QVERIFY(!a.StatusVisible);
    // The arrangement is marked dirty after StartRun changes it.
    QVERIFY(h.ctl.Display().ArrangementDirty());
    h.ctl.OnKeyDown(27, 0, 120);
    // Esc returns the arrangement to its default value.
    QCOMPARE(h.ctl.Display().Arrangement(), engine::LowerArrangement{});

    setup.LowerDisplayMode = 2;
    h.ctl.StartRun(setup, 200);
    a = h.ctl.Display().Arrangement();
    QVERIFY(!a.LowerLineVisible);
    QVERIFY(a.Shape4Visible);
    QVERIFY(!a.StatusVisible);
}

QTEST_GUILESS_MAIN(RunControllerTest)
#include "run_controller_test.moc"
