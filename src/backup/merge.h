#pragma once

// Two program folders' records made one, as if every run had been practised on one machine
// wherever the files can tell. Works on file contents by relative path (backup/archive.h), so it
// reads nothing and writes nothing itself.

#include <QDate>
#include <array>
#include <cstdint>

#include "backup/archive.h"
#include "corpus/corpus.h"

namespace backup {

// The files that change when `archive`'s records are merged into `current`'s, with their new
// contents (files that stay as they are are left out):
// - every rank table: the 100 best entries of both in the order a new run is ranked, an entry
//   of the archive going after a current one of equal time; BestDate and the best-run file
//   follow the side whose entry ends in slot 0; the lap ranks kept in a whole chapter's best-run
//   file become the laps' places in the merged through tables;
// - a last-run file: the current one where it holds a run, else the archive's;
// - the practice history: days by date (the same date on both sides adds its counts and seconds,
//   its best time the smaller), day files renumbered in date order, totals the sums;
// - the settings files and the merge ledger: the current ones.
FileContents MergeRecords(const FileContents& current, const FileContents& archive);

// What a folder's records hold for one mode, for the preview before a restore.
struct ModeSummary {
    int RangesWithRecords = 0;  // whole chapters and sections with a best time
    std::array<float, corpus::kChapterCount> ChapterBest{};  // best whole-chapter time, 0 = none
    int PracticeDays = 0;
    QDate FirstDay;  // invalid when there is none
    QDate LastDay;
    double PracticeSeconds = 0.0;
    bool operator==(const ModeSummary&) const = default;
};
using FolderSummary = std::array<ModeSummary, 3>;  // by InputMode

FolderSummary Summarize(const FileContents& files);

}  // namespace backup
