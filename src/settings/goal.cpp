/*
 * Turns a best record and a chosen goal level into a target pace, a target grade and two label
 * texts, and checks the dialog fields for the indicator steps and the miss-rate limit. ComputeGoal
 * works on the grade scale from scoring: level 0 aims at the best time itself, while levels 1..5
 * move the best grade from two levels better to two worse and take the upper bound of that level
 * as the pace. ComputeGoalValueCells shows, for each goal level, the code that the best and the
 * worst record would aim at. Field text passes ReadFieldNumber before the range checks, and
 * StoreStepFields writes the steps in order until the first invalid field.
 */
#include "settings/goal.h"

#include <algorithm>
#include <limits>

#include "records/record_files.h"
#include "scoring/scoring.h"

namespace settings {
namespace {

// Maps a goal level to its button: level 0 (self-best) is button 2, levels 1 and 2 are buttons 0
// and 1, and levels 3..5 keep their numbers. GoalLevelOfButton inverts it by search.
constexpr std::array<int, kGoalLevelCount> kButtonOfLevel = {2, 0, 1, 3, 4, 5};

const std::array<QString, kGoalLevelCount>& Captions() {
    static const std::array<QString, kGoalLevelCount> captions = {
        QStringLiteral("自己ベスト更新"),
        QStringLiteral("自己ベストより２つ上のレベル"),
        QStringLiteral("自己ベストより１つ上のレベル"),
        QStringLiteral("自己ベストと同じレベル"),
        QStringLiteral("自己ベストより１つ下のレベル"),
        QStringLiteral("自己ベストより２つ下のレベル")};
    return captions;
}

// The code `steps` places from `level` along the scale (negative = better).
QString SteppedCode(int level, int steps) {
    const int target = level + steps;
    // Steps past either end stop at "ZZ" or at "-".
    if (target < 0) return scoring::GradeCodeAt(0);
    if (target > scoring::kLevelNone) return scoring::GradeCodeAt(scoring::kLevelNone);
    return scoring::GradeCodeAt(target);
}

}  // namespace

int GoalButtonOfLevel(int goalLevel) {
    // An out-of-range level selects button 2, the button of level 0.
    return goalLevel >= 0 && goalLevel < kGoalLevelCount ? kButtonOfLevel[goalLevel] : 2;
}

int GoalLevelOfButton(int button) {
    for (int level = 0; level < kGoalLevelCount; ++level) {
        if (kButtonOfLevel[level] == button) return level;
    }
    // An unknown button gives level 0.
    return 0;
}

QString GoalLevelCaption(int goalLevel) {
    return goalLevel >= 0 && goalLevel < kGoalLevelCount ? Captions()[goalLevel] : QString();
}

bool ComputeGoal(Goal& goal, InputMode mode, int goalLevel, float bestSeconds, int keyCount,
                 int romajiKeyCount) {
    // An unused or empty slot, or a record without keys, gives no goal and leaves `goal`
    // untouched.
    if (!scoring::IsRecordedTime(bestSeconds) || keyCount <= 0) return false;
    if (mode != InputMode::English && romajiKeyCount <= 0) return false;
    const float gradeValue = scoring::GradeValue(mode, bestSeconds, keyCount, romajiKeyCount);
    if (goalLevel == 0) {
        // Seconds per key of the best run: 60 seconds over 300 keys gives 0.2.
        goal.TargetPace = static_cast<float>(static_cast<double>(bestSeconds) / keyCount);
        goal.TargetGrade = scoring::GradeOf(mode, gradeValue).Code;
        goal.Label9 = QStringLiteral("目標：自己記録更新");
    } else {
        // Levels better than ZA count as ZA. The target is best + goalLevel - 3, so goal 1 is two
        // levels better and goal 5 two worse, e.g. best 10 (ZH) with goal 1 gives 8 (ZF). The
        // result is clamped to ZX..J, so ZZ with goal 1 gives ZX.
        const int best = std::max(scoring::GradeLevelOf(mode, gradeValue), scoring::kLevelZA);
        const int target = std::clamp(best + goalLevel - 3, scoring::kLevelZX, scoring::kLevelJ);
        // The target lies within ZX..J, so the optional always holds a bound.
        const double bound = *scoring::GradeUpperBound(mode, target);
        goal.TargetGrade = scoring::GradeCodeAt(target);
        if (mode == InputMode::Kana) {
            // In kana mode the grade counts romaji keys but the pace is per typed key, so the
            // bound is scaled by romajiKeyCount / keyCount: bound 20, 600 romaji keys and 300 keys
            // give 20 x 600 / (400 x 300) = 0.1 seconds per key.
            goal.TargetPace = static_cast<float>(bound * romajiKeyCount / (400.0 * keyCount));
        } else {
            // The bound is seconds per 400 keys, so bound 20 gives 0.05 seconds per key.
            goal.TargetPace = static_cast<float>(bound / 400.0);
        }
        // 60 / pace is keys per minute; the shown figure is 0.001 above it.
        goal.Label9 = QStringLiteral("目標：") + scoring::Fixed3(60.0 / goal.TargetPace + 0.001) +
                      QStringLiteral("spm ") + goal.TargetGrade;
    }
    // Time for keyCount keys at the target pace; goal level 0 gives back the best time.
    goal.Label8 = QStringLiteral("所要時間：") +
                  scoring::Fixed2(static_cast<double>(goal.TargetPace) * keyCount) +
                  QStringLiteral("秒");
    return true;
}

GoalValueCells ComputeGoalValueCells(InputMode mode, const std::vector<BestRecord>& records) {
    GoalValueCells cells;
    double minGrade = std::numeric_limits<double>::infinity();
    double maxGrade = -std::numeric_limits<double>::infinity();
    double maxSpeed = -1, minSpeed = std::numeric_limits<double>::infinity();
    bool any = false;
    for (const BestRecord& r : records) {
        // Skips unused and empty slots, times that are not positive and records without keys.
        if (!scoring::IsRecordedTime(r.Seconds) || !(r.Seconds > 0) || r.KeyCount <= 0) continue;
        any = true;
        const double g = scoring::GradeValue(mode, r.Seconds, r.KeyCount, r.RomajiKeyCount);
        const double speed = scoring::Speed(r.KeyCount, r.Seconds);
        minGrade = std::min(minGrade, g);
        maxGrade = std::max(maxGrade, g);
        maxSpeed = std::max(maxSpeed, speed);
        minSpeed = std::min(minSpeed, speed);
    }
    // With no usable record every cell shows "-".
    if (!any) {
        cells.Left.fill(QStringLiteral("-"));
        cells.Right.fill(QStringLiteral("-"));
        return cells;
    }
    // Cell 0 shows speeds: the fastest record on the left, the slowest on the right.
    cells.Left[0] = scoring::Fixed3(maxSpeed);
    cells.Right[0] = scoring::Fixed3(minSpeed);
    // The lowest grade value is the best level, and the highest is the worst.
    const int bestLevel = scoring::GradeLevelOf(mode, minGrade);
    const int worstLevel = scoring::GradeLevelOf(mode, maxGrade);
    for (int goalLevel = 1; goalLevel < kGoalLevelCount; ++goalLevel) {
        // The same offset as in ComputeGoal, but without the ZA floor or the ZX..J clamp;
        // SteppedCode only stops at "ZZ" and "-".
        cells.Left[goalLevel] = SteppedCode(bestLevel, goalLevel - 3);
        cells.Right[goalLevel] = SteppedCode(worstLevel, goalLevel - 3);
    }
    return cells;
}

const QString& StepRuleText(StepField field) {
    return field == StepField::ChapterAhead || field == StepField::ChapterBehind ? kChapterStepRule
                                                                                 : kSectionStepRule;
}

QString StepFieldText(float step) { return scoring::Fixed1(step); }

std::optional<double> ReadFieldNumber(const QString& text) {
    int digits = 0, points = 0;
    for (QChar c : text) {
        // Only digits and at most one point pass, so "-1", " 1" and "1e2" are refused and "."
        // alone has no digit.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digits;
        } else if (c == QLatin1Char('.')) {
            ++points;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || points > 1) return std::nullopt;
    QString t = text;
    // ".5" is read as "0.5".
    if (t.startsWith(QLatin1Char('.'))) t.prepend(QLatin1Char('0'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

StepFieldCheck CheckStepField(StepField field, const QString& text) {
    StepFieldCheck check;
    const std::optional<double> v = ReadFieldNumber(text);
    if (!v) {
        check.Message = kEnterNumberText;
        return check;
    }
    const bool chapter = field == StepField::ChapterAhead || field == StepField::ChapterBehind;
    // Chapter steps range over 0.2..4.0, section steps over 0.1..2.0.
    const double min = chapter ? 0.2 : 0.1;
    const double max = chapter ? 4.0 : 2.0;
    // More than three characters is refused even inside the range, so "1.5" passes but "1.50" and
    // "0.25" do not.
    if (text.size() > 3 || *v < min || *v > max) {
        check.Message = StepRuleText(field);
        return check;
    }
    check.Valid = true;
    check.Value = static_cast<float>(*v);
    return check;
}

StepFieldsOutcome StoreStepFields(IndicatorSteps& steps,
                                  const std::array<QString, kStepFieldCount>& texts) {
    // The targets follow the StepField values in order, as the cast from i below expects.
    std::array<float*, kStepFieldCount> targets = {
        &steps.ChapterStepAhead, &steps.ChapterStepBehind, &steps.SectionStepAhead,
        &steps.SectionStepBehind};
    StepFieldsOutcome outcome;
    for (int i = 0; i < kStepFieldCount; ++i) {
        const auto field = static_cast<StepField>(i);
        const StepFieldCheck check = CheckStepField(field, texts[i]);
        // Fields before the invalid one are already written into `steps`; the rest keep their
        // values.
        if (!check.Valid) {
            outcome.AllValid = false;
            outcome.FirstInvalid = field;
            outcome.Message = check.Message;
            return outcome;
        }
        *targets[i] = check.Value;
    }
    return outcome;
}

bool NumberFieldAccepts(QChar c) {
    // The character 0x08 (backspace) is let through with the digits and the point so that the
    // field can still be edited.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
           c == QChar(0x08);
}

QString MissRateFieldText(float limit) { return scoring::Fixed1(limit); }

std::optional<float> CheckMissRateText(const QString& text) {
    const qsizetype length = text.size();
    // At most four characters: "12.5" and "25.0" pass, but "9.50" is refused by the check below,
    // because under 10 a fourth character would be a second decimal.
    if (length == 0 || length > 4) return std::nullopt;
    const std::optional<double> v = ReadFieldNumber(text);
    if (!v || *v > 25 || *v < 0) return std::nullopt;
    if (length > 3 && *v < 10) return std::nullopt;
    return static_cast<float>(*v);
}

bool RefreshRangeGoal(Goal& goal, const SettingsFile& settings, InputMode mode, float bestSeconds,
                      int keyCount, int romajiKeyCount) {
    // An empty slot leaves the goal as it was and reports false.
    if (records::IsEmptySlot(bestSeconds)) return false;
    const auto m = static_cast<size_t>(mode);
    // The outcome of ComputeGoal is not checked; when it fails, `goal` keeps its earlier values.
    ComputeGoal(goal, mode, settings.GoalLevel[m], bestSeconds, keyCount, romajiKeyCount);
    // The result only says whether a goal is switched on for this mode.
    return settings.GoalSet[m];
}

GoalLabelPlace GoalLabelsPlace(bool sectionMode) {
    if (sectionMode) return {420, 2840, false};
    return {5040, 7500, true};
}

}  // namespace settings
