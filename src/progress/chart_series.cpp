/*
 * Turns one mode's stored practice history and rank table into chart series for a range: dated day
 * bests, the running best speed, daily minutes and runs, a count of stored times, and grade bands
 * as speeds. BuildPracticeChart builds the series; BestSoFarSteps, DateAxisFor and the paging
 * functions then shape them for drawing.
 */
#include "progress/chart_series.h"

#include <algorithm>
#include <cmath>

#include "scoring/scoring.h"

namespace progress {

using namespace records;

namespace {

// Lowest grade value of bands 1..3 on each scale (band 0 is below the first).
constexpr double kJapaneseBandStarts[] = {36, 56, 76};
constexpr double kEnglishBandStarts[] = {40, 60, 80};

// A stored time counts only when it is finite, positive and not the empty-slot marker
// kEmptySeconds.
bool IsTime(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f && seconds != kEmptySeconds;
}

}  // namespace

PracticeChartSeries BuildPracticeChart(const ModeStore& store, const Range& range) {
    PracticeChartSeries series;
    const corpus::SectionInfo& info = SectionOf(store.Mode, range);
    // An out-of-range chapter or a range without keys gives empty series before the slot index is
    // used.
    if (range.Chapter < 0 || range.Chapter >= kChapterTables || info.KeyCount <= 0) return series;
    const auto slot = static_cast<size_t>(SectionSlot(range.Chapter, range.Section));

    std::vector<std::pair<QDate, HistoryDaySlot>> days;
    for (const StoredDay& d : store.Days) {
        const QDate date = DateOfDayNumber(d.Day.Date);
        const HistoryDaySlot& s = d.Day.Slots[slot];
        if (!date.isValid() || d.Day.Date <= 0) continue;
        // A day file that neither ran the range nor holds a best time for it is left out.
        if (s.Runs <= 0 && !IsTime(s.BestSeconds)) continue;
        days.emplace_back(date, s);
    }
    // Stable, so day files of the same date keep their store order when they are merged below.
    std::stable_sort(days.begin(), days.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    // Day files of one date (a day file is begun anew after a restore, say) make one day.
    double best = 0;
    for (const auto& [date, s] : days) {
        const double minutes = std::max(0.0, double(s.PracticeSeconds)) / 60.0;
        if (!series.Days.empty() && series.Days.back().Date == date) {
            series.Days.back().Minutes += minutes;
            series.Days.back().Runs += std::max(0, s.Runs);
        } else {
            series.Days.push_back({date, minutes, std::max(0, s.Runs)});
        }
        if (!IsTime(s.BestSeconds)) continue;
        const double speed = scoring::Speed(info.KeyCount, s.BestSeconds);
        if (!series.DayBests.empty() && series.DayBests.back().Date == date) {
            series.DayBests.back().Speed = std::max(series.DayBests.back().Speed, speed);
            // The BestSoFar point of this date is replaced: day files of one date with bests 200
            // and 220 leave one DayBests point of 220 and one BestSoFar point at the larger of 220
            // and the earlier best.
            series.BestSoFar.pop_back();
        } else {
            series.DayBests.push_back({date, speed});
        }
        best = std::max(best, speed);
        series.BestSoFar.push_back({date, best});
    }

    const RankTable& table = store.TableOf(range);
    // StoredRuns counts the filled slots of the range's rank table, independent of the history.
    for (int k = 0; k < kRankSlots; ++k)
        if (IsTime(table[k].Seconds)) ++series.StoredRuns;

    const bool english = store.Mode == InputMode::English;
    const int gradeKeys = english ? info.KeyCount : info.RomajiKeyCount;
    if (gradeKeys > 0) {
        for (int band = 0; band < 3; ++band) {
            const double value = english ? kEnglishBandStarts[band] : kJapaneseBandStarts[band];
            // A band start becomes a time for this range: English value 40 with 400 keys gives 40
            // * 400 / 400 = 40 seconds. Japanese modes take RomajiKeyCount here, but the speed is
            // always over KeyCount.
            const double seconds = value * gradeKeys / 400.0;
            series.Bands.push_back(
                {scoring::GradeBandName(band), scoring::Speed(info.KeyCount, seconds)});
        }
    }
    return series;
}

std::vector<SpeedPoint> BestSoFarSteps(const std::vector<SpeedPoint>& bestSoFar,
                                       QDate through) {
    std::vector<SpeedPoint> steps;
    for (const SpeedPoint& p : bestSoFar) {
        if (!steps.empty()) {
            // Equal speeds add no point; a new speed first gets a point at the old speed on its
            // own date, making a vertical rise. (d1,100), (d2,100), (d4,120) through d6 gives
            // (d1,100), (d4,100), (d4,120), (d6,120).
            if (steps.back().Speed == p.Speed) continue;
            steps.push_back({p.Date, steps.back().Speed});
        }
        steps.push_back(p);
    }
    if (!steps.empty() && through > steps.back().Date)
        steps.push_back({through, steps.back().Speed});
    return steps;
}

DateAxisSpan DateAxisFor(QDate first, QDate last, int maxTicks) {
    DateAxisSpan axis;
    if (!first.isValid() || !last.isValid() || last < first) return axis;
    // First Jan 10, last Jan 20, maxTicks 8: First is Jan 9, span 12 days, intervals 7, Step
    // (12+6)/7 = 2, 8 ticks, Last Jan 9 + 14 = Jan 23, past the day after the last.
    axis.First = first.addDays(-1);
    const int span = static_cast<int>(axis.First.daysTo(last.addDays(1)));
    // At least one interval and at most one per day of the span, so Step is at least 1 and no two
    // ticks share a date.
    const int intervals = std::clamp(std::min(maxTicks - 1, span), 1, span);
    axis.Step = (span + intervals - 1) / intervals;
    axis.TickCount = intervals + 1;
    axis.Last = axis.First.addDays(static_cast<qint64>(axis.Step) * intervals);
    return axis;
}

int DayPageCount(const std::vector<DayBar>& days, int pageSize) {
    // A non-positive page size counts any non-empty list as one page.
    if (pageSize <= 0 || days.empty()) return days.empty() ? 0 : 1;
    return static_cast<int>((days.size() + static_cast<size_t>(pageSize) - 1) /
                            static_cast<size_t>(pageSize));
}

std::vector<DayBar> DayPage(const std::vector<DayBar>& days, int page, int pageSize) {
    if (page < 0 || pageSize <= 0) return {};
    const auto size = static_cast<qsizetype>(days.size());
    // Pages count back from the newest day: with 200 days and 90 per page, page 0 is days
    // 110..199, page 1 is 20..109, page 2 is 0..19 and page 3 is empty.
    const qsizetype end = size - qsizetype(page) * pageSize;
    if (end <= 0) return {};
    const qsizetype begin = std::max<qsizetype>(0, end - pageSize);
    return {days.begin() + begin, days.begin() + end};
}

}  // namespace progress
