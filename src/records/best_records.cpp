/*
 * Reads a mode's rank files into full tables, then keeps only the top slot and best date of each
 * table. LoadModeRankTables fills the chapter tables and, per chapter, its through and practice
 * tables. LoadBestRecords runs it on a heap-held table set and copies slot 0 of each table into
 * the arrays indexed [section][chapter].
 */
#include "records/best_records.h"

#include <memory>

namespace records {

void LoadModeRankTables(const QString& root, InputMode mode, ModeRankTables& tables) {
    tables.Chapters = ReadChapterRankFile(ChapterRankFilePath(root, mode));
    for (int c = 0; c < kChapterTables; ++c) {
        const auto i = static_cast<size_t>(c);
        const int n = SectionCountOf(c);
        // Passing n makes the reader fill only the chapter's first n section tables.
        tables.Through[i] = ReadSectionRankFile(ThroughRankFilePath(root, mode, c), n);
        tables.Practice[i] = ReadSectionRankFile(PracticeRankFilePath(root, mode, c), n);
    }
}

BestRecords LoadBestRecords(const QString& root, InputMode mode) {
    BestRecords best;
    best.Mode = mode;
    best.RankFolder = RankFolder(root, mode);
    best.ChapterRankFileName = ChapterRankFilePath(root, mode);

    const auto tables = std::make_unique<ModeRankTables>();  // 1 MB: kept off the stack
    LoadModeRankTables(root, mode, *tables);
    for (int c = 0; c < kChapterTables; ++c) {
        const auto i = static_cast<size_t>(c);
        // Slot 0 is the fastest time, because runs are inserted in ascending order of seconds.
        best.ChapterBest[i] = tables->Chapters[i][0];
        best.ChapterBestDate[i] = tables->Chapters[i].BestDate();
        for (int s = 0; s < SectionCountOf(c); ++s) {
            best.ThroughBest[s][i] = tables->Through[i][s][0];
            best.ThroughBestDate[s][i] = tables->Through[i][s].BestDate();
            best.PracticeBest[s][i] = tables->Practice[i][s][0];
            best.PracticeBestDate[s][i] = tables->Practice[i][s].BestDate();
        }
    }
    return best;
}

}  // namespace records
