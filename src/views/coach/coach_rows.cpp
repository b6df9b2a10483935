/*
 * Turns the coach model into display strings: a summary line, up to 20 costly key pairs, and up to
 * 5 sections with their forecast and key text. The pairs shown become the weak set, and each
 * section's key text is marked wherever two neighbouring keys form a weak pair.
 */
#include "views/coach/coach_rows.h"

#include <set>
#include <utility>

#include "progress/weak_keys.h"

namespace views {

QString CoachEmptyHint() {
    return QStringLiteral(
        "まだ練習の記録がありません。このモードで何回か練習すると、時間のかかるキーの"
        "組み合わせと、それを練習できる段落がここに表示されます。");
}

QString SectionLabel(int chapter, int section) {
    QString chapterName =
        corpus::LookupSection(corpus::InputMode::Romaji, chapter, corpus::kWholeChapter)
            .EntryPrefix;
    // A prefix such as "第3章 - " loses its 3-character separator, so with the title "第10条" the
    // label reads "第3章 第10条". An empty prefix leaves the title alone.
    if (chapterName.endsWith(QStringLiteral(" - "))) chapterName.chop(3);
    const QString title =
        corpus::LookupSection(corpus::InputMode::Romaji, chapter, section).ShortTitle;
    return chapterName.isEmpty() ? title : chapterName + u' ' + title;
}

QString ForecastText(int chapter, int section, double savedMs) {
    return QStringLiteral("%1: 約 %2 秒短縮 / 回")
        .arg(SectionLabel(chapter, section), QString::number(savedMs / 1000.0, 'f', 1));
}

CoachRows BuildCoachRows(const coach::CoachModel& model, const corpus::RomajiSpelling& spelling) {
    CoachRows rows;
    rows.Empty = model.Runs == 0;
    if (rows.Empty) return rows;
    rows.Summary = QStringLiteral("%1 回の練習・%2 キー　中央値 %3 ms・ミスからの回復 %4 ms")
                       .arg(model.Runs)
                       .arg(model.Keys)
                       .arg(model.MedianMs)
                       .arg(model.MissMedianMs);
    std::set<std::pair<QString, QString>> weak;
    for (const coach::PairStat& p : model.Pairs) {
        // The loop stops at the first pair whose cost is not positive, or once 20 rows are filled,
        // so only the listed pairs are marked in the sections below.
        if (p.CostMs <= 0 || static_cast<int>(rows.Pairs.size()) >= kCoachPairRows) break;
        weak.insert({p.Prev, p.Key});
        CoachPairRow row;
        row.Pair = progress::KeyLabel(p.Prev) + QStringLiteral(" → ") + progress::KeyLabel(p.Key);
        row.Count = QString::number(p.Count);
        row.Misses = QString::number(p.Misses);
        row.Median = QStringLiteral("%1 ms").arg(p.MedianMs);
        row.Cost = QStringLiteral("%1 ms").arg(QString::number(p.CostMs, 'f', 1));
        if (p.RecentMedianMs >= 0 && p.EarlierMedianMs >= 0)
            row.Trend = QStringLiteral("%1 → %2 ms").arg(p.EarlierMedianMs).arg(p.RecentMedianMs);
        rows.Pairs.push_back(std::move(row));
    }
    for (const coach::SectionForecast& s : model.Sections) {
        if (s.SavedMs <= 0 || static_cast<int>(rows.Sections.size()) >= kCoachSectionRows) break;
        CoachSectionRow row;
        row.Chapter = s.Chapter;
        row.Section = s.Section;
        row.Forecast = ForecastText(s.Chapter, s.Section, s.SavedMs);
        const std::vector<QString> keys =
            coach::SectionKeys(model.Mode, s.Chapter, s.Section, spelling);
        int end = 0;  // end of the last mark
        // Each weak pair is marked from the start of its first key to the end of its second, and
        // overlapping marks merge. With keys "k", "y", "a" and both pairs weak, i=1 gives mark {0,
        // 2} and end 2. Then i=2 has start 1, which is below end 2, so the mark grows to length 3.
        for (size_t i = 0; i < keys.size(); ++i) {
            const int at = static_cast<int>(row.KeyText.size());
            row.KeyText += keys[i];
            if (i == 0 || !weak.count({keys[i - 1], keys[i]})) continue;
            const int start = at - static_cast<int>(keys[i - 1].size());
            if (!row.Marks.empty() && start < end) {
                row.Marks.back().Length = at + static_cast<int>(keys[i].size()) - row.Marks.back().Start;
            } else {
                row.Marks.push_back({start, at + static_cast<int>(keys[i].size()) - start});
            }
            end = at + static_cast<int>(keys[i].size());
        }
        rows.Sections.push_back(std::move(row));
    }
    return rows;
}

}  // namespace views
