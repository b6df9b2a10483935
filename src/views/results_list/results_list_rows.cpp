/*
 * Builds everything the results list shows from the loaded best records. BuildResultsList makes
 * twelve chapter rows from the whole-chapter bests and one row per section from the faster of its
 * through-run lap and its own best, and formats each row as text. OrderBySpeed then sorts row
 * indices by speed and fills the numbered speed-order lists and the best and worst boxes. The
 * List…Row mappings read ChapterOrder and SectionOrder, so they need a list from BuildResultsList,
 * and they assume List1 has one heading before each chapter's sections.
 */
#include "views/results_list/results_list_rows.h"

#include <algorithm>

#include "platform/number_format.h"
#include "scoring/scoring.h"
#include "views/results_common/results_common_rows.h"

namespace views {

namespace {

using corpus::InputMode;

// Stands in for an unusable time so that the comparison in SectionRowOf picks the other record;
// when both are missing, the row's speed is forced to 0.
constexpr float kMissingSeconds = 99999.0f;  // a section time that does not exist
// Shown instead of the speed, grade, miss-rate and date columns of a row without record; the
// section filler has one more dash column, where section rows show TH or JO.
const QString kChapterFiller = QStringLiteral("    -     -   -     -");
const QString kSectionFiller = QStringLiteral("    -     -   -     -    - ");

QString TitleOf(InputMode mode, int chapter, int section) {
    const QString& title = corpus::LookupSection(mode, chapter, section).ListTitle;
    return mode == InputMode::English ? QLatin1Char(' ') + title : title;
}

// Speed, grade and miss rate of a record of `seconds` and `misses` on the entry's counts.
void Measure(ResultRow& row, InputMode mode, const corpus::SectionInfo& entry, float seconds,
             std::int32_t misses, bool conversion) {
    // Speed counts romaji keystrokes when converting, but the grade always receives both counts
    // and the miss rate is always taken on KeyCount.
    const int k = conversion ? entry.RomajiKeyCount : entry.KeyCount;
    row.Speed = static_cast<float>(scoring::Speed(k, seconds));
    row.Grade = scoring::GradeOf(
                    mode, scoring::GradeValue(mode, seconds, entry.KeyCount, entry.RomajiKeyCount))
                    .Code;
    row.MissRate = static_cast<float>(scoring::MissRate(misses, entry.KeyCount));
}

QString RowText(const ResultRow& row, bool section) {
    // Speed 0 marks a row without record. Otherwise, for a speed of 250.5, the row is the title,
    // then "250.500" padded to width 8, the grade padded to 3, the miss rate with one decimal
    // padded to 5, a blank, the date as yymmdd, and the source, which chapter rows leave empty.
    if (row.Speed == 0.0f) return row.Title + (section ? kSectionFiller : kChapterFiller);
    return row.Title + platform::PadLeft(scoring::Fixed3(row.Speed), 8) +
           platform::PadLeft(row.Grade, 3) + platform::PadLeft(scoring::Fixed1(row.MissRate), 5) +
           QLatin1Char(' ') + DateDigits(row.Date) + row.Source;
}

// The stable sort keeps equal speeds in catalogue order, and rows without record (speed 0) come
// last, so a worst box shows "-" whenever any row of its kind lacks a record.
std::vector<int> SpeedOrder(const std::vector<ResultRow>& rows) {
    std::vector<int> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&rows](int a, int b) { return rows[a].Speed > rows[b].Speed; });
    return order;
}

QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    return text.mid(first, last - first);
}

BoxLine BoxLineOf(const ResultRow& row) {
    if (row.Speed == 0.0f) return {QStringLiteral("-"), QStringLiteral("-"), QString()};
    return {TrimBlanks(row.Title), scoring::Fixed3(row.Speed) + QStringLiteral("spm"), row.Grade};
}

// Linear search that returns -1 when the index is absent, for example for an out-of-range row.
int PositionOf(const std::vector<int>& order, int index) {
    const auto it = std::find(order.begin(), order.end(), index);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

}  // namespace

// Romaji, and any value no case names, falls through to the romaji caption; only kana has a
// conversion suffix.
QString ResultsListCaption(InputMode mode, bool romajiConversion) {
    switch (mode) {
        case InputMode::Kana:
            return romajiConversion ? QStringLiteral("成績一覧　（かな入力）　ローマ字換算")
                                    : QStringLiteral("成績一覧　（かな入力）");
        case InputMode::English:
            return QStringLiteral("成績一覧　（英語入力）");
        case InputMode::Romaji:
            break;
    }
    return QStringLiteral("成績一覧　（ローマ字入力）");
}

namespace {

// A chapter's line: its best whole-chapter run.
ResultRow ChapterRowOf(const records::BestRecords& best, int c, bool conversion) {
    const InputMode mode = best.Mode;
    const corpus::SectionInfo& entry = corpus::LookupSection(mode, c, corpus::kWholeChapter);
    ResultRow row;
    row.Title = TitleOf(mode, c, corpus::kWholeChapter);
    const records::RankEntry& record = best.ChapterBest[c];
    // Without a usable time the speed stays 0 and the grade shows "-", yet the miss rate is still
    // taken from the stored misses and the date is kept.
    if (IsUsableTime(record.Seconds)) {
        Measure(row, mode, entry, record.Seconds, record.Misses, conversion);
    } else {
        row.Grade = QStringLiteral("-");
        row.MissRate = static_cast<float>(scoring::MissRate(record.Misses, entry.KeyCount));
    }
    row.Date = best.ChapterBestDate[c];
    return row;
}

// A section's line: the faster of its lap inside whole-chapter runs (TH) and its own best (JO).
ResultRow SectionRowOf(const records::BestRecords& best, int c, int s, bool conversion) {
    const InputMode mode = best.Mode;
    const corpus::SectionInfo& entry = corpus::LookupSection(mode, c, s);
    const records::RankEntry& through = best.ThroughBest[s][c];
    const records::RankEntry& practice = best.PracticeBest[s][c];
    // A missing record becomes kMissingSeconds, so th < jo picks whichever record exists, and on a
    // tie the section's own best (JO) wins. For example, a lap of 40 s and no own best give " TH",
    // the through date and 40 s.
    const float th = IsUsableTime(through.Seconds) ? through.Seconds : kMissingSeconds;
    const float jo = IsUsableTime(practice.Seconds) ? practice.Seconds : kMissingSeconds;
    const bool useThrough = th < jo;
    const records::RankEntry& chosen = useThrough ? through : practice;
    ResultRow row;
    row.Title = TitleOf(mode, c, s);
    row.Source = useThrough ? QStringLiteral(" TH") : QStringLiteral(" JO");
    row.Date = useThrough ? best.ThroughBestDate[s][c] : best.PracticeBestDate[s][c];
    Measure(row, mode, entry, std::min(th, jo), chosen.Misses, conversion);
    // The placeholder time of a section without either record gives no speed.
    if (std::min(th, jo) == kMissingSeconds || row.Speed < 1.0f) row.Speed = 0.0f;
    return row;
}

// The speed-order lists List5 and List2 and the best and worst boxes.
void OrderBySpeed(ResultsList& list) {
    list.ChapterOrder = SpeedOrder(list.ChapterRows);
    list.SectionOrder = SpeedOrder(list.SectionRows);
    for (size_t p = 0; p < list.ChapterOrder.size(); ++p) {
        list.List5 << platform::PadLeft(QString::number(p + 1), 3) + QLatin1Char(' ') +
                          RowText(list.ChapterRows[list.ChapterOrder[p]], false);
    }
    for (size_t p = 0; p < list.SectionOrder.size(); ++p) {
        list.List2 << platform::PadLeft(QString::number(p + 1), 3) + QLatin1Char(' ') +
                          RowText(list.SectionRows[list.SectionOrder[p]], true);
    }
    // ChapterOrder always has 12 entries; its front and back are the fastest and slowest rows,
    // with rows lacking records last.
    list.BestChapter = BoxLineOf(list.ChapterRows[list.ChapterOrder.front()]);
    list.WorstChapter = BoxLineOf(list.ChapterRows[list.ChapterOrder.back()]);
    list.BestSection = BoxLineOf(list.SectionRows[list.SectionOrder.front()]);
    list.WorstSection = BoxLineOf(list.SectionRows[list.SectionOrder.back()]);
}

}  // namespace

ResultsList BuildResultsList(const records::BestRecords& best, bool romajiConversion) {
    ResultsList list;
    const InputMode mode = best.Mode;
    const bool conversion = romajiConversion && mode == InputMode::Kana;
    list.Mode = mode;
    list.RomajiConversion = conversion;
    list.Caption = ResultsListCaption(mode, conversion);
    list.ConversionLabel = ConversionLabel(conversion);
    for (int c = 0; c < kResultChapters; ++c) {
        list.ChapterRows.push_back(ChapterRowOf(best, c, conversion));
    }
    // List1 gets each chapter's heading followed by its sections, and SectionRows fills in
    // catalogue order; the List1 mappings below rely on exactly this layout.
    for (int c = 0; c < kResultChapters; ++c) {
        list.List1 << ChapterHeading(mode, c);
        for (int s = 0; s < records::SectionCountOf(c); ++s) {
            list.SectionRows.push_back(SectionRowOf(best, c, s, conversion));
            list.List1 << RowText(list.SectionRows.back(), true);
        }
    }
    for (const ResultRow& row : list.ChapterRows) list.List4 << RowText(row, false);
    OrderBySpeed(list);
    return list;
}

// Walks the chapters with `first` on each heading row: the heading gives -1, and the next n rows
// give that chapter's sections. For example, if chapter 0 has n sections, row 1 maps to
// FirstSectionIndex(0) and row n + 1 is chapter 1's heading. Rows past the end, and negative rows,
// give -1.
int SectionIndexOfList1Row(int row) {
    int first = 0;  // List1 row of the chapter's heading
    for (int c = 0; c < kResultChapters; ++c) {
        const int n = records::SectionCountOf(c);
        if (row == first) return -1;
        if (row > first && row <= first + n) return FirstSectionIndex(c) + row - first - 1;
        first += n + 1;
    }
    return -1;
}

// Finds the last chapter whose first index is not above `index`. Headings of chapters 0..c precede
// the row, hence index + c + 1; for example, FirstSectionIndex(1) lands on row
// FirstSectionIndex(1) + 2.
int List1RowOfSectionIndex(int index) {
    if (index < 0 || index >= kResultSections) return -1;
    int c = 0;
    while (c + 1 < kResultChapters && FirstSectionIndex(c + 1) <= index) ++c;
    return index + c + 1;
}

int List5RowOfList4Row(const ResultsList& list, int row) {
    return PositionOf(list.ChapterOrder, row);
}

int List4RowOfList5Row(const ResultsList& list, int row) {
    if (row < 0 || row >= static_cast<int>(list.ChapterOrder.size())) return -1;
    return list.ChapterOrder[static_cast<size_t>(row)];
}

int List2RowOfList1Row(const ResultsList& list, int row) {
    const int index = SectionIndexOfList1Row(row);
    return index < 0 ? -1 : PositionOf(list.SectionOrder, index);
}

int List1RowOfList2Row(const ResultsList& list, int row) {
    if (row < 0 || row >= static_cast<int>(list.SectionOrder.size())) return -1;
    return List1RowOfSectionIndex(list.SectionOrder[static_cast<size_t>(row)]);
}

}  // namespace views
