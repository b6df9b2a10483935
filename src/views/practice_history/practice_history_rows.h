#pragma once

// frmRireki, the practice history (練習実績): totals over all practice days and, one day at a
// time, that day's practice with the best time and runs of every chapter and section. Everything
// the window shows is computed here from the history files.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "records/record_files.h"

namespace views {

// The history files of one mode, as the window reads them.
struct PracticeHistoryFiles {
    corpus::InputMode Mode = corpus::InputMode::Romaji;
    records::HistoryTotals Totals;
    records::HistoryDay Day;  // the shown day
};

// The number of practice days (a damaged negative count reads as none).
int PracticeDayCount(const records::HistoryTotals& totals);
// The day shown at scroll position p (1 = the newest day): D - p + 1.
int DayOfPosition(int dayCount, int position);

// Opening: reads "Sogo.log" of `mode` below the program folder `root` and the newest day file;
// `position` becomes 1 when that day carries a date, else 0 (nothing to page through). Missing
// files read as zeros (none is created).
PracticeHistoryFiles OpenPracticeHistory(const QString& root, corpus::InputMode mode,
                                         int* position);
// Paging: reads the day file shown at scroll position `position` (1..D).
void ReadDayAtPosition(PracticeHistoryFiles& files, const QString& root, int position);

// One chapter row of the left panel.
struct HistoryChapterRow {
    QString Name;     // the dark name cell
    QString RunsAll;  // runs over all days
    QString Speed;    // the day's speed "#0.000", or "-     "
    QString Grade;    // the day's grade, or "-"
    QString GradeFont;
    QString RunsDay;  // the day's runs
};

struct PracticeHistory {
    corpus::InputMode Mode = corpus::InputMode::Romaji;
    int Chapter = 0;   // whose sections List1 lists
    int Position = 0;  // 1..D, 0 without days
    int DayCount = 0;  // D
    bool ScrollEnabled = false;
    QString Caption;
    std::array<HistoryChapterRow, 12> Chapters;
    QStringList List1;  // the chapter heading, then one row per section
    // The shown day.
    QString PositionText;  // position "/" D are shown as three texts
    QString DayCountText;
    QString Date;  // "yy.mm.dd" or "-"
    QString Practice;
    QString Interruptions;
    QString Lost;
    // Totals over all days.
    QString TotalDays;
    QString TotalPractice;
    QString TotalInterruptions;
    QString TotalLost;
};

// Builds the window for the files read, the scroll position (1 = the newest day; 0 when the
// newest day file carries no date) and the listed chapter.
PracticeHistory BuildPracticeHistory(const PracticeHistoryFiles& files, int position, int chapter);

QString PracticeHistoryCaption(corpus::InputMode mode);

// A duration rounded to whole seconds as hours (at least two digits), minutes and seconds:
// "5312:35:45", 3599.6 -> "01:00:00". Negative or unreadable values show as 00:00:00.
QString DurationText(double seconds);

}  // namespace views
