#pragma once

// The goal: ComputeGoal (target pace, target grade and the main window's two goal texts), the
// goal dialog's value cells and its step-field rule, and the miss-rate field rule of the
// miss-rate dialog. The dialogs call these; nothing here touches a widget.

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "corpus/corpus.h"
#include "settings/settings_file.h"

namespace settings {

// GoalLevel codes: 0 beat the own best; 1 two levels better, 2 one better, 3 the same level,
// 4 one worse, 5 two worse.
inline constexpr int kGoalLevelCount = 6;
// Option button (top to bottom) of a GoalLevel code, and back.
int GoalButtonOfLevel(int goalLevel);
int GoalLevelOfButton(int button);
QString GoalLevelCaption(int goalLevel);

// What ComputeGoal derives; held in memory only.
struct Goal {
    float TargetPace = 0;  // goal seconds per keystroke of the current mode
    QString TargetGrade;
    QString Label9;  // goal text
    QString Label8;  // required-time text
};

// Updates `goal` for the own best time `bestSeconds` of the current selection, whose key counts
// are `keyCount` (K) and `romajiKeyCount` (R). A best of 0 or 9999 (no record) or a selection
// without keys leaves `goal` unchanged and returns false. With GoalLevel 0 the target is the
// best itself (TargetGrade is its grade); otherwise the best's level (ZZ..ZS counted as ZA,
// "-" as the level after J) moves by GoalLevel - 3, stays between ZX and J, and the pace is
// that level's bound per 400 keys (kana: on the romaji count of the same text).
bool ComputeGoal(Goal& goal, InputMode mode, int goalLevel, float bestSeconds, int keyCount,
                 int romajiKeyCount);

// The main window's goal for the range it shows on Ready, whose own best is `bestSeconds` (0 or
// 9999: none): with a best the goal is recomputed (ComputeGoal with the mode's GoalLevel), and
// the result says whether the goal labels show (a goal set for the mode and a recorded best).
bool RefreshRangeGoal(Goal& goal, const SettingsFile& settings, InputMode mode, float bestSeconds,
                      int keyCount, int romajiKeyCount);

// Where the goal labels stand (left edges in twips): under the section list in section mode,
// where the preview's "NEXT" caption is (which then hides), else beside it.
struct GoalLabelPlace {
    int Label9Left = 0;
    int Label8Left = 0;
    bool NextCaptionVisible = true;
};
GoalLabelPlace GoalLabelsPlace(bool sectionMode);

// One best record of the mode (a chapter's or a section's own best) for the value cells.
struct BestRecord {
    float Seconds = 0;  // 0 or 9999: no record
    int KeyCount = 0;
    int RomajiKeyCount = 0;
};

// The twelve value cells of the goal dialog, indexed by GoalLevel code: the left cell from the
// best of all records, the right one from the worst. Line 0 shows speeds ("#0.000"), line 3 the
// grade codes, the other lines the codes stepped from those along the scale; a step beyond "-"
// shows "-", a step beyond ZZ shows ZZ. Without any record every cell is "-".
struct GoalValueCells {
    std::array<QString, kGoalLevelCount> Left;
    std::array<QString, kGoalLevelCount> Right;
};
GoalValueCells ComputeGoalValueCells(InputMode mode, const std::vector<BestRecord>& records);

// --- Goal dialog step fields ---------------------------------------------------------------

enum class StepField { ChapterAhead = 0, ChapterBehind = 1, SectionAhead = 2, SectionBehind = 3 };
inline constexpr int kStepFieldCount = 4;

inline const QString kChapterStepRule =
    QStringLiteral("0.2秒 ～ 4.0秒（小数点第１位まで）の間で設定してください。");
inline const QString kSectionStepRule =
    QStringLiteral("0.1秒 ～ 2.0秒（小数点第１位まで）の間で設定してください。");
inline const QString kEnterNumberText = QStringLiteral("数値を入れてください。");

// The range text of a field's frame.
const QString& StepRuleText(StepField field);

// A field's text with one decimal, as the dialog shows it on opening.
QString StepFieldText(float step);

struct StepFieldCheck {
    bool Valid = false;
    float Value = 0;
    QString Message;  // for an invalid field: the red text of its frame
};
// Valid when the text has 1 to 3 characters, is a number, and lies within 0.2..4.0 s (whole
// chapter) or 0.1..2.0 s (section).
StepFieldCheck CheckStepField(StepField field, const QString& text);

struct StepFieldsOutcome {
    bool AllValid = true;
    std::optional<StepField> FirstInvalid;
    QString Message;
};
// Confirming the dialog: checks the four fields in order (texts indexed by StepField), stores
// each valid one in `steps` at once and stops at the first invalid one.
StepFieldsOutcome StoreStepFields(IndicatorSteps& steps,
                                  const std::array<QString, kStepFieldCount>& texts);

// Characters a number field lets through when typed: the digits, "." and Backspace.
bool NumberFieldAccepts(QChar c);

// --- Miss-rate field -------------------------------------------------------------------------

inline const QString kMissRateRule =
    QStringLiteral("0.0% ～ 25.0%（小数点第１位）の間で設定してください。");

// The field's text on opening: one decimal, at least one integer digit (25 shows "25.0").
QString MissRateFieldText(float limit);

// The limit a field text stands for, or nothing when the rule rejects it: empty or longer than
// 4 characters, not a number, outside 0..25, or 4 characters below 10 (9.5 passes, 9.55 and
// 05.5 do not, 12.5 does).
std::optional<float> CheckMissRateText(const QString& text);

// A number as a field holds it: digits with at most one decimal point, at least one digit.
std::optional<double> ReadFieldNumber(const QString& text);

}  // namespace settings
