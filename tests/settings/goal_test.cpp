// ComputeGoal, the goal dialog's value cells and step fields, and the miss-rate field rule.
#include "settings/goal.h"

#include <QtTest>

#include "settings/run_setup.h"
#include "views/goal_dialog/goal_dialog_rows.h"

using namespace settings;
using corpus::InputMode;

// Registers the enum for the InputMode data columns.
Q_DECLARE_METATYPE(corpus::InputMode)

namespace {
// The best time whose grade value on `count` keys is `gradeValue`.
float TimeFor(double gradeValue, int count) { return float(gradeValue * count / 400.0); }
}  // namespace

class GoalTest : public QObject {
    Q_OBJECT

 private slots:
    // Level 0 beats the best, levels 1 and 2 aim two and one levels above it, 3 the same level,
    // and 4 and 5 one and two below. The pace is the target level's upper bound over 400, in
    // seconds per key, and Label8 is pace times key count. Best 57 is SA, and two up is XJ with
    // bound 54. So 54 / 400 = 0.135, and 0.135 * 1479 = 199.665, shown 199.67.
    void computeGoal_data() {
        QTest::addColumn<InputMode>("mode");
        QTest::addColumn<int>("level");
        QTest::addColumn<float>("best");
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("romajiKeys");
        QTest::addColumn<float>("pace");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("label9");
        QTest::addColumn<QString>("label8");
        const auto R = InputMode::Romaji, K = InputMode::Kana, E = InputMode::English;
        // Romaji preamble, best 57.0 (SA); two levels up is XJ, bound 54.
        QTest::newRow("worked example")
            << R << 1 << TimeFor(57.0, 1479) << 1479 << 1479 << 0.135f << "XJ"
            << "目標：444.445spm XJ"
            << "所要時間：199.67秒";
        // A best better than ZA is raised to ZA first: 5 is ZZ, counted as ZA, and two up is ZX
        // with bound 8. That gives 8 / 400 = 0.02, and 0.02 * 1000 = 20 s.
        QTest::newRow("best ZZ counts as ZA")
            << R << 1 << TimeFor(5.0, 1000) << 1000 << 1000 << 0.02f << "ZX"
            << "目標：3000.001spm ZX"
            << "所要時間：20.00秒";
        // 9 is ZS, also counted as ZA, so one up is ZS itself with bound 10 and pace 0.025.
        QTest::newRow("ZS one up") << R << 2 << TimeFor(9.0, 1000) << 1000 << 1000 << 0.025f << "ZS"
                                   << "目標：2400.001spm ZS"
                                   << "所要時間：25.00秒";
        // 200 is J, and one below J would be "-", so the target stays J with bound 206: 206 / 400
        // = 0.515, times 500 keys is 257.5 s.
        QTest::newRow("one below J") << R << 4 << TimeFor(200.0, 500) << 500 << 500 << 0.515f << "J"
                                     << "目標：116.506spm J"
                                     << "所要時間：257.50秒";
        // 210 is "-", which counts as J, so the same level is J.
        QTest::newRow("same level of -")
            << R << 3 << TimeFor(210.0, 500) << 500 << 500 << 0.515f << "J"
            << "目標：116.506spm J"
            << "所要時間：257.50秒";
        // 57 is SA; two below is SC with bound 62, and 62 / 400 * 400 keys is 62 s.
        QTest::newRow("two below") << R << 5 << TimeFor(57.0, 400) << 400 << 400 << 0.155f << "SC"
                                   << "目標：387.098spm SC"
                                   << "所要時間：62.00秒";
        // On the English scale 81 lies in [80, 84), grade A, whose bound 84 gives 84 / 400 = 0.21
        // and 168 s on 800 keys.
        QTest::newRow("English A") << E << 3 << TimeFor(81.0, 800) << 800 << 0 << 0.21f << "A"
                                   << "目標：285.715spm A"
                                   << "所要時間：168.00秒";
        // Kana grades 57 on the 1479 romaji keys, SA with bound 58, but the pace is per kana key:
        // 58 * 1479 / 400 seconds spread over 926 keys. The time label is 214.455, shown 214.46.
        QTest::newRow("kana preamble") << K << 3 << TimeFor(57.0, 1479) << 926 << 1479
                                       << float(58.0 * 1479 / (400.0 * 926)) << "SA"
                                       << "目標：259.076spm SA"
                                       << "所要時間：214.46秒";
        // Level 0 keeps the best time itself, so the pace is 250.3 / 1479, and that time earns
        // 250.3 * 400 / 1479 = 67.7, grade SF.
        QTest::newRow("beat the best")
            << R << 0 << 250.3f << 1479 << 1479 << float(250.3f / 1479) << "SF"
            << "目標：自己記録更新"
            << "所要時間：250.30秒";
        // The pace is 100 / 500 per kana key, while the grade uses the romaji count: 100 * 400 /
        // 800 = 50 sits on XH's bound and so grades XI.
        QTest::newRow("kana beat the best") << K << 0 << 100.0f << 500 << 800 << 0.2f << "XI"
                                            << "目標：自己記録更新"
                                            << "所要時間：100.00秒";
    }
    // ComputeGoal returns true when it has computed a goal and fills the four fields checked here.
    void computeGoal() {
        QFETCH(InputMode, mode);
        QFETCH(int, level);
        QFETCH(float, best);
        QFETCH(int, keys);
        QFETCH(int, romajiKeys);
        QFETCH(float, pace);
        QFETCH(QString, grade);
        QFETCH(QString, label9);
        QFETCH(QString, label8);
        Goal goal;
        QVERIFY(ComputeGoal(goal, mode, level, best, keys, romajiKeys));
        QCOMPARE(goal.TargetPace, pace);
        QCOMPARE(goal.TargetGrade, grade);
        QCOMPARE(goal.Label9, label9);
        QCOMPARE(goal.Label8, label8);
    }

    // A first goal is set so a refused call can be seen to leave it alone. Best 0 or 9999 is no
    // record, and in Kana a zero count of either kind is refused too.
    void noRecordLeavesTheGoal() {
        Goal goal;
        QVERIFY(ComputeGoal(goal, InputMode::Romaji, 3, 100.0f, 1000, 1000));
        const Goal before = goal;
        QVERIFY(!ComputeGoal(goal, InputMode::Romaji, 1, 0.0f, 1000, 1000));
        QVERIFY(!ComputeGoal(goal, InputMode::Romaji, 1, 9999.0f, 1000, 1000));
        QVERIFY(!ComputeGoal(goal, InputMode::Kana, 1, 50.0f, 0, 1000));
        QVERIFY(!ComputeGoal(goal, InputMode::Kana, 1, 50.0f, 500, 0));
        QCOMPARE(goal.TargetPace, before.TargetPace);
        QCOMPARE(goal.Label9, before.Label9);
        QCOMPARE(goal.Label8, before.Label8);
    }

    // The main window's goal on Ready: recomputed when the range has a best; the labels show
    // only with a goal set for the mode, and they stand by the run type.
    void rangeGoal() {
        // The settings arrays are indexed by mode, English at 2 and Kana at 1 in these tests.
        // RefreshRangeGoal returns whether the labels show, yet computes the pace whenever a best
        // exists, even with no goal set.
        SettingsFile s;
        s.GoalLevel[2] = 3;
        Goal goal;
        QVERIFY(!RefreshRangeGoal(goal, s, InputMode::English, 100.0f, 1000, 1000));
        QVERIFY(goal.TargetPace > 0);  // computed although no label shows
        s.GoalSet[2] = true;
        QVERIFY(RefreshRangeGoal(goal, s, InputMode::English, 100.0f, 1000, 1000));
        const Goal before = goal;
        // With no best the call returns false and the earlier pace stays.
        for (float none : {0.0f, 9999.0f}) {
            QVERIFY(!RefreshRangeGoal(goal, s, InputMode::English, none, 1000, 1000));
            QCOMPARE(goal.TargetPace, before.TargetPace);
        }
        // Romaji's slot has no goal set, so no labels show.
        QVERIFY(!RefreshRangeGoal(goal, s, InputMode::Romaji, 100.0f, 1000, 1000));

        // Section runs place both labels further left and hide the next caption, while chapter
        // runs show it.
        const GoalLabelPlace section = GoalLabelsPlace(true);
        QCOMPARE(section.Label9Left, 420);
        QCOMPARE(section.Label8Left, 2840);
        QVERIFY(!section.NextCaptionVisible);
        const GoalLabelPlace chapter = GoalLabelsPlace(false);
        QCOMPARE(chapter.Label9Left, 5040);
        QCOMPARE(chapter.Label8Left, 7500);
        QVERIFY(chapter.NextCaptionVisible);
    }

    // READY's run setup: the settings of a run, the steps of the run type, and goal lamps only
    // with a goal set for the mode and a recorded best.
    void runSetup_data() {
        // Lamps need both a set goal and a recorded best, so 0 and 9999 turn them off like an
        // unset goal.
        QTest::addColumn<bool>("sectionMode");
        QTest::addColumn<bool>("goalSet");
        QTest::addColumn<float>("best");
        QTest::addColumn<bool>("lamps");
        QTest::newRow("chapter, goal, best") << false << true << 80.0f << true;
        QTest::newRow("section, goal, best") << true << true << 80.0f << true;
        QTest::newRow("no goal set") << true << false << 80.0f << false;
        QTest::newRow("never run") << false << true << 0.0f << false;
        QTest::newRow("empty slot") << true << true << 9999.0f << false;
    }
    void runSetup() {
        QFETCH(bool, sectionMode);
        QFETCH(bool, goalSet);
        QFETCH(float, best);
        QFETCH(bool, lamps);
        SettingsFile s;
        s.GoalSet[1] = goalSet;
        // The four steps are chapter ahead, chapter behind, section ahead and section behind; the
        // run type picks which pair becomes StepAhead and StepBehind.
        s.IndicatorStep[1] = {1.5f, 2.5f, 0.3f, 0.7f};
        s.CountdownSetting = 2;
        s.MissRateLimit = 7.5f;
        s.MissSoundOff = true;
        s.LowerDisplayMode = 1;
        s.Spelling.ChaSpelling = 1;
        Goal goal;
        goal.TargetPace = 0.25f;
        // Section runs name section 3, while chapter runs pass kWholeChapter.
        const engine::RunRange range{InputMode::Kana, 5, sectionMode,
                                     sectionMode ? 3 : corpus::kWholeChapter};
        const engine::RunSetup setup = RunSetupFor(s, range, best, goal);
        QCOMPARE(setup.Range.SectionIndex, range.SectionIndex);
        QCOMPARE(setup.Range.SectionMode, sectionMode);
        QCOMPARE(setup.CountdownSetting, 2);
        QCOMPARE(setup.MissRateLimit, 7.5f);
        QVERIFY(setup.MissSoundOff);
        QCOMPARE(setup.LowerDisplayMode, 1);
        QVERIFY(setup.Spelling == s.Spelling);
        QCOMPARE(setup.GoalLampsDriven, lamps);
        QCOMPARE(setup.TargetPace, 0.25f);
        QCOMPARE(setup.StepAhead, sectionMode ? 0.3f : 1.5f);
        QCOMPARE(setup.StepBehind, sectionMode ? 0.7f : 2.5f);
    }

    // Across levels 1 to 5 and grades from far better than ZZ to far past J, the English pace
    // stays between ZX's bound 8 + 4 = 12 and J's 206 + 4 = 210 over 400, with a small float
    // margin.
    void goalNeverBetterThanZXNorWorseThanJ() {
        for (int level = 1; level <= 5; ++level) {
            for (double g : {0.5, 5.0, 7.0, 11.0, 100.0, 205.0, 300.0}) {
                Goal goal;
                QVERIFY(ComputeGoal(goal, InputMode::English, level, TimeFor(g, 400), 400, 0));
                QVERIFY(goal.TargetPace >= 12 / 400.0f - 1e-6f);
                QVERIFY(goal.TargetPace <= 210 / 400.0f + 1e-6f);
                QVERIFY(goal.TargetGrade != QStringLiteral("ZZ"));
                QVERIFY(goal.TargetGrade != QStringLiteral("-"));
            }
        }
    }

    // Buttons run in another order than levels: level 1 is button 0, level 2 button 1 and level 0
    // button 2, and the loop shows the two maps invert each other for every level.
    void buttonsAndCaptions() {
        QCOMPARE(GoalButtonOfLevel(1), 0);
        QCOMPARE(GoalButtonOfLevel(2), 1);
        QCOMPARE(GoalButtonOfLevel(0), 2);
        QCOMPARE(GoalButtonOfLevel(5), 5);
        for (int level = 0; level < kGoalLevelCount; ++level) {
            QCOMPARE(GoalLevelOfButton(GoalButtonOfLevel(level)), level);
        }
        QCOMPARE(GoalLevelCaption(0), QStringLiteral("自己ベスト更新"));
        QCOMPARE(GoalLevelCaption(1), QStringLiteral("自己ベストより２つ上のレベル"));
        QCOMPARE(GoalLevelCaption(5), QStringLiteral("自己ベストより２つ下のレベル"));
    }

    // Left[0] is the highest speed and Right[0] the lowest. Left[1..5] step around the best grade
    // and Right[1..5] around the worst, in level order: two up, one up, same, one down, two down.
    void valueCells() {
        // Empty and unused slots count as no record.
        GoalValueCells none =
            ComputeGoalValueCells(InputMode::Romaji, {{0, 100, 100}, {9999, 100, 100}});
        for (int i = 0; i < kGoalLevelCount; ++i) {
            QCOMPARE(none.Left[i], QStringLiteral("-"));
            QCOMPARE(none.Right[i], QStringLiteral("-"));
        }
        // Kana: grade on the romaji count, speed on the kana count.
        const std::vector<BestRecord> records = {
            {30.0f, 300, 400},   // grade 30 (XX), speed 600
            {9999, 10, 10},      // ignored
            {120.0f, 400, 240},  // grade 200 (J), speed 200
            {50.0f, 100, 400},   // grade 50 (XI), speed 120
        };
        // The best grade 30 is XX, so its neighbours give ZI to XA. The worst, 200, is J, and
        // levels below J show "-".
        const GoalValueCells c = ComputeGoalValueCells(InputMode::Kana, records);
        const QStringList left = {"600.000", "ZI", "ZJ", "XX", "XS", "XA"};
        const QStringList right = {"120.000", "H", "I", "J", "-", "-"};
        for (int i = 0; i < kGoalLevelCount; ++i) {
            QCOMPARE(c.Left[i], left[i]);
            QCOMPARE(c.Right[i], right[i]);
        }
        // Steps above ZZ stay at ZZ; English uses its own scale.
        const GoalValueCells top = ComputeGoalValueCells(InputMode::English, {{1.0f, 400, 0}});
        QCOMPARE(top.Left[3], QStringLiteral("ZZ"));
        QCOMPARE(top.Left[1], QStringLiteral("ZZ"));
        QCOMPARE(top.Left[5], QStringLiteral("ZS"));
        QCOMPARE(top.Right[0], QStringLiteral("24000.000"));
    }

    // The dialog's cells come from the chapters' and the single sections' own bests, with the
    // key counts of their ranges; laps inside whole-chapter runs do not count.
    void valueCellsFromTheBestRecords() {
        // Only the chapter best and the single-section best count, in that order; the through-run
        // time is set yet left out.
        records::BestRecords best;
        best.Mode = InputMode::English;
        const corpus::SectionInfo& chapter2 = corpus::LookupSection(best.Mode, 2, 99);
        const corpus::SectionInfo& section = corpus::LookupSection(best.Mode, 3, 4);
        best.ChapterBest[2].Seconds = TimeFor(81.0, chapter2.KeyCount);     // A
        best.PracticeBest[4][3].Seconds = TimeFor(30.0, section.KeyCount);  // ZI
        best.ThroughBest[0][1].Seconds = 1.0f;                              // not used
        std::vector<BestRecord> used;
        for (const BestRecord& r : views::GoalCellRecords(best)) {
            if (r.Seconds > 0) used.push_back(r);
        }
        QCOMPARE(used.size(), size_t(2));
        QCOMPARE(used[0].KeyCount, chapter2.KeyCount);
        QCOMPARE(used[1].KeyCount, section.KeyCount);
        // On the English scale Left follows the better grade 30, ZI because it meets ZH's bound 26
        // + 4, and Right follows the worse 81, grade A.
        const GoalValueCells c = ComputeGoalValueCells(best.Mode, views::GoalCellRecords(best));
        QCOMPARE(c.Left[3], QStringLiteral("ZI"));
        QCOMPARE(c.Right[3], QStringLiteral("A"));
        // The caption names the mode in brackets.
        QCOMPARE(views::GoalDialogCaption(InputMode::Kana),
                 QStringLiteral("目標設定、目標インジケーター設定（かな入力）"));
    }

    // Chapter steps accept 0.2 to 4.0 and section steps 0.1 to 2.0, with at most one decimal. An
    // out-of-range or two-decimal number gets the field's range message, while text that is no
    // number gets kEnterNumberText. Fields 0 and 1 are chapter fields, 2 and 3 section fields.
    void stepField_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("message");
        const QString chapterRule = kChapterStepRule, sectionRule = kSectionStepRule;
        const QString number = kEnterNumberText;
        QTest::newRow("1.25 too long") << 0 << "1.25" << false << 0.0f << chapterRule;
        QTest::newRow("4.1 chapter") << 1 << "4.1" << false << 0.0f << chapterRule;
        QTest::newRow("2.1 section") << 2 << "2.1" << false << 0.0f << sectionRule;
        QTest::newRow("0.1 chapter") << 0 << "0.1" << false << 0.0f << chapterRule;
        QTest::newRow("2 chapter") << 0 << "2" << true << 2.0f << QString();
        QTest::newRow("0.5 section") << 3 << "0.5" << true << 0.5f << QString();
        QTest::newRow("0.1 section") << 2 << "0.1" << true << 0.1f << QString();
        QTest::newRow("4.0 chapter") << 1 << "4.0" << true << 4.0f << QString();
        QTest::newRow("0.2 chapter") << 0 << "0.2" << true << 0.2f << QString();
        QTest::newRow(".5 section") << 3 << ".5" << true << 0.5f << QString();
        QTest::newRow("2. section") << 3 << "2." << true << 2.0f << QString();
        QTest::newRow("empty") << 0 << "" << false << 0.0f << number;
        QTest::newRow("point alone") << 2 << "." << false << 0.0f << number;
        QTest::newRow("two points") << 2 << "1.." << false << 0.0f << number;
        QTest::newRow("pasted letters") << 1 << "a1" << false << 0.0f << number;
        QTest::newRow("pasted minus") << 1 << "-1" << false << 0.0f << number;
        QTest::newRow("zero") << 3 << "0" << false << 0.0f << sectionRule;
    }
    void stepField() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(float, value);
        QFETCH(QString, message);
        // Value is compared only for valid rows.
        const StepFieldCheck c = CheckStepField(static_cast<StepField>(field), text);
        QCOMPARE(c.Valid, valid);
        QCOMPARE(c.Message, message);
        if (valid) QCOMPARE(c.Value, value);
    }

    // Fields are stored in order until the first invalid one. 3.5 and 0.4 pass as chapter values,
    // but 2.5 exceeds the section limit, so the section fields keep 0.5 and 1.0.
    void storeStepFieldsStopsAtTheFirstInvalid() {
        IndicatorSteps steps{1.0f, 2.0f, 0.5f, 1.0f};
        StepFieldsOutcome o = StoreStepFields(steps, {"3.5", "0.4", "2.5", "0.2"});
        QVERIFY(!o.AllValid);
        QCOMPARE(o.FirstInvalid, std::optional<StepField>(StepField::SectionAhead));
        QCOMPARE(o.Message, kSectionStepRule);
        // Fields before the invalid one are stored, the rest keep their values.
        QCOMPARE(steps, (IndicatorSteps{3.5f, 0.4f, 0.5f, 1.0f}));

        // An empty first field stops the store at once and reports the number message.
        o = StoreStepFields(steps, {"", "0.4", "0.3", "0.2"});
        QCOMPARE(o.FirstInvalid, std::optional<StepField>(StepField::ChapterAhead));
        QCOMPARE(o.Message, kEnterNumberText);

        o = StoreStepFields(steps, {"1", "3.9", "0.3", "2"});
        QVERIFY(o.AllValid);
        QCOMPARE(o.FirstInvalid, std::nullopt);
        QCOMPARE(steps, (IndicatorSteps{1.0f, 3.9f, 0.3f, 2.0f}));
        // StepFieldText always shows one decimal, 1 as 1.0.
        QCOMPARE(StepFieldText(steps.ChapterStepAhead), QStringLiteral("1.0"));
        QCOMPARE(StepFieldText(0.5f), QStringLiteral("0.5"));
    }

    // Typing admits digits, the point and backspace only. Signs, blanks, commas, exponent letters,
    // letters and the full-width zero are refused, and pasted text that gets past this is caught
    // by the field checks.
    void typedCharacters() {
        for (QChar c : QStringLiteral("0123456789.\b")) QVERIFY(NumberFieldAccepts(c));
        for (QChar c : QStringLiteral("/-+ ,eE０a")) QVERIFY(!NumberFieldAccepts(c));
    }

    // The limit accepts 0 to 25 with at most one decimal. A leading zero before another digit, a
    // sign, a blank or 100 are refused.
    void missRateField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<float>("value");
        QTest::newRow("0") << "0" << true << 0.0f;
        QTest::newRow("0.0") << "0.0" << true << 0.0f;
        QTest::newRow("25") << "25" << true << 25.0f;
        QTest::newRow("25.0") << "25.0" << true << 25.0f;
        QTest::newRow("25.1") << "25.1" << false << 0.0f;
        QTest::newRow("25.05") << "25.05" << false << 0.0f;
        QTest::newRow(".5") << ".5" << true << 0.5f;
        QTest::newRow("9.5") << "9.5" << true << 9.5f;
        QTest::newRow("9.55") << "9.55" << false << 0.0f;
        QTest::newRow("05.5") << "05.5" << false << 0.0f;
        QTest::newRow("12.5") << "12.5" << true << 12.5f;
        QTest::newRow("10") << "10" << true << 10.0f;
        QTest::newRow("empty") << "" << false << 0.0f;
        QTest::newRow("point") << "." << false << 0.0f;
        QTest::newRow("two points") << "1..2" << false << 0.0f;
        QTest::newRow("100") << "100" << false << 0.0f;
        QTest::newRow("pasted sign") << "-1" << false << 0.0f;
        QTest::newRow("pasted blank") << " 5" << false << 0.0f;
    }
    // CheckMissRateText returns no value for refused text, so the value is compared only when
    // accepted.
    void missRateField() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(float, value);
        const std::optional<float> v = CheckMissRateText(text);
        QCOMPARE(v.has_value(), accepted);
        if (accepted) QCOMPARE(*v, value);
    }

    // The field text always carries one decimal, so 10 returns as 10.0.
    void missRateFieldShowsOneDecimal() {
        QCOMPARE(MissRateFieldText(25.0f), QStringLiteral("25.0"));
        QCOMPARE(MissRateFieldText(*CheckMissRateText("2.5")), QStringLiteral("2.5"));
        QCOMPARE(MissRateFieldText(*CheckMissRateText("10")), QStringLiteral("10.0"));
        QCOMPARE(MissRateFieldText(0.0f), QStringLiteral("0.0"));
    }
};

// No application object is created for these tests.
QTEST_APPLESS_MAIN(GoalTest)
#include "goal_test.moc"
