#pragma once

// The coach's model of one input mode: which key pairs cost the typist time, and which sections
// of the text train them most.
//
// The typed keys of a run are its Accepted and Completed records, counted as the weak-key map
// counts them (progress::CountedKey: kana mode counts the kana of the logged key code). A pair
// is (previous typed key, key) within one run. Its interval is the time from the previous typed
// key to the key; it is clean when no Missed or Extra record lies between the two (Ignored
// records do not count) and it is at most kPauseMs (longer ones are pauses). Misses are charged
// to the key typed next, as in the weak-key map.

#include <QString>
#include <cstdint>
#include <vector>

#include "coach/practice_log.h"
#include "corpus/corpus.h"

namespace coach {

inline constexpr int kPauseMs = 2000;         // longer intervals are pauses
inline constexpr int kMinCleanIntervals = 5;  // a pair with fewer gets no cost
inline constexpr int kMinSectionKeys = 30;    // shorter sections are not ranked
inline constexpr int kCoachDays = 60;         // practice days the model looks back
inline constexpr int kCoachRuns = 500;        // runs at most
inline constexpr int kTrendDays = 7;          // the "recent" practice days of a trend

// The median of `values` (reordered); for an even number the mean of the two middle values
// rounded down; 0 for none.
int MedianMs(std::vector<int>& values);

struct PairStat {
    QString Prev;
    QString Key;
    int Count = 0;   // times typed
    int Misses = 0;  // misses while Key was expected right after Prev
    int Clean = 0;   // clean intervals
    int MedianMs = 0;
    double CostMs = 0;  // per occurrence
    // The median of the clean intervals of the last kTrendDays practice days and of the days
    // before; -1 where there was none.
    int RecentMedianMs = -1;
    int EarlierMedianMs = -1;
    double MissRate() const { return Count + Misses > 0 ? double(Misses) / (Count + Misses) : 0; }
};

struct SectionForecast {
    int Chapter = 0;
    int Section = 0;
    int Keys = 0;
    double SavedMs = 0;  // what a run of it would save if every weak pair were cured
    double SavedPer100Keys() const { return Keys > 0 ? SavedMs * 100.0 / Keys : 0; }
};

struct CoachModel {
    corpus::InputMode Mode = corpus::InputMode::Romaji;
    int Runs = 0;
    int Keys = 0;          // typed keys
    int MedianMs = 0;      // over every clean interval
    int MissMedianMs = 0;  // from a Missed record to the next typed key (at most kPauseMs)
    std::vector<PairStat> Pairs;           // every pair, costliest first
    std::vector<SectionForecast> Sections;  // sections of at least kMinSectionKeys, best first
};

// The runs the model reads: of the newest `maxRuns`, those of the newest `days` practice days
// (days with a run); `runs` oldest first, as PracticeLog::RunsOf returns them.
std::vector<LoggedRun> RecentRuns(std::vector<LoggedRun> runs, int days = kCoachDays,
                                  int maxRuns = kCoachRuns);

// The model of `mode` over `runs` (runs of other modes are skipped); sections are read with
// `spelling`, the current spelling preferences.
CoachModel BuildCoachModel(corpus::InputMode mode, const std::vector<LoggedRun>& runs,
                           const corpus::RomajiSpelling& spelling);

// The model of `mode` from the log as the window and the tool show it.
CoachModel BuildCoachModel(const PracticeLog& log, corpus::InputMode mode,
                           const corpus::RomajiSpelling& spelling);

// The counted keys of a section as it would be loaded with `spelling`.
std::vector<QString> SectionKeys(corpus::InputMode mode, int chapter, int section,
                                 const corpus::RomajiSpelling& spelling);

// The model as JSON: {"mode", "runs", "keys", "median_ms", "miss_median_ms",
// "pairs": [{"prev", "key", "count", "misses", "median_ms", "cost_ms"}...],
// "sections": [{"chapter", "section", "keys", "saved_ms"}...]}.
QByteArray CoachModelJson(const CoachModel& model);

}  // namespace coach
