/*
 * Builds the goal dialog's caption for an input mode. It also flattens one mode's best records
 * into the list the goal value cells are computed from, pairing each record's time with the key
 * counts of its range.
 */
#include "views/goal_dialog/goal_dialog_rows.h"

#include "corpus/corpus.h"

namespace views {

QString GoalDialogCaption(InputMode mode) {
    const QString base = QStringLiteral("目標設定、目標インジケーター設定");
    switch (mode) {
        case InputMode::Kana:
            return base + QStringLiteral("（かな入力）");
        case InputMode::English:
            return base + QStringLiteral("（英語入力）");
        case InputMode::Romaji:
            break;
    }
    // Romaji, and any mode value the switch does not name, ends up with the romaji caption.
    return base + QStringLiteral("（ローマ字入力）");
}

std::vector<settings::BestRecord> GoalCellRecords(const records::BestRecords& best) {
    std::vector<settings::BestRecord> out;
    auto add = [&](float seconds, int chapter, int section) {
        const corpus::SectionInfo& info = corpus::LookupSection(best.Mode, chapter, section);
        out.push_back({seconds, info.KeyCount, info.RomajiKeyCount});
    };
    // Output order is chapter by chapter: the whole-chapter best first, then each section of that
    // chapter in order. PracticeBest is indexed section first, then chapter.
    for (int chapter = 0; chapter < corpus::kChapterCount; ++chapter) {
        add(best.ChapterBest[chapter].Seconds, chapter, corpus::kWholeChapter);
        for (int section = 0; section < corpus::SectionCount(chapter); ++section) {
            add(best.PracticeBest[section][chapter].Seconds, chapter, section);
        }
    }
    return out;
}

}  // namespace views
