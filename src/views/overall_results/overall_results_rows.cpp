/*
 * Computes every string and figure of the overall results window from one mode's best records,
 * without touching widgets. Chapter rows show each chapter's whole-chapter best. Section rows pick
 * between a section's practice record and its through record. The totals add seconds and key
 * counts over every recorded chapter and every section with either record. The box derives the
 * grade value, speed, points and lit class from those totals.
 */
#include "views/overall_results/overall_results_rows.h"

#include <algorithm>
#include <cmath>

#include "platform/number_format.h"
#include "platform/program_name.h"
#include "scoring/scoring.h"
#include "views/results_common/results_common_rows.h"

namespace views {

namespace {

using corpus::InputMode;

bool ChapterRecorded(const records::BestRecords& best, int c) {
    // A chapter counts as recorded only with a nonzero date and a usable time. A time stored under
    // a zero date is treated as no record.
    return best.ChapterBestDate[c] != 0 && IsUsableTime(best.ChapterBest[c].Seconds);
}

// The record a section row shows: the practice record when there is no through record or the
// practice record is faster, otherwise the through record (a tie shows the through record).
struct SectionChoice {
    bool Any = false;
    bool Practice = false;
};
SectionChoice ChooseSectionRecord(const records::BestRecords& best, int s, int c) {
    const bool th = IsUsableTime(best.ThroughBest[s][c].Seconds);
    const bool jo = IsUsableTime(best.PracticeBest[s][c].Seconds);
    SectionChoice choice;
    choice.Any = th || jo;
    // For example, through 30.0 s and practice 28.5 s picks practice, while both at 30.0 s picks
    // through. Only a practice record picks practice. With neither record Practice is also true,
    // but Any is false and callers stop there.
    choice.Practice =
        !th || (jo && best.ThroughBest[s][c].Seconds > best.PracticeBest[s][c].Seconds);
    return choice;
}

int SpeedKeys(const corpus::SectionInfo& entry, bool conversion) {
    // Conversion changes only the key count used for speed. Grade and miss rate are computed the
    // same way with or without it.
    return conversion ? entry.RomajiKeyCount : entry.KeyCount;
}

scoring::Grade GradeOfTime(InputMode mode, const corpus::SectionInfo& entry, float seconds) {
    return scoring::GradeOf(
        mode, scoring::GradeValue(mode, seconds, entry.KeyCount, entry.RomajiKeyCount));
}

OverallChapterRow ChapterRow(const records::BestRecords& best, int c, bool conversion) {
    const InputMode mode = best.Mode;
    OverallChapterRow row;
    row.Name = ChapterCellName(mode, c);
    if (!ChapterRecorded(best, c)) {
        row.Speed = QStringLiteral("-");
        row.Grade = QStringLiteral("-");
        row.GradeFont = kTextFont;
        row.MissRate = QStringLiteral("-  ");
        row.Date = QStringLiteral("-");
        return row;
    }
    const corpus::SectionInfo& entry = corpus::LookupSection(mode, c, corpus::kWholeChapter);
    const records::RankEntry& record = best.ChapterBest[c];
    row.Recorded = true;
    // Speed uses the converted key count when conversion is on, but the miss rate always divides
    // by KeyCount.
    row.Speed = scoring::Fixed3(scoring::Speed(SpeedKeys(entry, conversion), record.Seconds));
    const scoring::Grade grade = GradeOfTime(mode, entry, record.Seconds);
    row.Grade = grade.Code;
    row.GradeFont = grade.Font;
    row.MissRate =
        scoring::Fixed1(scoring::MissRate(record.Misses, entry.KeyCount)) + QLatin1Char('%');
    row.MissTip = QStringLiteral("%1/%2").arg(record.Misses).arg(entry.KeyCount);
    row.Date = DateWithPoints(best.ChapterBestDate[c]);
    return row;
}

QString SectionRow(const records::BestRecords& best, int c, int s, bool conversion) {
    const InputMode mode = best.Mode;
    const QString label = CompactLabelOf(mode, c, s);
    const SectionChoice choice = ChooseSectionRecord(best, s, c);
    if (!choice.Any) {
        return label + QStringLiteral("    -   ") + QStringLiteral("  -") + QStringLiteral("   -") +
               QStringLiteral("     -  ") + QStringLiteral("  -");
    }
    const corpus::SectionInfo& entry = corpus::LookupSection(mode, c, s);
    const records::RankEntry& record =
        choice.Practice ? best.PracticeBest[s][c] : best.ThroughBest[s][c];
    const std::int32_t date =
        choice.Practice ? best.PracticeBestDate[s][c] : best.ThroughBestDate[s][c];
    // Fixed columns follow the label: speed padded to 8 characters, grade to 3, miss rate to 5,
    // then a space and the date. JO or TH marks whether the practice or the through record is
    // shown.
    return label +
           platform::PadLeft(
               scoring::Fixed3(scoring::Speed(SpeedKeys(entry, conversion), record.Seconds)), 8) +
           platform::PadLeft(GradeOfTime(mode, entry, record.Seconds).Code, 3) +
           platform::PadLeft(scoring::Fixed1(scoring::MissRate(record.Misses, entry.KeyCount)), 5) +
           QLatin1Char(' ') + DateDigits(date) +
           (choice.Practice ? QStringLiteral(" JO") : QStringLiteral(" TH"));
}

QString BoxTitle(InputMode mode) {
    switch (mode) {
        case InputMode::Kana:
            return QStringLiteral("かな入力　総合成績");
        case InputMode::English:
            return QStringLiteral("英語入力　総合成績");
        case InputMode::Romaji:
            break;
    }
    return QStringLiteral("ローマ字入力　総合成績");
}

}  // namespace

QString OverallResultsCaption(InputMode mode, bool romajiConversion) {
    switch (mode) {
        case InputMode::Kana:
            return romajiConversion
                       ? platform::kProgramCaption +
                             QStringLiteral("　　総合成績　（かな入力）　ローマ字換算")
                       : platform::kProgramCaption + QStringLiteral("　　総合成績　（かな入力）　");
        case InputMode::English:
            return platform::kProgramCaption + QStringLiteral("　　総合成績　（英語入力）");
        case InputMode::Romaji:
            break;
    }
    return platform::kProgramCaption + QStringLiteral("　　総合成績　（ローマ字入力）");
}

OverallTotals OverallTotalsOf(const records::BestRecords& best) {
    const InputMode mode = best.Mode;
    OverallTotals totals;
    for (int c = 0; c < kResultChapters; ++c) {
        // LatestDate takes chapter dates even for chapters not counted as recorded, plus practice
        // dates. Through-record dates are not compared.
        totals.LatestDate = std::max(totals.LatestDate, best.ChapterBestDate[c]);
        if (ChapterRecorded(best, c)) {
            const corpus::SectionInfo& entry =
                corpus::LookupSection(mode, c, corpus::kWholeChapter);
            totals.T += best.ChapterBest[c].Seconds;
            totals.K += entry.KeyCount;
            totals.R += entry.RomajiKeyCount;
        } else {
            // One unrecorded chapter is enough to make the box provisional and grey and to keep
            // every class unlit.
            totals.Incomplete = true;
        }
        for (int s = 0; s < records::SectionCountOf(c); ++s) {
            totals.LatestDate = std::max(totals.LatestDate, best.PracticeBestDate[s][c]);
            const SectionChoice choice = ChooseSectionRecord(best, s, c);
            if (!choice.Any) continue;
            const corpus::SectionInfo& entry = corpus::LookupSection(mode, c, s);
            totals.T +=
                choice.Practice ? best.PracticeBest[s][c].Seconds : best.ThroughBest[s][c].Seconds;
            totals.K += entry.KeyCount;
            totals.R += entry.RomajiKeyCount;
        }
    }
    return totals;
}

OverallBox OverallBoxOf(InputMode mode, const OverallTotals& totals, bool romajiConversion) {
    OverallBox box;
    box.Title = BoxTitle(mode);
    box.Grey = totals.Incomplete;
    if (totals.Incomplete) box.Provisional = QStringLiteral("( 仮・予測 )");
    const bool english = mode == InputMode::English;
    // English grades by KeyCount and the other modes by RomajiKeyCount, whatever the conversion
    // state.
    const double gradeKeys = static_cast<double>(english ? totals.K : totals.R);
    // With no seconds or no grading keys every value is a dash. LitClass stays -1, GradeValue
    // stays 0, and no division happens.
    if (totals.T == 0 || gradeKeys <= 0) {
        box.Points = box.Speed = box.Grade = box.Date = QStringLiteral("-");
        return box;
    }
    // The grade value is the seconds per 400 grading keys. For example, T = 600 s over 4000 keys
    // gives x = 60.
    const double x = totals.T * 400.0 / gradeKeys;
    box.GradeValue = x;
    const double speedKeys = static_cast<double>(romajiConversion ? totals.R : totals.K);
    // Keys per minute: 3000 keys over 600 s gives "300.000".
    box.Speed = scoring::Fixed3(60.0 * speedKeys / totals.T);
    box.Grade = scoring::GradeOf(mode, x).Code;
    box.Points = platform::FormatFixed(scoring::OverallPoints(mode, totals.T, gradeKeys), 0);
    box.Date = DateWithPoints(totals.LatestDate);
    // A class is lit only when every chapter is recorded; provisional totals still get a grade
    // code.
    if (!totals.Incomplete) box.LitClass = scoring::GradeBandOf(mode, x);
    return box;
}

OverallResults BuildOverallResults(const records::BestRecords& best, int chapter,
                                   bool romajiConversion) {
    OverallResults view;
    const InputMode mode = best.Mode;
    // Conversion is honoured only in kana, so the caption, label and speeds of other modes ignore
    // the flag.
    const bool conversion = romajiConversion && mode == InputMode::Kana;
    view.Mode = mode;
    view.RomajiConversion = conversion;
    // Clamped here too, so List1 always lists an existing chapter.
    view.Chapter = std::clamp(chapter, 0, kResultChapters - 1);
    view.Caption = OverallResultsCaption(mode, conversion);
    view.ConversionLabel = ConversionLabel(conversion);
    for (int c = 0; c < kResultChapters; ++c) view.Chapters[c] = ChapterRow(best, c, conversion);
    view.List1 << ChapterHeading(mode, view.Chapter);
    for (int s = 0; s < records::SectionCountOf(view.Chapter); ++s) {
        view.List1 << SectionRow(best, view.Chapter, s, conversion);
    }
    view.Totals = OverallTotalsOf(best);
    view.Box = OverallBoxOf(mode, view.Totals, conversion);
    return view;
}

}  // namespace views
