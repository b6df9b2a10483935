// views-dump DIR MODE WHAT: the texts the result windows show for the record folder DIR, through
// the same rows units as the windows, one tab-separated record per line (UTF-8).
#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

#include "records/best_records.h"
#include "views/overall_results/overall_results_rows.h"
#include "views/practice_history/practice_history_rows.h"
#include "views/results_list/results_list_rows.h"

using corpus::InputMode;

namespace {

QTextStream& Out() {
    // A function-local static, created on first use.
    static QTextStream out(stdout);
    return out;
}

void Print(const QStringList& fields) { Out() << fields.join(u'\t') << '\n'; }

void PrintRows(const QString& name, const QStringList& rows) {
    for (const QString& row : rows) Print({name, row});
}

int Usage(const char* problem = nullptr) {
    // An optional problem line is written before the usage text.
    if (problem) std::fprintf(stderr, "views-dump: %s\n", problem);
    std::fputs(
        "usage: views-dump DIR MODE results [--convert]\n"
        "       views-dump DIR MODE overall CH [--convert]\n"
        "       views-dump DIR MODE history POS CH\n"
        "  DIR   the program folder holding Rome/, Kana/, Engl/ ...\n"
        "  MODE  0 or romaji, 1 or kana, 2 or english\n"
        "  CH    chapter 0..11; POS the day position, 1 = the newest day\n",
        stderr);
    return 2;
}

bool ParseInt(const QString& text, int low, int high, int* value) {
    bool ok = false;
    *value = text.toInt(&ok);
    return ok && *value >= low && *value <= high;
}

void DumpResults(const QString& root, InputMode mode, bool convert) {
    const views::ResultsList list =
        views::BuildResultsList(records::LoadBestRecords(root, mode), convert);
    // The lists are printed in the order 4, 1, 5, 2, followed by four box lines of best and worst,
    // each for chapter and section.
    PrintRows(QStringLiteral("list4"), list.List4);
    PrintRows(QStringLiteral("list1"), list.List1);
    PrintRows(QStringLiteral("list5"), list.List5);
    PrintRows(QStringLiteral("list2"), list.List2);
    auto box = [](const QString& name, const QString& kind, const views::BoxLine& line) {
        Print({name, kind, line.Title, line.Speed, line.Grade});
    };
    box(QStringLiteral("best"), QStringLiteral("chapter"), list.BestChapter);
    box(QStringLiteral("best"), QStringLiteral("section"), list.BestSection);
    box(QStringLiteral("worst"), QStringLiteral("chapter"), list.WorstChapter);
    box(QStringLiteral("worst"), QStringLiteral("section"), list.WorstSection);
}

void DumpOverall(const QString& root, InputMode mode, int chapter, bool convert) {
    const views::OverallResults view =
        views::BuildOverallResults(records::LoadBestRecords(root, mode), chapter, convert);
    // Always twelve chapter rows, one for each of chapters 0 to 11.
    for (int c = 0; c < 12; ++c) {
        const views::OverallChapterRow& row = view.Chapters[c];
        Print({QStringLiteral("chapter"), QString::number(c), row.Speed, row.Grade, row.MissRate,
               row.MissTip, row.Date});
    }
    PrintRows(QStringLiteral("list1"), view.List1);
    const views::OverallBox& box = view.Box;
    Print({QStringLiteral("overall"), box.Points, box.Speed, box.Grade, box.Date});
    Print({QStringLiteral("class"),
           box.LitClass >= 0 ? views::kClassNames[box.LitClass] : QStringLiteral("-")});
    Print({QStringLiteral("provisional"),
           box.Provisional.isEmpty() ? QStringLiteral("0") : QStringLiteral("1")});
}

int DumpHistory(const QString& root, InputMode mode, int position, int chapter) {
    int shown = 0;
    // shown receives the day position the history opens on.
    views::PracticeHistoryFiles files = views::OpenPracticeHistory(root, mode, &shown);
    // A different day is read only when a day is shown and POS differs from it. With five days,
    // shown 1 and POS 3, day 3 is read. POS 0 fails the range check. When shown is 0, POS is
    // ignored.
    if (shown > 0 && position != shown) {
        const int days = views::PracticeDayCount(files.Totals);
        if (position < 1 || position > days) {
            // Checked here and not in main, because the day count is known only after the history
            // has been opened.
            std::fprintf(stderr, "views-dump: POS must lie in 1..%d\n", days);
            return 2;
        }
        views::ReadDayAtPosition(files, root, position);
        shown = position;
    }
    const views::PracticeHistory view = views::BuildPracticeHistory(files, shown, chapter);
    Print({QStringLiteral("day"), view.PositionText, view.DayCountText, view.Date, view.Practice,
           view.Interruptions, view.Lost});
    for (int c = 0; c < 12; ++c) {
        const views::HistoryChapterRow& row = view.Chapters[c];
        Print({QStringLiteral("chapter"), QString::number(c), row.RunsAll, row.Speed, row.Grade,
               row.RunsDay});
    }
    PrintRows(QStringLiteral("list1"), view.List1);
    Print({QStringLiteral("totals"), view.TotalDays, view.TotalPractice, view.TotalInterruptions,
           view.TotalLost});
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // --convert may stand anywhere and is removed before the arguments are counted.
    const bool convert = args.removeAll(QStringLiteral("--convert")) > 0;
    if (args.size() < 3) return Usage();
    const QString root = args[0];
    const QString modeArg = args[1].toLower();
    InputMode mode;
    if (modeArg == u"0" || modeArg == u"romaji") {
        mode = InputMode::Romaji;
    } else if (modeArg == u"1" || modeArg == u"kana") {
        mode = InputMode::Kana;
    } else if (modeArg == u"2" || modeArg == u"english") {
        mode = InputMode::English;
    } else {
        return Usage("unknown MODE");
    }
    const QString what = args[2];
    int chapter = 0;
    // Each WHAT needs its exact argument count. Anything else, including history with --convert,
    // falls through to the usage text.
    if (what == u"results" && args.size() == 3) {
        DumpResults(root, mode, convert);
    } else if (what == u"overall" && args.size() == 4) {
        if (!ParseInt(args[3], 0, 11, &chapter)) return Usage("CH must lie in 0..11");
        DumpOverall(root, mode, chapter, convert);
    } else if (what == u"history" && args.size() == 5 && !convert) {
        int position = 0;
        // Only non-negativity is checked here; DumpHistory checks POS against the number of days.
        if (!ParseInt(args[3], 0, INT32_MAX, &position)) return Usage("bad POS");
        if (!ParseInt(args[4], 0, 11, &chapter)) return Usage("CH must lie in 0..11");
        // The exit code from DumpHistory becomes the program's exit code.
        return DumpHistory(root, mode, position, chapter);
    } else {
        return Usage();
    }
    return 0;
}
