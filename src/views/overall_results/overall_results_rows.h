#pragma once

// frmSougou, the overall results: the best whole-chapter run of every chapter, the section
// bests of one chosen chapter, and the overall points, speed, grade and class of all best
// records together. Everything the window shows is computed here.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "records/best_records.h"

namespace views {

// One chapter row of the left panel.
struct OverallChapterRow {
    QString Name;  // the dark name cell
    bool Recorded = false;
    QString Speed;      // "#0.000" or "-"
    QString Grade;      // GradeCode or "-"
    QString GradeFont;  // GradeFont of the code
    QString MissRate;   // "0.2%" or "-  "
    QString MissTip;    // tooltip of the miss-rate cell: "3/1479" (empty without record)
    QString Date;       // "yy.mm.dd" or "-"
};

// The sums over every counted record.
struct OverallTotals {
    double T = 0;        // seconds
    std::int64_t K = 0;  // KeyCount
    std::int64_t R = 0;  // RomajiKeyCount
    std::int32_t LatestDate = 0;
    bool Incomplete = false;  // a chapter without record
};

// The overall box.
struct OverallBox {
    QString Title;        // "ローマ字入力　総合成績" …
    QString Provisional;  // "( 仮・予測 )" when incomplete, else empty
    QString Points;       // "#0" or "-"
    QString Speed;        // "#0.000" or "-"
    QString Grade;        // GradeCode or "-"
    QString Date;         // "yy.mm.dd" or "-"
    bool Grey = false;    // the values are drawn grey (incomplete)
    int LitClass = -1;    // 0 Machine .. 3 Amateur, -1 none lit
    double GradeValue = 0;
};

struct OverallResults {
    corpus::InputMode Mode = corpus::InputMode::Romaji;
    bool RomajiConversion = false;
    int Chapter = 0;  // whose sections List1 lists
    QString Caption;
    QString ConversionLabel;
    std::array<OverallChapterRow, 12> Chapters;
    QStringList List1;  // the chapter heading, then one row per section
    OverallTotals Totals;
    OverallBox Box;
};

// Builds the window for the best records, the listed chapter and the conversion state.
OverallResults BuildOverallResults(const records::BestRecords& best, int chapter,
                                   bool romajiConversion);

QString OverallResultsCaption(corpus::InputMode mode, bool romajiConversion);
OverallTotals OverallTotalsOf(const records::BestRecords& best);
// The overall box of given totals.
OverallBox OverallBoxOf(corpus::InputMode mode, const OverallTotals& totals, bool romajiConversion);

// The class names, top to bottom.
inline const std::array<QString, 4> kClassNames = {
    QStringLiteral("Machine"), QStringLiteral("Genius"), QStringLiteral("Professional"),
    QStringLiteral("Amateur")};

}  // namespace views
