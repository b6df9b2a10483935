#pragma once

// Everything one input mode has stored below the program folder, read for the progress views and
// the export: rank tables, practice history (totals and every day file) and every stored run
// with its keystroke log. Files that do not exist are left out and never created, so reading a
// store (also a copy of someone else's) changes nothing on disk.

#include <QString>
#include <array>
#include <vector>

#include "corpus/corpus.h"
#include "records/best_records.h"
#include "records/record_files.h"
#include "records/run_file.h"

namespace progress {

using corpus::InputMode;

inline constexpr InputMode kAllModes[] = {InputMode::Romaji, InputMode::Kana, InputMode::English};

// A chapter (Section = corpus::kWholeChapter) or one of its sections.
struct Range {
    int Chapter = 0;
    int Section = corpus::kWholeChapter;
    bool WholeChapter() const { return Section == corpus::kWholeChapter; }
    bool operator==(const Range&) const = default;
};

// "3-T" for chapter 3, "3-10" for its section 10 (the names of the run files).
QString RangeName(const Range& range);

struct StoredRun {
    Range Of;
    records::RunFileKind Kind = records::RunFileKind::BestRun;
    records::RunFile File;
};

struct StoredDay {
    int Number = 0;  // of the day file: 10001 for " 10001.log"
    records::HistoryDay Day;
};

// The rank tables (Chapters, Through, Practice) as records::LoadModeRankTables reads them, and
// the rest of the store.
struct ModeStore : records::ModeRankTables {
    InputMode Mode = InputMode::Romaji;
    records::HistoryTotals Totals;
    std::vector<StoredDay> Days;  // in file-number order
    // Runs with a time (RunSeconds not 0), chapter by chapter, the whole chapter before its
    // sections, the best run before the last run.
    std::vector<StoredRun> Runs;

    // The rank table of a range: the chapter table, or the section's practice table.
    const records::RankTable& TableOf(const Range& range) const;
};

// Reads the store of `mode` below the program folder `root`; the run files only `withRuns`.
ModeStore LoadModeStore(const QString& root, InputMode mode, bool withRuns = true);

// Every stored run of `mode` without the rest of the store.
std::vector<StoredRun> LoadStoredRuns(const QString& root, InputMode mode);

// Key and rank counts of a range from the catalogue (KeyCount, RomajiKeyCount).
const corpus::SectionInfo& SectionOf(InputMode mode, const Range& range);

}  // namespace progress
