/*
 * Reads one input mode's stored data into a ModeStore. LoadModeStore fills the rank tables, the
 * history totals and the day files, and then reads every run file through LoadStoredRuns only when
 * `withRuns` is set. Day files are found by listing the history folder and sorting them by number.
 * TableOf maps a Range to its rank table and answers a chapter or section out of range with an
 * empty table.
 */
#include "progress/record_store.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace progress {

using namespace records;

QString RangeName(const Range& range) {
    return range.WholeChapter() ? QStringLiteral("%1-T").arg(range.Chapter)
                                : QStringLiteral("%1-%2").arg(range.Chapter).arg(range.Section);
}

const RankTable& ModeStore::TableOf(const Range& range) const {
    // A function-local static lives for the whole program, so the reference handed back for a bad
    // range never dangles.
    static const RankTable kNone{};
    if (range.Chapter < 0 || range.Chapter >= kChapterTables) return kNone;
    if (range.WholeChapter()) return Chapters[static_cast<size_t>(range.Chapter)];
    if (range.Section < 0 || range.Section >= kSectionTables) return kNone;
    return Practice[static_cast<size_t>(range.Chapter)][static_cast<size_t>(range.Section)];
}

const corpus::SectionInfo& SectionOf(InputMode mode, const Range& range) {
    return corpus::LookupSection(mode, range.Chapter, range.Section);
}

std::vector<StoredRun> LoadStoredRuns(const QString& root, InputMode mode) {
    std::vector<StoredRun> runs;
    for (int c = 0; c < kChapterTables; ++c) {
        // s = -1 stands for the whole chapter, so each chapter's own runs come before its
        // sections.
        for (int s = -1; s < SectionCountOf(c); ++s) {
            const Range range{c, s < 0 ? corpus::kWholeChapter : s};
            for (RunFileKind kind : {RunFileKind::BestRun, RunFileKind::LastRun}) {
                const QString path = RunFilePath(root, mode, kind, c, range.Section);
                RunFile file = ReadRunFile(path, RunFileForm::Of(mode, c, range.Section));
                // A zero run time marks an empty slot, and such a file is dropped rather than kept
                // with an empty log.
                if (file.Header.RunSeconds == 0.0f) continue;  // no run stored
                runs.push_back({range, kind, std::move(file)});
            }
        }
    }
    return runs;
}

ModeStore LoadModeStore(const QString& root, InputMode mode, bool withRuns) {
    ModeStore store;
    store.Mode = mode;
    LoadModeRankTables(root, mode, store);

    const QString totalsPath = HistoryTotalsFilePath(root, mode);
    store.Totals = ReadHistoryTotalsFile(totalsPath);
    // Day files by listing the folder: a damaged day count in "Sogo.log" must not decide how
    // many names are tried.
    static const QRegularExpression dayName(QStringLiteral("^ (\\d{5,9})\\.log$"));
    const QDir past(HistoryFolder(root, mode));
    for (const QString& name : past.entryList(QDir::Files)) {
        const QRegularExpressionMatch m = dayName.match(name);
        if (!m.hasMatch()) continue;
        const int number = m.captured(1).toInt();
        // Numbers up to kFirstDayFileNumber are skipped, as are names that lack the leading space,
        // the five to nine digits or the ".log" ending.
        if (number <= kFirstDayFileNumber) continue;
        store.Days.push_back({number, ReadHistoryDayFile(past.filePath(name))});
    }
    // Sorting by the parsed number keeps days in numeric order even where the names differ in
    // digit count, so 99999 comes before 100000.
    std::sort(store.Days.begin(), store.Days.end(),
              [](const StoredDay& a, const StoredDay& b) { return a.Number < b.Number; });

    if (withRuns) store.Runs = LoadStoredRuns(root, mode);
    return store;
}

}  // namespace progress
