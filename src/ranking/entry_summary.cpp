#include "ranking/entry_summary.h"

#include <QDate>
#include <algorithm>
#include <cmath>

#include "platform/number_format.h"
#include "ranking/check_value.h"

namespace ranking {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kSeparator = QStringLiteral(" - ");

// A stored best time that is a record: positive and finite, not the empty-slot value 9999 (a
// damaged file may hold anything).
bool IsRecord(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f && seconds != records::kEmptySeconds;
}

double TimeOrMissing(float seconds) {
    // A missing time still enters TotalSeconds: each missing chapter or section adds 99999 seconds
    // and pulls the overall figures down rather than being left out.
    return IsRecord(seconds) ? static_cast<double>(seconds) : kMissingSeconds;
}

// Index of the fastest and of the slowest item; on equal speeds the earlier item counts as the
// faster, so the best is the first of the fastest and the worst the last of the slowest.
template <typename Items>
std::pair<int, int> BestAndWorst(const Items& items) {
    // With fewer than two items the loop does nothing and both indices stay 0. The strict > keeps
    // the first of equally fast items as best, and <= moves worst to the last of equally slow
    // items.
    int best = 0;
    int worst = 0;
    for (int i = 1; i < static_cast<int>(items.size()); ++i) {
        const double speed = items[static_cast<size_t>(i)].Speed();
        if (speed > items[static_cast<size_t>(best)].Speed()) best = i;
        if (speed <= items[static_cast<size_t>(worst)].Speed()) worst = i;
    }
    return {best, worst};
}

}  // namespace

int EntryKeyCount(InputMode mode, int chapter, int section) {
    const corpus::SectionInfo& info = corpus::LookupSection(mode, chapter, section);
    return mode == InputMode::English ? info.KeyCount : info.RomajiKeyCount;
}

double EntryFigures::OverallPoints() const {
    return scoring::OverallPoints(Mode, TotalSeconds, TotalKeys);
}

double EntryFigures::OverallSpeed() const {
    // Keystrokes per minute: 1200 keys in 600 seconds give 60 × 1200 / 600 = 120. Zero seconds
    // give 0 instead of a division.
    return TotalSeconds > 0 ? 60.0 * TotalKeys / TotalSeconds : 0.0;
}

scoring::Grade EntryFigures::OverallGrade() const {
    // The grade value is seconds per 400 keystrokes, so 600 seconds for 1200 keys give 200. With
    // no keys it falls back to kMissingSeconds.
    const double value = TotalKeys > 0 ? TotalSeconds * 400.0 / TotalKeys : kMissingSeconds;
    return scoring::GradeOf(Mode, value);
}

scoring::Grade EntryFigures::GradeOf(const EntryItem& item) const {
    return scoring::GradeOf(Mode, scoring::GradeValue(Mode, item.Seconds, item.Keys, item.Keys));
}

EntryFigures ComputeEntryFigures(const records::BestRecords& best) {
    EntryFigures f;
    f.Mode = best.Mode;
    for (int c = 0; c < corpus::kChapterCount; ++c) {
        EntryItem& item = f.Chapters[static_cast<size_t>(c)];
        item.Chapter = c;
        item.Keys = EntryKeyCount(f.Mode, c, corpus::kWholeChapter);
        item.Seconds = TimeOrMissing(best.ChapterBest[c].Seconds);
        // A missing chapter keeps Date 0, which never raises AchievementDate.
        if (item.Seconds != kMissingSeconds) item.Date = best.ChapterBestDate[c];
        f.TotalSeconds += item.Seconds;
        f.TotalKeys += item.Keys;
        f.AchievementDate = std::max(f.AchievementDate, item.Date);
    }
    for (int c = 0; c < corpus::kChapterCount; ++c) {
        for (int s = 0; s < corpus::SectionCount(c); ++s) {
            EntryItem item;
            item.Chapter = c;
            item.Section = s;
            item.Keys = EntryKeyCount(f.Mode, c, s);
            // The through and practice tables are indexed section first and chapter second, unlike
            // ChapterBest.
            const double through = TimeOrMissing(best.ThroughBest[s][c].Seconds);
            const double practice = TimeOrMissing(best.PracticeBest[s][c].Seconds);
            // Because the test is strictly smaller, an equal time goes to practice. When both are
            // missing, the practice branch gives kMissingSeconds and no date.
            if (through < practice) {
                item.Seconds = through;
                item.Date = best.ThroughBestDate[s][c];
            } else {
                item.Seconds = practice;
                if (practice != kMissingSeconds) item.Date = best.PracticeBestDate[s][c];
            }
            f.TotalSeconds += item.Seconds;
            f.TotalKeys += item.Keys;
            f.AchievementDate = std::max(f.AchievementDate, item.Date);
            // Sections are appended chapter by chapter and section by section, so BestAndWorst
            // breaks ties toward the lower chapter and the earlier section.
            f.Sections.push_back(item);
        }
    }
    std::tie(f.BestChapter, f.WorstChapter) = BestAndWorst(f.Chapters);
    std::tie(f.BestSection, f.WorstSection) = BestAndWorst(f.Sections);
    return f;
}

QString EntrySectionTitle(const QString& shortTitle) {
    QString title = shortTitle;
    const qsizetype hyphen = title.indexOf(QLatin1Char('-'));
    // Only the first hyphen is replaced: "3-10" becomes "3－10", and a title without a hyphen is
    // unchanged.
    if (hyphen >= 0) title[hyphen] = QChar(0xFF0D);  // "－"
    return title;
}

QString LineCaption(int line) {
    static const std::array<QString, kSummaryLines> kCaptions = {
        QStringLiteral("◆掲載名（ハンドルネーム）: "),
        QString(),
        QStringLiteral("★総合ポイント : "),
        QStringLiteral("◇BestTH : "),
        QStringLiteral("◇WorstTH : "),
        QStringLiteral("◇BestJO : "),
        QStringLiteral("◇WorstJO : "),
        QStringLiteral("◆達成日 : "),
        QStringLiteral("○CheckNO : "),
    };
    // Index 1 and any index outside 0..8 give an empty caption. VerifyEntry skips index 1 when it
    // checks captions and compares that line with VersionLine instead.
    return line >= 0 && line < kSummaryLines ? kCaptions[static_cast<size_t>(line)] : QString();
}

QString VersionLine(InputMode mode) {
    switch (mode) {
        case InputMode::Kana:
            return QStringLiteral("【ホシカゼ憲法Ｋ】: ver3.0.0");
        case InputMode::English:
            return QStringLiteral("【ホシカゼ憲法Ｅ】: ver3.0.0");
        case InputMode::Romaji:
            break;
    }
    // Romaji, and any value outside the three named modes, gets the R line.
    return QStringLiteral("【ホシカゼ憲法Ｒ】: ver3.0.0");
}

EntrySummary BuildEntrySummary(const EntryFigures& f, const QString& entryName) {
    auto speedAndGrade = [&f](const EntryItem& item) {
        return scoring::Fixed3(item.Speed()) + QLatin1Char(',') + f.GradeOf(item).Code;
    };
    auto chapterLine = [&](int line, int index) {
        const EntryItem& item = f.Chapters[static_cast<size_t>(index)];
        return LineCaption(line) +
               corpus::LookupSection(f.Mode, item.Chapter, corpus::kWholeChapter).EntryPrefix +
               speedAndGrade(item);
    };
    auto sectionLine = [&](int line, int index) {
        const EntryItem& item = f.Sections[static_cast<size_t>(index)];
        return LineCaption(line) +
               EntrySectionTitle(
                   corpus::LookupSection(f.Mode, item.Chapter, item.Section).ShortTitle) +
               kSeparator + speedAndGrade(item);
    };

    EntrySummary summary;
    auto& lines = summary.Lines;
    lines[0] = LineCaption(0) + entryName;
    lines[1] = VersionLine(f.Mode);
    // Points are rounded to a whole number, then follow the separator, the speed written by
    // Fixed3, a comma and the grade code.
    lines[2] = LineCaption(2) + platform::FormatFixed(f.OverallPoints(), 0) + kSeparator +
               scoring::Fixed3(f.OverallSpeed()) + QLatin1Char(',') + f.OverallGrade().Code;
    lines[3] = chapterLine(3, f.BestChapter);
    lines[4] = chapterLine(4, f.WorstChapter);
    lines[5] = sectionLine(5, f.BestSection);
    lines[6] = sectionLine(6, f.WorstSection);
    lines[7] = LineCaption(7) +
               records::DateOfDayNumber(f.AchievementDate).toString(QStringLiteral("yy.MM.dd"));
    QStringList checked;
    for (int i = 0; i < kCheckedLineCount; ++i) checked << lines[kFirstCheckedLine + i];
    lines[8] = LineCaption(8) + CheckValue(checked);
    return summary;
}

QString EntrySummary::ClipboardText() const {
    QStringList all(Lines.begin(), Lines.end());
    return all.join(kCrLf);
}

QString EntrySummary::PreviewText() const {
    QString text;
    // The loop stops before the last line, so the check value is left out of the preview.
    for (int i = 0; i < kSummaryLines - 1; ++i) text += Lines[static_cast<size_t>(i)] + kCrLf;
    return text;
}

bool HasAllChapterRecords(const records::ChapterRankTables& tables) {
    return std::none_of(tables.begin(), tables.end(), [](const records::RankTable& table) {
        // Only the first entry of each table is tested, with the same IsRecord rule the figures
        // use, so a 9999 or a damaged value there counts as no record.
        return !IsRecord(table[0].Seconds);
    });
}

bool HasAllChapterRecords(const QString& root, InputMode mode) {
    return HasAllChapterRecords(
        records::ReadChapterRankFile(records::ChapterRankFilePath(root, mode)));
}

}  // namespace ranking
