/*
 * Turns the records read from one mode's history files into the texts of the practice history
 * window. OpenPracticeHistory reads the totals and the newest day file, and ReadDayAtPosition
 * swaps in another day's file. BuildPracticeHistory then formats the totals, one row per chapter
 * from its whole-chapter slot, and the listed chapter's sections. Day files are numbered from 1
 * (the oldest) to D (the newest), while scroll positions count from the newest, and DayOfPosition
 * converts between the two.
 */
#include "views/practice_history/practice_history_rows.h"

#include <algorithm>
#include <cmath>

#include "platform/number_format.h"
#include "platform/program_name.h"
#include "scoring/scoring.h"
#include "views/results_common/results_common_rows.h"

namespace views {

namespace {

using corpus::InputMode;

// The day's best time of a slot, 0 when there was no finished run (or the value is unreadable).
float DayBest(const records::HistoryDay& day, int slot) {
    // A NaN, infinite, zero or negative best time counts as no finished run, so later code only
    // needs to test for 0.
    const float t = day.Slots[static_cast<size_t>(slot)].BestSeconds;
    return std::isfinite(t) && t > 0.0f ? t : 0.0f;
}

scoring::Grade GradeOfTime(InputMode mode, const corpus::SectionInfo& entry, float seconds) {
    return scoring::GradeOf(
        mode, scoring::GradeValue(mode, seconds, entry.KeyCount, entry.RomajiKeyCount));
}

}  // namespace

// A negative day count, such as one read from a damaged file, becomes 0, which keeps the position
// clamps and the range of day files non-negative.
int PracticeDayCount(const records::HistoryTotals& totals) { return std::max(totals.DayCount, 0); }

// With D = 10, position 1 gives day 10 (the newest) and position 10 gives day 1.
int DayOfPosition(int dayCount, int position) { return dayCount - position + 1; }

PracticeHistoryFiles OpenPracticeHistory(const QString& root, InputMode mode, int* position) {
    PracticeHistoryFiles files;
    files.Mode = mode;
    files.Totals = records::ReadHistoryTotalsFile(records::HistoryTotalsFilePath(root, mode));
    const int days = PracticeDayCount(files.Totals);
    // The newest day file, number D, is read even when D is 0. Paging then stays off, because
    // position becomes 1 only when D > 0 and that day carries a date.
    files.Day = records::ReadHistoryDayFile(records::HistoryDayFilePath(root, mode, days));
    *position = days > 0 && files.Day.Date != 0 ? 1 : 0;
    return files;
}

void ReadDayAtPosition(PracticeHistoryFiles& files, const QString& root, int position) {
    // Only Day is replaced; Totals stays as read on opening.
    const int day = DayOfPosition(PracticeDayCount(files.Totals), position);
    files.Day = records::ReadHistoryDayFile(records::HistoryDayFilePath(root, files.Mode, day));
}

QString PracticeHistoryCaption(InputMode mode) {
    switch (mode) {
        case InputMode::Kana:
            return platform::kProgramCaption + QStringLiteral("　（かな入力）　　練習実績");
        case InputMode::English:
            return platform::kProgramCaption + QStringLiteral("　（英語入力）　　練習実績");
        case InputMode::Romaji:
            // Romaji, and any value not listed above, falls through to the ローマ字入力 caption below.
            break;
    }
    return platform::kProgramCaption + QStringLiteral("　（ローマ字入力）　　練習実績");
}

QString DurationText(double seconds) {
    // Beyond a few thousand years of practice a float total has lost its seconds anyway.
    const double limit = 1e14;
    const std::int64_t total =
        std::isfinite(seconds) && seconds > 0 ? std::llround(std::min(seconds, limit)) : 0;
    // Hours are not wrapped and may run past two digits. For example, 19125345 s gives 5312 h, 35
    // min and 45 s, shown as "5312:35:45".
    const std::int64_t hours = total / 3600;
    const int minutes = static_cast<int>(total / 60 % 60);
    const int secs = static_cast<int>(total % 60);
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(secs, 2, 10, QLatin1Char('0'));
}

PracticeHistory BuildPracticeHistory(const PracticeHistoryFiles& files, int position, int chapter) {
    PracticeHistory view;
    const InputMode mode = files.Mode;
    const records::HistoryTotals& totals = files.Totals;
    const records::HistoryDay& day = files.Day;
    view.Mode = mode;
    view.Chapter = std::clamp(chapter, 0, kResultChapters - 1);
    view.DayCount = PracticeDayCount(totals);
    // A position outside 0..D is clamped into it, and a position of 0 disables paging.
    view.Position = std::clamp(position, 0, view.DayCount);
    view.ScrollEnabled = view.Position > 0;
    view.Caption = PracticeHistoryCaption(mode);

    view.PositionText = QString::number(view.Position);
    view.DayCountText = QString::number(view.DayCount);
    // With no shown position, or a day file without a date, the date shows "-" even though the
    // day's other figures are still formatted.
    view.Date = view.Position > 0 && day.Date != 0 ? DateWithPoints(day.Date) : QStringLiteral("-");
    view.Practice = DurationText(day.PracticeSeconds);
    view.Interruptions = QString::number(day.Interruptions);
    view.Lost = DurationText(day.LostSeconds);
    view.TotalDays = QString::number(view.DayCount);
    view.TotalPractice = DurationText(totals.PracticeSeconds);
    view.TotalInterruptions = QString::number(totals.Interruptions);
    view.TotalLost = DurationText(totals.LostSeconds);

    for (int c = 0; c < kResultChapters; ++c) {
        // Each chapter row uses that chapter's whole-chapter slot, not a sum over its sections.
        const int slot = records::SectionSlot(c, corpus::kWholeChapter);
        const corpus::SectionInfo& entry = corpus::LookupSection(mode, c, corpus::kWholeChapter);
        HistoryChapterRow& row = view.Chapters[c];
        row.Name = ChapterCellName(mode, c);
        row.RunsAll = QString::number(totals.Slots[slot].Runs);
        row.RunsDay = QString::number(day.Slots[slot].Runs);
        const float t = DayBest(day, slot);
        // A run and its grade are shown only when there is a usable best time. Otherwise the row
        // keeps the dashes and the plain text font.
        if (t != 0.0f) {
            row.Speed = scoring::Fixed3(scoring::Speed(entry.KeyCount, t));
            const scoring::Grade grade = GradeOfTime(mode, entry, t);
            row.Grade = grade.Code;
            row.GradeFont = grade.Font;
        } else {
            row.Speed = QStringLiteral("-     ");
            row.Grade = QStringLiteral("-");
            row.GradeFont = kTextFont;
        }
    }

    view.List1 << ChapterHeading(mode, view.Chapter);
    for (int s = 0; s < records::SectionCountOf(view.Chapter); ++s) {
        const int slot = records::SectionSlot(view.Chapter, s);
        const corpus::SectionInfo& entry = corpus::LookupSection(mode, view.Chapter, s);
        const float t = DayBest(day, slot);
        // A section without a finished run that day shows dashes; a run always has its grade.
        const QString speed =
            t != 0.0f ? platform::PadLeft(scoring::Fixed3(scoring::Speed(entry.KeyCount, t)), 10)
                      : QStringLiteral("      -   ");
        // The dash texts have the same widths as the padded values (10 and 3 characters), so the
        // list columns stay aligned whether or not a section was run.
        const QString grade = t != 0.0f ? platform::PadLeft(GradeOfTime(mode, entry, t).Code, 3)
                                        : QStringLiteral("  -");
        // Each row is the compact section label, then the runs over all days padded to 6, the
        // speed to 10, the grade to 3, and the day's runs to 5.
        view.List1 << CompactLabelOf(mode, view.Chapter, s) +
                          platform::PadLeft(QString::number(totals.Slots[slot].Runs), 6) + speed +
                          grade + platform::PadLeft(QString::number(day.Slots[slot].Runs), 5);
    }
    return view;
}

}  // namespace views
