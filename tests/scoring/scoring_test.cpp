// Speeds, grade scales, bands, miss figures and the number forms of the result displays.
#include "scoring/scoring.h"

#include <QtTest>
#include <cmath>

#include "platform/font_names.h"
#include "scoring/moving_speed.h"

using namespace scoring;
using corpus::InputMode;

// Registers the enum with the meta-type system so the data tables below can hold an InputMode
// column.
Q_DECLARE_METATYPE(corpus::InputMode)

namespace {
// One keystroke log entry as MissSeconds reads it: a tick time in milliseconds and a kind code
// from the constants below.
struct LogRecord {
    std::int32_t Time;
    int Kind;
};
// Kind codes as MissSeconds expects them in LogRecord::Kind; these four are the only kinds the
// test uses.
constexpr int kAccepted = 0, kMissed = 2, kExtra = 3, kIgnored = 4;
}  // namespace

class ScoringTest : public QObject {
    Q_OBJECT

 private slots:
    // Rows sit on both sides of a bound, and a value on a bound gets the next worse code, so 5.999
    // is ZZ and 6.0 is ZX. English bounds lie 4 above the Romaji ones (ZZ ends at 10, J at 210),
    // and Kana shares the Romaji scale. Codes up to SJ use the fixed font, while A onward and "-"
    // use the proportional one.
    void gradeOf_data() {
        QTest::addColumn<InputMode>("mode");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("font");
        const QString fixed = platform::kGothicFont, prop = platform::kPGothicFont;
        const auto J = InputMode::Romaji, K = InputMode::Kana, E = InputMode::English;
        QTest::newRow("J 0") << J << 0.0 << "ZZ" << fixed;
        QTest::newRow("J 5.999") << J << 5.999 << "ZZ" << fixed;
        QTest::newRow("J 6.0") << J << 6.0 << "ZX" << fixed;
        QTest::newRow("J 35.99") << J << 35.99 << "XA" << fixed;
        QTest::newRow("J 36") << J << 36.0 << "XB" << fixed;
        QTest::newRow("J 57") << J << 57.0 << "SA" << fixed;
        QTest::newRow("J 75.999") << J << 75.999 << "SJ" << fixed;
        QTest::newRow("J 76.0") << J << 76.0 << "A" << prop;
        QTest::newRow("K 81.14") << K << 81.14 << "B" << prop;
        QTest::newRow("J 205.9") << J << 205.9 << "J" << prop;
        QTest::newRow("J 206.0") << J << 206.0 << "-" << prop;
        QTest::newRow("J infinity") << J << double(INFINITY) << "-" << prop;
        QTest::newRow("E 9.99") << E << 9.99 << "ZZ" << fixed;
        QTest::newRow("E 10") << E << 10.0 << "ZX" << fixed;
        QTest::newRow("E 79.99") << E << 79.99 << "SJ" << fixed;
        QTest::newRow("E 80.0") << E << 80.0 << "A" << prop;
        QTest::newRow("E 81") << E << 81.0 << "A" << prop;
        QTest::newRow("E 209.99") << E << 209.99 << "J" << prop;
        QTest::newRow("E 210") << E << 210.0 << "-" << prop;
    }
    // GradeFont must pick the same font as GradeOf, so a caller may ask for the font without the
    // code.
    void gradeOf() {
        QFETCH(InputMode, mode);
        QFETCH(double, value);
        QFETCH(QString, code);
        QFETCH(QString, font);
        const Grade g = GradeOf(mode, value);
        QCOMPARE(g.Code, code);
        QCOMPARE(g.Font, font);
        QCOMPARE(GradeFont(mode, value), font);
    }

    // Every bound of both scales: just below it the level, on it the next worse level.
    void everyBoundTakesTheWorseCode() {
        // Upper bounds of levels 0 through kLevelJ on the Romaji scale. They rise in steps of 2 up
        // to 76 and then in widening gaps of 4, 6, 8 and so on up to 22. The code list holds one
        // more entry, "-", for values at or past 206.
        const int japanese[46] = {6,  8,  10, 12,  14,  16,  18,  20,  22,  24, 26, 28,
                                  30, 32, 34, 36,  38,  40,  42,  44,  46,  48, 50, 52,
                                  54, 56, 58, 60,  62,  64,  66,  68,  70,  72, 74, 76,
                                  80, 86, 94, 104, 116, 130, 146, 164, 184, 206};
        const QStringList codes = QStringLiteral(
                                      "ZZ ZX ZS ZA ZB ZC ZD ZE ZF ZG ZH ZI ZJ XX XS XA XB XC XD XE "
                                      "XF XG XH XI XJ SS SA SB "
                                      "SC SD SE SF SG SH SI SJ A B C D E F G H I J -")
                                      .split(QLatin1Char(' '));
        // With 46 bounds and 47 codes, kGradeLevelCount must count the "-" level as well.
        QCOMPARE(codes.size(), kGradeLevelCount);
        // Casting 0, 1 and 2 covers the three modes. Only English shifts every bound up by 4, so
        // ZZ's 6 becomes 10 and J's 206 becomes 210.
        for (int mode = 0; mode < 3; ++mode) {
            const auto m = static_cast<InputMode>(mode);
            const int offset = m == InputMode::English ? 4 : 0;
            for (int level = 0; level <= kLevelJ; ++level) {
                const double bound = japanese[level] + offset;
                QCOMPARE(GradeUpperBound(m, level), std::optional<int>(int(bound)));
                // nextafter on a float gives the largest float below the bound, the closest a
                // float grade value can come without reaching it, and that value must still earn
                // the level's own code.
                QCOMPARE(GradeOf(m, std::nextafter(float(bound), 0.0f)).Code, codes[level]);
                QCOMPARE(GradeOf(m, bound).Code, codes[level + 1]);
                QCOMPARE(GradeCodeAt(level), codes[level]);
            }
            // The "-" level is open-ended, so it has no upper bound.
            QCOMPARE(GradeUpperBound(m, kLevelNone), std::nullopt);
        }
    }

    // Bands split at 36, 56 and 76 on the Romaji and Kana scale and 4 higher in English; band 3
    // has no end, so 500 still falls in it.
    void gradeBand_data() {
        QTest::addColumn<InputMode>("mode");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("band");
        const auto J = InputMode::Romaji, E = InputMode::English;
        QTest::newRow("J 0") << J << 0.0 << 0;
        QTest::newRow("J 35.99") << J << 35.99 << 0;
        QTest::newRow("J 36") << J << 36.0 << 1;
        QTest::newRow("J 55.99") << J << 55.99 << 1;
        QTest::newRow("J 56") << J << 56.0 << 2;
        QTest::newRow("J 75.99") << J << 75.99 << 2;
        QTest::newRow("J 76") << J << 76.0 << 3;
        QTest::newRow("J 500") << J << 500.0 << 3;
        QTest::newRow("kana 36") << InputMode::Kana << 36.0 << 1;
        QTest::newRow("E 39.99") << E << 39.99 << 0;
        QTest::newRow("E 40") << E << 40.0 << 1;
        QTest::newRow("E 60") << E << 60.0 << 2;
        QTest::newRow("E 79.99") << E << 79.99 << 2;
        QTest::newRow("E 80") << E << 80.0 << 3;
    }
    void gradeBand() {
        QFETCH(InputMode, mode);
        QFETCH(double, value);
        QFETCH(int, band);
        QCOMPARE(GradeBandOf(mode, value), band);
    }

    // Each band edge is a grade bound: Romaji 35.99 is XA and band 0, English 59.99 is SS and band
    // 1, so a band's last code is the one just below its edge.
    void bandsFollowTheCodes() {
        // Machine ends at XA, Genius at SS, Professional at SJ.
        QCOMPARE(GradeBandOf(InputMode::Romaji, 35.99), 0);
        QCOMPARE(GradeOf(InputMode::Romaji, 35.99).Code, QStringLiteral("XA"));
        QCOMPARE(GradeOf(InputMode::English, 59.99).Code, QStringLiteral("SS"));
        QCOMPARE(GradeBandOf(InputMode::English, 59.99), 1);
        QStringList names;
        for (int b = 0; b < 4; ++b) names << GradeBandName(b);
        QCOMPARE(names, QStringList({"Machine", "Genius", "Professional", "Amateur"}));
    }

    // Speed is keys per minute: 926 * 60 / 300 = 185.2. The grade value is seconds * 400 over the
    // romaji count, 300 * 400 / 1479 = 81.14, which lies in [80, 86) and so grades B.
    void kanaPreambleExample() {
        // Kana preamble: 926 kana keys, 1479 romaji keys, 300 s.
        const double speed = Speed(926, 300.0);
        QCOMPARE(Fixed1(speed), QStringLiteral("185.2"));
        const float g = GradeValue(InputMode::Kana, 300.0, 926, 1479);
        QCOMPARE(Fixed2(g), QStringLiteral("81.14"));
        QCOMPARE(GradeOf(InputMode::Kana, g).Code, QStringLiteral("B"));
        // The same time graded in English mode uses the key count itself.
        QCOMPARE(GradeValue(InputMode::English, 300.0, 1200, 0), 100.0f);
        // Kana grades on the romaji count, so a Romaji run of the same 1479 keys in the same time
        // yields the identical value.
        QCOMPARE(GradeValue(InputMode::Romaji, 300.0, 1479, 1479), g);
    }

    // A zero or negative time gives speed 0, and zero keys give a miss rate of 0. A zero romaji
    // count instead makes the grade value infinite (10 * 400 / 0), and infinity and NaN both grade
    // "-".
    void degenerateInputsNeverDivideByZero() {
        QCOMPARE(Speed(100, 0.0), 0.0);
        QCOMPARE(Speed(100, -1.0), 0.0);
        QCOMPARE(MissRate(3, 0), 0.0);
        QVERIFY(std::isinf(GradeValue(InputMode::Romaji, 10.0, 100, 0)));
        QCOMPARE(GradeOf(InputMode::Romaji, GradeValue(InputMode::Kana, 10, 5, 0)).Code,
                 QStringLiteral("-"));
        QCOMPARE(GradeOf(InputMode::Romaji, double(NAN)).Code, QStringLiteral("-"));
    }

    // MissRate is a percentage: 37 * 100 / 1479 = 2.50. MissRateText right-aligns the one-decimal
    // form to four characters and leaves the five-character 100.0 whole.
    void missRate() {
        QCOMPARE(MissRate(37, 1479), 37 * 100.0 / 1479);
        QCOMPARE(MissRateText(MissRate(37, 1479)), QStringLiteral(" 2.5"));
        QCOMPARE(MissRateText(MissRate(1479, 1479)), QStringLiteral("100.0"));
    }

    // Tick 0 is GO! at 5000, and keystroke k from 1 on comes at 5500 + 100k. After(ticks, n)
    // measures from ticks[n - window] to ticks[n]. For n = 20 that is 7500 - 5000 = 2500 ms, so 20
    // * 60000 / 2500 = 480.0. For n = 21 it is 7600 - 5600 = 2000 ms, giving 600.0.
    void movingSpeed() {
        std::vector<std::int32_t> ticks(30);
        for (int k = 0; k < 30; ++k) ticks[k] = 5000 + 500 + k * 100;  // GO! at index 0
        ticks[0] = 5000;                                               // 600 ms reaction
        MovingSpeed romaji(20, 10000);
        // Fewer than 20 accepted keys: nothing.
        QCOMPARE(romaji.After(ticks, 19).Text, QString());
        // Exactly 20: KeyTimes[20] - KeyTimes[0], including the reaction time; the first value
        // is both the highest and the lowest.
        const MovingSpeed::Step first = romaji.After(ticks, 20);
        QCOMPARE(first.Text, QStringLiteral("480.0"));
        QVERIFY(first.NewTop && first.NewWorst);
        const MovingSpeed::Step second = romaji.After(ticks, 21);
        QCOMPARE(second.Text, QStringLiteral("600.0"));
        QVERIFY(second.NewTop && !second.NewWorst);
        QCOMPARE(romaji.TopText(), QStringLiteral("600.0"));
        QCOMPARE(romaji.WorstText(), QStringLiteral("480.0"));
        // TopTenths holds the top speed in tenths: 600.0 becomes 6000.
        QCOMPARE(romaji.TopTenths(), 6000);
        // Kana: a 14-key window, first value after 14 keys; halves round up (442.1052...).
        QCOMPARE(SpeedWindowOf(InputMode::Kana), 14);
        QCOMPARE(SpeedWindowOf(InputMode::English), 20);
        MovingSpeed kana(14, 10000);
        QCOMPARE(kana.After(ticks, 13).Text, QString());
        // 14 keys over 6900 - 5000 = 1900 ms give 14 * 60000 / 1900 = 442.105..., shown 442.1.
        QCOMPARE(kana.After(ticks, 14).Text, QStringLiteral("442.1"));
        std::vector<std::int32_t> half = {0, 1600};  // 1 key in 1.6 s: 37.5
        QCOMPARE(MovingSpeed(1, 10000).After(half, 1).Text, QStringLiteral("37.5"));
        half[1] = 3200;  // 18.75 shows 18.8
        QCOMPARE(MovingSpeed(1, 10000).After(half, 1).Text, QStringLiteral("18.8"));
        // Beyond the recorded keys, or a window of no time: nothing.
        QCOMPARE(romaji.After(ticks, 30).Text, QString());
        std::vector<std::int32_t> same(21, 7);
        // Equal ticks make a window of 0 ms, which yields no value instead of a division by zero.
        QCOMPARE(romaji.After(same, 20).Text, QString());
        // Across the wrap of the 32-bit tick counter.
        std::vector<std::int32_t> wrap = {INT32_MAX - 499, INT32_MIN + 500};
        // The difference is taken with 32-bit wrap-around: from INT32_MAX - 499 to INT32_MIN + 500
        // is 499 + 1 + 500 = 1000 ms, so one key gives 60.0.
        QCOMPARE(MovingSpeed(1, 10000).After(wrap, 1).Text, QStringLiteral("60.0"));
        // A value above the lowest start is no lowest value.
        std::vector<std::int32_t> fast = {0, 1};
        const MovingSpeed::Step beyond = MovingSpeed(1, 10000).After(fast, 1);
        // One key in 1 ms: 60000 / 1 = 60000.0.
        QCOMPARE(beyond.Text, QStringLiteral("60000.0"));
        QVERIFY(!beyond.NewWorst);
        // The shown text decides TopSpeed / WorstSpeed.
        QCOMPARE(ShownValue1(1200000.0 / 2500 + 0.04), 480.0);
        QCOMPARE(ShownValue1(461.55), 461.6);
    }

    // Each miss is charged the time since the previous record of any kind: 1800 - 1000, 2000 -
    // 1800, and 2900 - 2500 after the ignored key, 1.4 s in all.
    void missSeconds() {
        // GO! at 1000; the first two keystrokes are misses, then extras and ignored keys.
        const std::vector<LogRecord> log = {{1000, kAccepted}, {1800, kMissed},  {2000, kMissed},
                                            {2300, kAccepted}, {2400, kExtra},   {2500, kIgnored},
                                            {2900, kMissed},   {3000, kAccepted}};
        // Includes the interval from GO! to the first missed keystroke.
        QCOMPARE(MissSeconds(log, 0, 7), 0.8 + 0.2 + 0.4);
        // A section range charges its first miss against the record before the range.
        QCOMPARE(MissSeconds(log, 6, 7), 0.4);
        // Records 3 to 5 are accepted, extra and ignored, so no miss time is charged.
        QCOMPARE(MissSeconds(log, 3, 5), 0.0);
        // A range past the end of the log stops at its last record.
        QCOMPARE(MissSeconds(log, 2, 100), 0.2 + 0.4);
    }

    // NoMissSpeed removes the miss time: 500 * 60 / (120 - 20) = 300 keys per minute. The run's
    // own speed is 500 * 60 / 120 = 250, so MissLoss is 50.
    void noMissFigures() {
        const double seconds = 120.0, missSeconds = 20.0;
        QCOMPARE(NoMissSpeed(500, seconds, missSeconds), 300.0);
        QCOMPARE(MissLoss(500, seconds, missSeconds), 300.0 - 250.0);
        // 100 s on 500 romaji keys: 80 -> B; the run itself graded 96 -> D.
        QCOMPARE(NoMissGrade(InputMode::Romaji, seconds, missSeconds, 500, 500).Code,
                 QStringLiteral("B"));
        QCOMPARE(GradeOf(InputMode::Romaji, GradeValue(InputMode::Romaji, seconds, 500, 500)).Code,
                 QStringLiteral("D"));
        // Kana grades on the romaji count, English on the key count.
        QCOMPARE(NoMissGrade(InputMode::Kana, seconds, missSeconds, 300, 500).Code,
                 QStringLiteral("B"));
        // English grades on its own count with bounds 4 higher, so 80 falls below A's bound of 84
        // and stays A.
        QCOMPARE(NoMissGrade(InputMode::English, seconds, missSeconds, 500, 0).Code,
                 QStringLiteral("A"));
    }

    // Each form rounds half up on the written decimal, also for values a double holds slightly
    // below it such as 2.675. 444.4454 shows that digits under half round down, and 99.96 that a
    // carry adds an integer digit.
    void displayForms_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("half up 1") << 0.25 << 1 << "0.3";
        QTest::newRow("half up 2") << 2.675 << 2 << "2.68";
        QTest::newRow("half up 3") << 1.0005 << 3 << "1.001";
        QTest::newRow("below half") << 444.4454 << 3 << "444.445";
        QTest::newRow("integer digit") << 0.04 << 1 << "0.0";
        QTest::newRow("carry") << 99.96 << 1 << "100.0";
        QTest::newRow("whole") << 25.0 << 1 << "25.0";
        QTest::newRow("two decimals") << 199.665 << 2 << "199.67";
    }
    // Picks Fixed1, Fixed2 or Fixed3 by the row's decimal count.
    void displayForms() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        const QString shown = decimals == 1   ? Fixed1(value)
                              : decimals == 2 ? Fixed2(value)
                                              : Fixed3(value);
        QCOMPARE(shown, text);
    }

    // RightAlign pads on the left up to the width and never cuts a longer text; RunSpeedText puts
    // one blank after the one-decimal speed.
    void padding() {
        QCOMPARE(RightAlign(QStringLiteral("5.0"), 5), QStringLiteral("  5.0"));
        QCOMPARE(RightAlign(QStringLiteral("1234.567"), 5), QStringLiteral("1234.567"));
        QCOMPARE(RunSpeedText(185.16), QStringLiteral("185.2 "));
    }

    // 0 and 9999 mark no recorded time, while a real time such as 57.25 counts.
    void recordedTimes() {
        QVERIFY(!IsRecordedTime(0.0f));
        QVERIFY(!IsRecordedTime(9999.0f));
        QVERIFY(IsRecordedTime(57.25f));
    }
};

// These tests need no application object, so no QApplication is created.
QTEST_APPLESS_MAIN(ScoringTest)
#include "scoring_test.moc"
