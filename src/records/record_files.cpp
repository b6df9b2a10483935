/*
 * Turns rank tables and history records into fixed byte layouts and names every record file below
 * the program folder. Each layout is one generic lambda that hands fields in file order to a
 * FieldReader or a FieldWriter, so reading and writing run the same walk. ReadRecordFile caps each
 * read at the layout's size, and writes go through platform::WriteFromStart. kBlockStarts maps
 * chapters and sections to the 194 history slots.
 */
#include "records/record_files.h"

#include <QDir>
#include <QFile>

#include "records/record_fields.h"

namespace records {

using platform::BinaryReader;

namespace {

// Whole-chapter slot of each chapter; its sections take the next SectionCountOf(c) slots, so each
// start is the previous start plus its section count plus one, e.g. 6 = 0 + 5 + 1.
constexpr std::array<int, kChapterTables> kBlockStarts = {0,   6,   27,  30,  83,  120,
                                                          143, 162, 174, 180, 183, 188};

// The names of a mode's record folders and files: "Rome", "ReplayR", "TimeR.log" …
struct ModeNames {
    const char* folder;
    const char* replayFolder;
    char letter;
};

const ModeNames& NamesOf(InputMode mode) {
    static constexpr ModeNames kNames[] = {
        {"Rome", "ReplayR", 'R'}, {"Kana", "ReplayK", 'K'}, {"Engl", "ReplayE", 'E'}};
    const int m = static_cast<int>(mode);
    // A mode value outside the table falls back to the first entry's names.
    return kNames[m >= 0 && m < static_cast<int>(std::size(kNames)) ? m : 0];
}

const char* ModeFolder(InputMode mode) { return NamesOf(mode).folder; }
const char* ReplayFolder(InputMode mode) { return NamesOf(mode).replayFolder; }
QChar ModeLetter(InputMode mode) { return QLatin1Char(NamesOf(mode).letter); }

// QDir::filePath returns an absolute `relative` unchanged and otherwise joins it to root.
QString Join(const QString& root, const QString& relative) { return QDir(root).filePath(relative); }

}  // namespace

int SectionCountOf(int chapter) { return corpus::SectionCount(chapter); }

int ChapterLineCount(InputMode mode, int chapter) { return corpus::LineCount(mode, chapter); }

// ---- Layouts ---------------------------------------------------------------------------------
// Each layout hands its fields in file order to `io` (records/record_fields.h); the same walk
// reads and writes.

namespace {

// Seconds then Misses for all 110 entries of each table, 880 bytes per table; slot 100's Misses
// carries BestDate with no special case. Any range of tables works, which lets section reads walk
// only a leading part.
constexpr auto kRankTablesFields = [](auto& tables, auto& io) {
    for (auto& table : tables) {
        for (auto& entry : table.Entries) {
            io(entry.Seconds);
            io(entry.Misses);
        }
    }
};

// Five header fields then four per slot: 20 + 16 × 194 = 3124 bytes, kHistoryTotalsBytes;
// reordering these calls changes the file format.
constexpr auto kHistoryTotalsFields = [](auto& t, auto& io) {
    io(t.DayCount);
    io(t.LastDate);
    io(t.PracticeSeconds);
    io(t.Interruptions);
    io(t.LostSeconds);
    for (auto& s : t.Slots) {
        io(s.PracticeSeconds);
        io(s.Runs);
        io(s.LostSeconds);
        io(s.Interruptions);
    }
};

// Four header fields then five per slot: 16 + 20 × 194 = 3896 bytes, kHistoryDayBytes.
constexpr auto kHistoryDayFields = [](auto& d, auto& io) {
    io(d.Date);
    io(d.PracticeSeconds);
    io(d.Interruptions);
    io(d.LostSeconds);
    for (auto& s : d.Slots) {
        io(s.BestSeconds);
        io(s.PracticeSeconds);
        io(s.Runs);
        io(s.LostSeconds);
        io(s.Interruptions);
    }
};

// A record read, or written, through its field walk.
template <typename Record>
Record Decoded(BinaryReader& reader, const auto& fields) {
    Record record{};
    FieldReader io(reader);
    fields(record, io);
    return record;
}

QByteArray Encoded(const auto& record, const auto& fields) {
    FieldWriter io;
    fields(record, io);
    return io.Bytes();
}

}  // namespace

// ---- Rank tables -----------------------------------------------------------------------------

void DecodeRankTables(BinaryReader& reader, std::span<RankTable> tables) {
    FieldReader io(reader);
    kRankTablesFields(tables, io);
}

QByteArray EncodeRankTables(std::span<const RankTable> tables) {
    return Encoded(tables, kRankTablesFields);
}

ChapterRankTables ReadChapterRankFile(const QString& path) {
    ChapterRankTables tables{};
    // Caps the read at 10560 bytes; a short or missing file leaves the later entries zero.
    BinaryReader reader = ReadRecordFile(path, qint64{kRankTableBytes} * kChapterTables);
    DecodeRankTables(reader, tables);
    return tables;
}

WriteResult WriteChapterRankFile(const QString& path, const ChapterRankTables& tables) {
    return platform::WriteFromStart(path, EncodeRankTables(tables));
}

SectionRankTables ReadSectionRankFile(const QString& path, int tableCount) {
    SectionRankTables tables{};
    // Clamping keeps the byte cap and the span inside the 52 tables: 20 reads 17600 bytes into
    // tables 0..19, and 0 reads nothing.
    tableCount = std::clamp(tableCount, 0, kSectionTables);
    BinaryReader reader = ReadRecordFile(path, qint64{kRankTableBytes} * tableCount);
    DecodeRankTables(reader, std::span<RankTable>(tables).first(static_cast<size_t>(tableCount)));
    return tables;
}

WriteResult WriteSectionRankFile(const QString& path, const SectionRankTables& tables) {
    // Always writes all 52 tables, however many were read.
    return platform::WriteFromStart(path, EncodeRankTables(tables));
}

// ---- History ---------------------------------------------------------------------------------

HistoryTotals DecodeHistoryTotals(BinaryReader& reader) {
    return Decoded<HistoryTotals>(reader, kHistoryTotalsFields);
}

QByteArray EncodeHistoryTotals(const HistoryTotals& totals) {
    return Encoded(totals, kHistoryTotalsFields);
}

HistoryDay DecodeHistoryDay(BinaryReader& reader) {
    return Decoded<HistoryDay>(reader, kHistoryDayFields);
}

QByteArray EncodeHistoryDay(const HistoryDay& day) { return Encoded(day, kHistoryDayFields); }

HistoryTotals ReadHistoryTotalsFile(const QString& path) {
    BinaryReader reader = ReadRecordFile(path, kHistoryTotalsBytes);
    return DecodeHistoryTotals(reader);
}

WriteResult WriteHistoryTotalsFile(const QString& path, const HistoryTotals& totals) {
    return platform::WriteFromStart(path, EncodeHistoryTotals(totals));
}

HistoryDay ReadHistoryDayFile(const QString& path) {
    BinaryReader reader = ReadRecordFile(path, kHistoryDayBytes);
    return DecodeHistoryDay(reader);
}

WriteResult WriteHistoryDayFile(const QString& path, const HistoryDay& day) {
    return platform::WriteFromStart(path, EncodeHistoryDay(day));
}

// ---- Numbering -------------------------------------------------------------------------------

namespace {
const QDate kDayZero(1899, 12, 30);
}

std::int32_t DayNumber(const QDate& date) {
    return static_cast<std::int32_t>(kDayZero.daysTo(date));
}

QDate DateOfDayNumber(std::int32_t day) { return kDayZero.addDays(day); }

int SectionSlot(int chapter, int section) {
    // Returns -1 for a chapter outside 0..11 or a section outside the chapter's count; callers
    // must check before indexing the slot arrays.
    if (chapter < 0 || chapter >= kChapterTables) return -1;
    const int start = kBlockStarts[static_cast<size_t>(chapter)];
    if (section == corpus::kWholeChapter) return start;
    if (section < 0 || section >= SectionCountOf(chapter)) return -1;
    // The +1 skips the block's whole-chapter slot: chapter 3 section 0 is 30 + 1 + 0 = 31.
    return start + 1 + section;
}

SlotRange RangeOfSectionSlot(int slot) {
    // Scans from the last block down, so the first start not above `slot` holds it. Slot 10: every
    // start from 188 down to 27 is larger, chapter 1 starts at 6, so the section is 10 − 6 − 1 =
    // 3.
    for (int c = kChapterTables - 1; c >= 0; --c) {
        const int start = kBlockStarts[static_cast<size_t>(c)];
        if (slot >= start) {
            if (slot == start) return {c, corpus::kWholeChapter};
            return {c, slot - start - 1};
        }
    }
    // Only a negative slot gets here, since chapter 0 starts at 0.
    return {0, corpus::kWholeChapter};
}

// ---- File names ------------------------------------------------------------------------------

QString RankFolder(const QString& root, InputMode mode) {
    return Join(root, QLatin1String(ModeFolder(mode)));
}

QString ChapterRankFilePath(const QString& root, InputMode mode) {
    return Join(
        root,
        QStringLiteral("%1/Time%2.log").arg(QLatin1String(ModeFolder(mode))).arg(ModeLetter(mode)));
}

QString ThroughRankFilePath(const QString& root, InputMode mode, int chapter) {
    return Join(
        root, QStringLiteral("%1/ChaptT%2.log").arg(QLatin1String(ModeFolder(mode))).arg(chapter));
}

QString PracticeRankFilePath(const QString& root, InputMode mode, int chapter) {
    return Join(
        root, QStringLiteral("%1/ChaptJ%2.log").arg(QLatin1String(ModeFolder(mode))).arg(chapter));
}

QString RunFilePath(const QString& root, InputMode mode, RunFileKind kind, int chapter,
                    int section) {
    // Best runs go to the mode's replay folder, last runs to a Last subfolder of its rank folder.
    const QString folder = kind == RunFileKind::BestRun
                               ? QLatin1String(ReplayFolder(mode))
                               : QStringLiteral("%1/Last").arg(QLatin1String(ModeFolder(mode)));
    // Any section other than kWholeChapter is put into the name as given.
    const QString name = section == corpus::kWholeChapter
                             ? QStringLiteral("%1-T.log").arg(chapter)
                             : QStringLiteral("%1-%2.log").arg(chapter).arg(section);
    return Join(root, folder + QLatin1Char('/') + name);
}

QString HistoryFolder(const QString& root, InputMode mode) {
    return Join(root, QStringLiteral("%1/Past").arg(QLatin1String(ModeFolder(mode))));
}

QString HistoryTotalsFilePath(const QString& root, InputMode mode) {
    return HistoryFolder(root, mode) + QStringLiteral("/Sogo.log");
}

QString HistoryDayFilePath(const QString& root, InputMode mode, std::int64_t dayCount) {
    // The blank after the slash is part of the name; the sum is taken in 64 bits.
    return HistoryFolder(root, mode) +
           QStringLiteral("/ %1.log").arg(kFirstDayFileNumber + dayCount);
}

platform::BinaryReader ReadRecordFile(const QString& path, qint64 maxBytes) {
    QFile file(path);
    // A non-positive cap or a file that cannot be opened gives an empty reader, so every field
    // reads as zero.
    if (maxBytes <= 0 || !file.open(QIODevice::ReadOnly)) return BinaryReader(QByteArray());
    return BinaryReader(file.read(maxBytes));
}

}  // namespace records
