#pragma once

// frmRanking, the results list: the best record of every chapter and section of one input mode,
// in catalogue order and in speed order, with the best and the worst of each kind. Everything
// the window shows is computed here from the loaded best records and the catalogue.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "records/best_records.h"

namespace views {

// One row of a list (chapter rows: 12, section rows: 182, both in catalogue order).
struct ResultRow {
    QString Title;    // ListTitle (English mode: one leading blank)
    float Speed = 0;  // keystrokes per minute; 0 = no record
    QString Grade;    // GradeCode, "-" without record
    float MissRate = 0;
    std::int32_t Date = 0;  // DayNumber
    QString Source;         // section rows: " TH" or " JO"
};

// One line of the best or worst box.
struct BoxLine {
    QString Title;  // the row's title without leading and trailing ASCII blanks, or "-"
    QString Speed;  // "250.500spm", or "-"
    QString Grade;  // empty without record
    bool operator==(const BoxLine&) const = default;
};

struct ResultsList {
    corpus::InputMode Mode = corpus::InputMode::Romaji;
    bool RomajiConversion = false;
    QString Caption;
    QString ConversionLabel;  // "R換算(R)" / "戻る(R)" (shown in kana mode only)

    std::vector<ResultRow> ChapterRows;  // catalogue order
    std::vector<ResultRow> SectionRows;  // catalogue order
    std::vector<int> ChapterOrder;       // speed order: catalogue indices, fastest first
    std::vector<int> SectionOrder;

    QStringList List4;  // chapter rows, catalogue order
    QStringList List1;  // section rows with the 12 chapter headings (194 rows)
    QStringList List5;  // chapter rows, speed order, numbered
    QStringList List2;  // section rows, speed order, numbered

    BoxLine BestChapter, BestSection, WorstChapter, WorstSection;
};

// Builds every row, list and box line of the window.
ResultsList BuildResultsList(const records::BestRecords& best, bool romajiConversion);

// The window caption of a mode, with "　ローマ字換算" when converting (kana mode).
QString ResultsListCaption(corpus::InputMode mode, bool romajiConversion);

// Linked selection between the lists; -1 where a click selects nothing (a heading row).
int List5RowOfList4Row(const ResultsList& list, int row);
int List4RowOfList5Row(const ResultsList& list, int row);
int List2RowOfList1Row(const ResultsList& list, int row);
int List1RowOfList2Row(const ResultsList& list, int row);
// Section catalogue index 0..181 of a List1 row, -1 for a heading; and back.
int SectionIndexOfList1Row(int row);
int List1RowOfSectionIndex(int index);

}  // namespace views
