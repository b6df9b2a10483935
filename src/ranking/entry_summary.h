#pragma once

// The ranking entry: a fixed-form text summary of the best records of one input mode, which the
// user pastes into the ranking site. Built from the record store (LoadBestRecords) and the
// catalogue; the program itself never talks to the network.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "corpus/corpus.h"
#include "records/best_records.h"
#include "records/record_files.h"
#include "scoring/scoring.h"

namespace ranking {

using corpus::InputMode;

// A section with neither a through nor a practice record counts with this time.
inline constexpr double kMissingSeconds = 99999.0;
inline constexpr int kSummaryLines = 9;

// The keystrokes a ranking speed and grade count (C): RomajiKeyCount in romaji and kana mode (a
// kana entry reports romaji-equivalent speeds), KeyCount in English.
int EntryKeyCount(InputMode mode, int chapter, int section);

// One chapter or section as the summary counts it.
struct EntryItem {
    int Chapter = 0;
    int Section = corpus::kWholeChapter;
    double Seconds = kMissingSeconds;  // the best time taken for it
    int Keys = 0;                      // C
    std::int32_t Date = 0;             // the date of that record, 0 = none
    double Speed() const { return scoring::Speed(Keys, Seconds); }
};

// The figures of a summary, in the order they are computed: chapters, then sections.
struct EntryFigures {
    InputMode Mode = InputMode::Romaji;
    std::array<EntryItem, corpus::kChapterCount> Chapters{};
    std::vector<EntryItem> Sections;  // all 182 in catalogue order
    double TotalSeconds = 0;          // T
    double TotalKeys = 0;             // N
    int BestChapter = 0;              // indices into Chapters / Sections
    int WorstChapter = 0;
    int BestSection = 0;
    int WorstSection = 0;
    std::int32_t AchievementDate = 0;

    double OverallPoints() const;
    double OverallSpeed() const;
    scoring::Grade OverallGrade() const;
    scoring::Grade GradeOf(const EntryItem& item) const;
};

// A section's time is its through time when strictly smaller than its practice time, otherwise
// its practice time; a time that is no record (0, the empty-slot 9999, or a damaged value)
// counts as kMissingSeconds. Equal speeds: the
// lower chapter, the earlier section counts as the faster.
EntryFigures ComputeEntryFigures(const records::BestRecords& best);

// The text each line begins with, by line index 0..8 (line 2, index 1, is VersionLine whole).
QString LineCaption(int line);
// Line 2: the program and its mode.
QString VersionLine(InputMode mode);

// The nine lines of the summary (without line ends).
struct EntrySummary {
    std::array<QString, kSummaryLines> Lines;

    // What goes on the clipboard: the nine lines joined with CR LF, no line end after the last.
    QString ClipboardText() const;
    // What the entry window previews: lines 1 to 8, each followed by CR LF.
    QString PreviewText() const;
};

EntrySummary BuildEntrySummary(const EntryFigures& figures, const QString& entryName);

// A section title as lines 6 and 7 write it: its first "-" becomes the full-width "－", so that
// " - " stays the only separator on the line.
QString EntrySectionTitle(const QString& shortTitle);

// The entry window opens only when every chapter of the mode has a best whole-chapter time.
bool HasAllChapterRecords(const records::ChapterRankTables& tables);
// The same for the ChapterRankFile of `mode` below the program folder `root`.
bool HasAllChapterRecords(const QString& root, InputMode mode);

}  // namespace ranking
