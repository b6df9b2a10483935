#pragma once

// The series of the practice chart of one range: the speed of each practice day's best run with
// the best speed so far, the practice minutes and runs per day, and the grade bands of the
// mode's scale as speeds.
//
// Rank tables keep a date only for their best time, so the dated speeds come from the practice
// history: every day file holds the best finished run of each range that day.

#include <QDate>
#include <QString>
#include <vector>

#include "progress/record_store.h"

namespace progress {

struct SpeedPoint {
    QDate Date;
    double Speed = 0;  // keys per minute
};

struct DayBar {
    QDate Date;
    double Minutes = 0;  // practice time of finished runs of the range
    int Runs = 0;        // finished runs of the range
};

// A horizontal guide: the lowest speed of a grade band in this range.
struct BandGuide {
    QString Name;  // "Machine", "Genius", "Professional"
    double Speed = 0;
};

struct PracticeChartSeries {
    std::vector<SpeedPoint> DayBests;   // by date
    std::vector<SpeedPoint> BestSoFar;  // the fastest up to each day, by date
    std::vector<DayBar> Days;           // every practice day of the range, by date
    std::vector<BandGuide> Bands;       // fastest band first
    int StoredRuns = 0;                 // times in the range's best-100 table
    bool Empty() const { return DayBests.empty() && Days.empty() && StoredRuns == 0; }
};

PracticeChartSeries BuildPracticeChart(const ModeStore& store, const Range& range);

// The best so far as a step line: each best holds until the day a faster one comes, and the
// last holds through `through`.
std::vector<SpeedPoint> BestSoFarSteps(const std::vector<SpeedPoint>& bestSoFar, QDate through);

// A date axis over the days `first` to `last`: from the day before the first to at least the
// day after the last, widened so that its ticks fall on whole days, `step` days apart, never two
// on one date and at most `maxTicks`.
struct DateAxisSpan {
    QDate First;
    QDate Last;
    int TickCount = 2;
    int Step = 1;  // days between ticks
};
DateAxisSpan DateAxisFor(QDate first, QDate last, int maxTicks = 8);

// Page `page` (0 = the newest) of `pageSize` days; a page past the oldest is empty.
std::vector<DayBar> DayPage(const std::vector<DayBar>& days, int page, int pageSize = 90);
int DayPageCount(const std::vector<DayBar>& days, int pageSize = 90);

}  // namespace progress
