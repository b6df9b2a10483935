#include "records/best_records.h"

namespace records {

BestRecords LoadBestRecords(const QString& root, InputMode mode) {
    BestRecords best;
    best.Mode = mode;
    best.RankFolder = RankFolder(root, mode);
    best.ChapterRankFileName = ChapterRankFilePath(root, mode);

    const ChapterRankTables chapters = ReadChapterRankFile(best.ChapterRankFileName);
    for (int c = 0; c < kChapterTables; ++c) {
        best.ChapterBest[c] = chapters[c][0];
        best.ChapterBestDate[c] = chapters[c].BestDate();
    }
    for (int c = 0; c < kChapterTables; ++c) {
        const int n = SectionCountOf(c);
        const SectionRankTables through =
            ReadSectionRankFile(ThroughRankFilePath(root, mode, c), n);
        for (int s = 0; s < n; ++s) {
            best.ThroughBest[s][c] = through[s][0];
            best.ThroughBestDate[s][c] = through[s].BestDate();
        }
        const SectionRankTables practice =
            ReadSectionRankFile(PracticeRankFilePath(root, mode, c), n);
        for (int s = 0; s < n; ++s) {
            best.PracticeBest[s][c] = practice[s][0];
            best.PracticeBestDate[s][c] = practice[s].BestDate();
        }
    }
    return best;
}

}  // namespace records
