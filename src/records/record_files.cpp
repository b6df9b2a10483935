#include "records/record_files.h"

#include <QDir>
#include <QFile>

namespace records {

using platform::BinaryReader;
using platform::BinaryWriter;

namespace {

constexpr std::array<int, kChapterTables> kSectionCounts = {5,  20, 2, 52, 36, 22,
                                                            18, 11, 5, 2,  4,  5};
constexpr std::array<int, kChapterTables> kJapaneseLines = {5,  20, 2, 52, 36, 22,
                                                            18, 11, 5, 2,  4,  5};
constexpr std::array<int, kChapterTables> kEnglishLines = {8,  20, 2, 54, 37, 23,
                                                           21, 11, 5, 3,  4,  7};
constexpr std::array<int, kChapterTables> kBlockStarts = {0,   6,   27,  30,  83,  120,
                                                          143, 162, 174, 180, 183, 188};

const char* ModeFolder(InputMode mode) {
    switch (mode) {
        case InputMode::Kana:
            return "Kana";
        case InputMode::English:
            return "Engl";
        case InputMode::Romaji:
            break;
    }
    return "Rome";
}

const char* ReplayFolder(InputMode mode) {
    switch (mode) {
        case InputMode::Kana:
            return "ReplayK";
        case InputMode::English:
            return "ReplayE";
        case InputMode::Romaji:
            break;
    }
    return "ReplayR";
}

QChar ModeLetter(InputMode mode) {
    switch (mode) {
        case InputMode::Kana:
            return QLatin1Char('K');
        case InputMode::English:
            return QLatin1Char('E');
        case InputMode::Romaji:
            break;
    }
    return QLatin1Char('R');
}

QString Join(const QString& root, const QString& relative) { return QDir(root).filePath(relative); }

}  // namespace

int SectionCountOf(int chapter) {
    if (chapter < 0 || chapter >= kChapterTables) return 0;
    return kSectionCounts[static_cast<size_t>(chapter)];
}

int ChapterLineCount(InputMode mode, int chapter) {
    if (chapter < 0 || chapter >= kChapterTables) return 0;
    const auto& lines = mode == InputMode::English ? kEnglishLines : kJapaneseLines;
    return lines[static_cast<size_t>(chapter)];
}

// ---- Rank tables -----------------------------------------------------------------------------

void DecodeRankTables(BinaryReader& reader, std::span<RankTable> tables) {
    for (RankTable& table : tables) {
        for (RankEntry& entry : table.Entries) {
            entry.Seconds = reader.ReadFloat32();
            entry.Misses = reader.ReadInt32();
        }
    }
}

QByteArray EncodeRankTables(std::span<const RankTable> tables) {
    BinaryWriter writer;
    for (const RankTable& table : tables) {
        for (const RankEntry& entry : table.Entries) {
            writer.WriteFloat32(entry.Seconds);
            writer.WriteInt32(entry.Misses);
        }
    }
    return writer.Bytes();
}

ChapterRankTables ReadChapterRankFile(const QString& path) {
    ChapterRankTables tables{};
    BinaryReader reader = ReadRecordFile(path, qint64{kRankTableBytes} * kChapterTables);
    DecodeRankTables(reader, tables);
    return tables;
}

WriteResult WriteChapterRankFile(const QString& path, const ChapterRankTables& tables) {
    return platform::WriteFromStart(path, EncodeRankTables(tables));
}

SectionRankTables ReadSectionRankFile(const QString& path, int tableCount) {
    SectionRankTables tables{};
    tableCount = std::clamp(tableCount, 0, kSectionTables);
    BinaryReader reader = ReadRecordFile(path, qint64{kRankTableBytes} * tableCount);
    DecodeRankTables(reader, std::span<RankTable>(tables).first(static_cast<size_t>(tableCount)));
    return tables;
}

WriteResult WriteSectionRankFile(const QString& path, const SectionRankTables& tables) {
    return platform::WriteFromStart(path, EncodeRankTables(tables));
}

// ---- History ---------------------------------------------------------------------------------

HistoryTotals DecodeHistoryTotals(BinaryReader& reader) {
    HistoryTotals t;
    t.DayCount = reader.ReadInt32();
    t.LastDate = reader.ReadInt32();
    t.PracticeSeconds = reader.ReadFloat32();
    t.Interruptions = reader.ReadInt32();
    t.LostSeconds = reader.ReadFloat32();
    for (HistoryTotalsSlot& s : t.Slots) {
        s.PracticeSeconds = reader.ReadFloat32();
        s.Runs = reader.ReadInt32();
        s.LostSeconds = reader.ReadFloat32();
        s.Interruptions = reader.ReadInt32();
    }
    return t;
}

QByteArray EncodeHistoryTotals(const HistoryTotals& t) {
    BinaryWriter w;
    w.WriteInt32(t.DayCount);
    w.WriteInt32(t.LastDate);
    w.WriteFloat32(t.PracticeSeconds);
    w.WriteInt32(t.Interruptions);
    w.WriteFloat32(t.LostSeconds);
    for (const HistoryTotalsSlot& s : t.Slots) {
        w.WriteFloat32(s.PracticeSeconds);
        w.WriteInt32(s.Runs);
        w.WriteFloat32(s.LostSeconds);
        w.WriteInt32(s.Interruptions);
    }
    return w.Bytes();
}

HistoryDay DecodeHistoryDay(BinaryReader& reader) {
    HistoryDay d;
    d.Date = reader.ReadInt32();
    d.PracticeSeconds = reader.ReadFloat32();
    d.Interruptions = reader.ReadInt32();
    d.LostSeconds = reader.ReadFloat32();
    for (HistoryDaySlot& s : d.Slots) {
        s.BestSeconds = reader.ReadFloat32();
        s.PracticeSeconds = reader.ReadFloat32();
        s.Runs = reader.ReadInt32();
        s.LostSeconds = reader.ReadFloat32();
        s.Interruptions = reader.ReadInt32();
    }
    return d;
}

QByteArray EncodeHistoryDay(const HistoryDay& d) {
    BinaryWriter w;
    w.WriteInt32(d.Date);
    w.WriteFloat32(d.PracticeSeconds);
    w.WriteInt32(d.Interruptions);
    w.WriteFloat32(d.LostSeconds);
    for (const HistoryDaySlot& s : d.Slots) {
        w.WriteFloat32(s.BestSeconds);
        w.WriteFloat32(s.PracticeSeconds);
        w.WriteInt32(s.Runs);
        w.WriteFloat32(s.LostSeconds);
        w.WriteInt32(s.Interruptions);
    }
    return w.Bytes();
}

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
    if (chapter < 0 || chapter >= kChapterTables) return -1;
    const int start = kBlockStarts[static_cast<size_t>(chapter)];
    if (section == corpus::kWholeChapter) return start;
    if (section < 0 || section >= SectionCountOf(chapter)) return -1;
    return start + 1 + section;
}

SlotRange RangeOfSectionSlot(int slot) {
    for (int c = kChapterTables - 1; c >= 0; --c) {
        const int start = kBlockStarts[static_cast<size_t>(c)];
        if (slot >= start) {
            if (slot == start) return {c, corpus::kWholeChapter};
            return {c, slot - start - 1};
        }
    }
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
    const QString folder = kind == RunFileKind::BestRun
                               ? QLatin1String(ReplayFolder(mode))
                               : QStringLiteral("%1/Last").arg(QLatin1String(ModeFolder(mode)));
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
    return HistoryFolder(root, mode) +
           QStringLiteral("/ %1.log").arg(kFirstDayFileNumber + dayCount);
}

platform::BinaryReader ReadRecordFile(const QString& path, qint64 maxBytes) {
    platform::CreateIfMissing(path);
    QFile file(path);
    if (maxBytes <= 0 || !file.open(QIODevice::ReadOnly)) return BinaryReader(QByteArray());
    return BinaryReader(file.read(maxBytes));
}

}  // namespace records
