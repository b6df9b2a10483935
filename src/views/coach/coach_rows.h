#pragma once

// What the window 苦手克服 shows, from the coach's model: the costliest pairs with their trend,
// the recommended sections with their forecast and their text with the weak pairs marked.

#include <QString>
#include <vector>

#include "coach/coach_model.h"

namespace views {

inline constexpr int kCoachPairRows = 20;
inline constexpr int kCoachSectionRows = 5;

struct CoachPairRow {
    QString Pair;    // "k → y" (a blank as "Space")
    QString Count;   // typed
    QString Misses;
    QString Median;  // "260 ms"
    QString Cost;    // "103.5 ms"
    QString Trend;   // "310 → 240 ms" (the days before → the last 7 practice days), "" when
                     // one side has no interval
};

// A span of a section's key text that belongs to a weak pair.
struct MarkedSpan {
    int Start = 0;
    int Length = 0;
};

struct CoachSectionRow {
    int Chapter = 0;
    int Section = 0;
    QString Forecast;  // "第3章 第10条: 約 4.2 秒短縮 / 回"
    QString KeyText;   // the keys of the section as typed
    std::vector<MarkedSpan> Marks;  // the weak pairs in KeyText, in order, not overlapping
};

struct CoachRows {
    bool Empty = true;  // no run of the mode in the log
    QString Summary;    // "42 回の練習・51234 キー　中央値 180 ms・ミスからの回復 420 ms"
    std::vector<CoachPairRow> Pairs;        // the costliest pairs with a cost, at most 20
    std::vector<CoachSectionRow> Sections;  // the best sections that save time, at most 5
};

// The hint an empty log shows.
QString CoachEmptyHint();

// "第3章 第10条" (the preamble: "前文 …").
QString SectionLabel(int chapter, int section);
// "第3章 第10条: 約 4.2 秒短縮 / 回".
QString ForecastText(int chapter, int section, double savedMs);

CoachRows BuildCoachRows(const coach::CoachModel& model, const corpus::RomajiSpelling& spelling);

}  // namespace views
