// records-dump DIR MODE [--keys]: the record files of one input mode below the program folder
// DIR as readable text. Reads only files that exist and never creates or changes one.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <charconv>
#include <cstdio>

#include "records/record_files.h"
#include "records/run_file.h"

using namespace records;
using corpus::InputMode;

namespace {

// One stream shared by every dump function. main switches it to UTF-8 before the first output.
QTextStream out(stdout);

// The shortest text that reads back as the same single-precision number.
QString Num(float v) {
    char buffer[32];
    // std::to_chars without a format gives the shortest round-tripping text; 32 bytes hold any
    // float.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

QString Day(std::int32_t day) {
    // Zero prints bare with no date lookup. Other days get their ISO date, or "?" when
    // DateOfDayNumber gives an invalid date.
    if (day == 0) return QStringLiteral("0");
    const QDate date = DateOfDayNumber(day);
    return QStringLiteral("%1 (%2)").arg(day).arg(date.isValid() ? date.toString(Qt::ISODate)
                                                                 : QStringLiteral("?"));
}

QString SlotName(int x) {
    const SlotRange r = RangeOfSectionSlot(x);
    return r.Section == corpus::kWholeChapter
               ? QStringLiteral("%1 (chapter %2)").arg(x).arg(r.Chapter)
               : QStringLiteral("%1 (chapter %2 section %3)").arg(x).arg(r.Chapter).arg(r.Section);
}

// Prints the file line; false when the file does not exist.
bool FileLine(const QString& root, const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return false;
    // The path is shown relative to root, which main has made absolute.
    out << "file " << QDir(root).relativeFilePath(path) << "  " << info.size() << " bytes\n";
    return true;
}

void DumpTables(const QString& label, std::span<const RankTable> tables) {
    for (size_t i = 0; i < tables.size(); ++i) {
        const RankTable& table = tables[i];
        int passed = 0;
        QStringList rows;
        for (int k = 0; k < kRankSlots; ++k) {
            const RankEntry& e = table[k];
            // Counts the slots whose seconds equal kEmptySeconds exactly; this count is printed as
            // "9999-slots".
            if (e.Seconds == kEmptySeconds) ++passed;
            // A slot is listed unless IsEmptySlot holds for its seconds and its misses are zero,
            // so an empty slot that still has misses is shown.
            if (IsEmptySlot(e.Seconds) && e.Misses == 0) continue;
            rows << QStringLiteral("    slot %1  seconds %2  misses %3")
                        .arg(k, 2)
                        .arg(Num(e.Seconds))
                        .arg(e.Misses);
        }
        int unused = 0;  // slots 101..109 and slot 100's Seconds should stay zero
        for (int k = kBestDateSlot; k < kRankTableEntries; ++k) {
            // Each entry from kBestDateSlot on counts at most once, even when both of its fields
            // are nonzero.
            if (table[k].Seconds != 0.0f || (k > kBestDateSlot && table[k].Misses != 0)) ++unused;
        }
        // A table with nothing to show prints no line at all, not even its label.
        if (rows.isEmpty() && passed == 0 && table.BestDate() == 0 && unused == 0) continue;
        // The label is followed by the table's index within the file.
        out << "  " << label << ' ' << i << "  bestdate " << Day(table.BestDate())
            << "  9999-slots " << passed;
        if (unused) out << "  UNUSED-SLOTS-NOT-ZERO " << unused;
        out << '\n';
        for (const QString& line : rows) out << line << '\n';
    }
}

void DumpRankFiles(const QString& root, InputMode mode) {
    const QString chapterPath = ChapterRankFilePath(root, mode);
    // The chapter rank file is dumped once. Then, for each chapter, the through file and the
    // practice file are dumped in that order.
    if (FileLine(root, chapterPath))
        DumpTables(QStringLiteral("chapter"), ReadChapterRankFile(chapterPath));
    for (int c = 0; c < kChapterTables; ++c) {
        for (const QString& path :
             {ThroughRankFilePath(root, mode, c), PracticeRankFilePath(root, mode, c)}) {
            if (FileLine(root, path))
                DumpTables(QStringLiteral("section"), ReadSectionRankFile(path));
        }
    }
}

void DumpRunFile(const QString& root, const QString& path, InputMode mode, int chapter, int section,
                 bool keys) {
    if (!FileLine(root, path)) return;
    // The layout the file is read with depends on the mode, chapter and section.
    const RunFile run = ReadRunFile(path, RunFileForm::Of(mode, chapter, section));
    const RunHeader& h = run.Header;
    out << "  header  seconds " << Num(h.RunSeconds) << "  rank " << h.Rank << "  misses "
        << h.Misses << "  top " << Num(h.TopSpeed) << "  worst " << Num(h.WorstSpeed) << '\n';
    for (size_t j = 0; j < run.Lines.size(); ++j) {
        const LineBlock& b = run.Lines[j];
        out << QStringLiteral("  line %1  strokes %2  lap %3  rank %4  misses %5\n")
                   .arg(j, 2)
                   .arg(b.LineEndStrokes)
                   .arg(Num(b.Lap.Seconds))
                   .arg(b.Lap.Rank)
                   .arg(b.Lap.Misses);
    }
    qsizetype recordBytes = 0;
    // Each keystroke record is counted as 7 bytes plus its key length, so two one-character keys
    // give 16.
    for (const engine::KeystrokeRecord& k : run.Keystrokes) recordBytes += 7 + k.Key.size();
    // The expected head is the header plus one block per line. A section file with no lines gets 4
    // bytes instead.
    const qsizetype head = kRunHeaderBytes + (run.Lines.empty() && section != corpus::kWholeChapter
                                                  ? 4
                                                  : kLineBlockBytes * run.Lines.size());
    // The remainder is the file size minus head and records. It is nonzero when the size differs
    // from what was read, and negative when the file is shorter.
    out << "  strokes " << run.StrokeCount << "  records read " << run.Keystrokes.size()
        << "  bytes after the records " << QFileInfo(path).size() - head - recordBytes << '\n';
    // Individual records are printed only with --keys.
    if (!keys) return;
    for (size_t i = 0; i < run.Keystrokes.size(); ++i) {
        const engine::KeystrokeRecord& k = run.Keystrokes[i];
        out << QStringLiteral("    record %1  time %2  key \"%3\"  kind %4\n")
                   .arg(i)
                   .arg(k.Time)
                   .arg(k.Key)
                   .arg(static_cast<int>(k.Kind));
    }
}

// Run files of one folder in chapter and section order ("3-T.log" before "3-0.log").
void DumpRunFolder(const QString& root, const QString& folder, InputMode mode, bool keys) {
    // Only names of the form "<chapter>-T.log" or "<chapter>-<digits>.log" are taken; other files
    // in the folder are ignored.
    static const QRegularExpression name(QStringLiteral("^(\\d+)-(T|\\d+)\\.log$"));
    struct Entry {
        int chapter;
        int section;
        QString path;
    };
    std::vector<Entry> entries;
    for (const QString& file : QDir(folder).entryList(QDir::Files)) {
        const QRegularExpressionMatch m = name.match(file);
        if (!m.hasMatch()) continue;
        const int section =
            m.captured(2) == QLatin1String("T") ? corpus::kWholeChapter : m.captured(2).toInt();
        entries.push_back({m.captured(1).toInt(), section, QDir(folder).filePath(file)});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // The whole-chapter file sorts as section -1, ahead of section 0 of the same chapter.
        const int sa = a.section == corpus::kWholeChapter ? -1 : a.section;
        const int sb = b.section == corpus::kWholeChapter ? -1 : b.section;
        return std::tie(a.chapter, sa) < std::tie(b.chapter, sb);
    });
    for (const Entry& e : entries) DumpRunFile(root, e.path, mode, e.chapter, e.section, keys);
}

void DumpHistory(const QString& root, InputMode mode) {
    const QString totalsPath = HistoryTotalsFilePath(root, mode);
    if (FileLine(root, totalsPath)) {
        const HistoryTotals t = ReadHistoryTotalsFile(totalsPath);
        out << "  daycount " << t.DayCount << "  lastdate " << Day(t.LastDate) << "  practice "
            << Num(t.PracticeSeconds) << "  interruptions " << t.Interruptions << "  lost "
            << Num(t.LostSeconds) << '\n';
        for (int x = 0; x < kSectionSlotCount; ++x) {
            const HistoryTotalsSlot& s = t.Slots[x];
            // A slot equal to a default-constructed slot is skipped.
            if (s == HistoryTotalsSlot{}) continue;
            out << "    slot " << SlotName(x) << "  practice " << Num(s.PracticeSeconds)
                << "  runs " << s.Runs << "  lost " << Num(s.LostSeconds) << "  interruptions "
                << s.Interruptions << '\n';
        }
    }
    // Day files are named with a leading space and a number. They are sorted by that number, and
    // then by path.
    static const QRegularExpression name(QStringLiteral("^ (\\d+)\\.log$"));
    std::vector<std::pair<qint64, QString>> days;
    const QDir folder(HistoryFolder(root, mode));
    for (const QString& file : folder.entryList(QDir::Files)) {
        const QRegularExpressionMatch m = name.match(file);
        if (m.hasMatch()) days.emplace_back(m.captured(1).toLongLong(), folder.filePath(file));
    }
    std::sort(days.begin(), days.end());
    for (const auto& [number, path] : days) {
        // The result is ignored because the file was just found in the folder listing.
        FileLine(root, path);
        const HistoryDay d = ReadHistoryDayFile(path);
        out << "  date " << Day(d.Date) << "  practice " << Num(d.PracticeSeconds)
            << "  interruptions " << d.Interruptions << "  lost " << Num(d.LostSeconds) << '\n';
        for (int x = 0; x < kSectionSlotCount; ++x) {
            const HistoryDaySlot& s = d.Slots[x];
            if (s == HistoryDaySlot{}) continue;
            out << "    slot " << SlotName(x) << "  best " << Num(s.BestSeconds) << "  practice "
                << Num(s.PracticeSeconds) << "  runs " << s.Runs << "  lost " << Num(s.LostSeconds)
                << "  interruptions " << s.Interruptions << '\n';
        }
    }
}

int Usage() {
    std::fputs(
        "usage: records-dump DIR MODE [--keys]\n"
        "  DIR   the program folder holding Rome, Kana, Engl, ReplayR ...\n"
        "  MODE  0 or romaji, 1 or kana, 2 or english\n"
        "  --keys  also print every keystroke record of the run files\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // --keys may stand anywhere and is removed before the arguments are counted.
    const bool keys = args.removeAll(QStringLiteral("--keys")) > 0;
    if (args.size() != 2) return Usage();
    // Made absolute so that FileLine's relative paths are taken from a fixed base.
    const QString root = QFileInfo(args[0]).absoluteFilePath();
    // Lowercased, so "Kana" or "ROMAJI" are accepted.
    const QString modeArg = args[1].toLower();
    InputMode mode;
    if (modeArg == QLatin1String("0") || modeArg == QLatin1String("romaji")) {
        mode = InputMode::Romaji;
    } else if (modeArg == QLatin1String("1") || modeArg == QLatin1String("kana")) {
        mode = InputMode::Kana;
    } else if (modeArg == QLatin1String("2") || modeArg == QLatin1String("english")) {
        mode = InputMode::English;
    } else {
        return Usage();
    }
    if (!QFileInfo(root).isDir()) {
        std::fprintf(stderr, "records-dump: %s is not a folder\n", qPrintable(root));
        return 1;
    }
    out.setEncoding(QStringConverter::Utf8);
    out << "# rank files\n";
    DumpRankFiles(root, mode);
    out << "# best runs\n";
    // The folder is the parent of the path RunFilePath gives for chapter 0, section 0; the same is
    // done for last runs.
    DumpRunFolder(root, QFileInfo(RunFilePath(root, mode, RunFileKind::BestRun, 0, 0)).path(), mode,
                  keys);
    out << "# last runs\n";
    DumpRunFolder(root, QFileInfo(RunFilePath(root, mode, RunFileKind::LastRun, 0, 0)).path(), mode,
                  keys);
    out << "# history\n";
    DumpHistory(root, mode);
    return 0;
}
