#pragma once

// The best record of every chapter and section of one input mode, with its date: what the
// result windows, the goal dialog and the ranking entry show.

#include <QString>
#include <array>
#include <cstdint>

#include "records/record_files.h"

namespace records {

struct BestRecords {
    InputMode Mode = InputMode::Romaji;
    QString RankFolder;           // the mode's rank folder
    QString ChapterRankFileName;  // the mode's ChapterRankFile

    // Slot 0 of each table (Seconds 0 or 9999 = none) and its table's BestDate (0 = none).
    std::array<RankEntry, kChapterTables> ChapterBest{};
    std::array<std::int32_t, kChapterTables> ChapterBestDate{};
    // Indexed [section][chapter]; entries of sections a chapter does not have stay zero.
    std::array<std::array<RankEntry, kChapterTables>, kSectionTables> ThroughBest{};
    std::array<std::array<std::int32_t, kChapterTables>, kSectionTables> ThroughBestDate{};
    std::array<std::array<RankEntry, kChapterTables>, kSectionTables> PracticeBest{};
    std::array<std::array<std::int32_t, kChapterTables>, kSectionTables> PracticeBestDate{};
};

// Reads the best records of `mode` from its rank files below the program folder `root`.
// Changes no file (a missing rank file reads as empty tables).
BestRecords LoadBestRecords(const QString& root, InputMode mode);

// Every rank table of one input mode: the ChapterRankFile's 12 tables and, per chapter, the
// first SectionCountOf(c) tables of its through and practice files (the others stay zero).
struct ModeRankTables {
    ChapterRankTables Chapters{};
    std::array<SectionRankTables, kChapterTables> Through{};   // by chapter
    std::array<SectionRankTables, kChapterTables> Practice{};  // by chapter
};

// The one loader of a mode's rank tables below the program folder `root`; creates no file.
void LoadModeRankTables(const QString& root, InputMode mode, ModeRankTables& tables);

}  // namespace records
