#pragma once

// The record files kept beside the program, byte for byte: rank tables, history totals and
// day files, with their names and the small numbering helpers they use. Every number is
// little-endian without padding; each layout is stated once, as the field walk in
// record_files.cpp that both reads and writes it. Readers treat missing files and missing bytes
// as zeros and never create a file; writers replace the file atomically and report a failure.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <span>

#include "corpus/corpus.h"
#include "platform/binary_file.h"

namespace records {

using corpus::InputMode;
using platform::WriteResult;

// ---- Layout constants ------------------------------------------------------------------------

inline constexpr int kRankSlots = 100;         // slots 0..99 hold the best 100 times
inline constexpr int kBestDateSlot = 100;      // slot 100's Misses field holds BestDate
inline constexpr int kRankTableEntries = 110;  // slots 101..109 are unused
inline constexpr int kRankEntryBytes = 8;
inline constexpr int kRankTableBytes = kRankTableEntries * kRankEntryBytes;  // 880
inline constexpr int kChapterTables = 12;        // tables in a ChapterRankFile
inline constexpr int kSectionTables = 52;        // tables in a through or practice rank file
inline constexpr float kEmptySeconds = 9999.0f;  // an empty slot a writer has passed over
inline constexpr int kNotEntered = 100;        // FinishRank (and header Rank) of a run not entered
inline constexpr int kSectionSlotCount = 194;  // SectionSlot 0..193
inline constexpr int kFirstDayFileNumber = 10000;
inline constexpr int kHistoryTotalsBytes = 20 + 16 * kSectionSlotCount;  // 3124
inline constexpr int kHistoryDayBytes = 16 + 20 * kSectionSlotCount;     // 3896

// Sections of chapter c (the same in every mode; corpus::SectionCount): 5, 20, 2, 52, 36, 22,
// 18, 11, 5, 2, 4, 5.
int SectionCountOf(int chapter);
// Lines of chapter c in `mode` (corpus::LineCount; = LastLineIndex + 1 of a whole-chapter run).
int ChapterLineCount(InputMode mode, int chapter);

// ---- Rank tables -----------------------------------------------------------------------------

struct RankEntry {
    float Seconds = 0.0f;     // 0 = never used, 9999 = empty
    std::int32_t Misses = 0;  // slot 100: BestDate
    bool operator==(const RankEntry&) const = default;
};

// True when a slot's time marks no record (0 or 9999).
inline bool IsEmptySlot(float seconds) { return seconds == 0.0f || seconds == kEmptySeconds; }

// The best 100 times of one range in ascending order, then BestDate in slot 100.
struct RankTable {
    std::array<RankEntry, kRankTableEntries> Entries{};

    RankEntry& operator[](int slot) { return Entries[static_cast<size_t>(slot)]; }
    const RankEntry& operator[](int slot) const { return Entries[static_cast<size_t>(slot)]; }
    // The DayNumber of the day slot 0 was last replaced, 0 = none.
    std::int32_t BestDate() const { return Entries[kBestDateSlot].Misses; }
    void SetBestDate(std::int32_t day) { Entries[kBestDateSlot].Misses = day; }
    bool operator==(const RankTable&) const = default;
};

using ChapterRankTables = std::array<RankTable, kChapterTables>;  // by ChapterIndex
using SectionRankTables = std::array<RankTable, kSectionTables>;  // by SectionIndex

void DecodeRankTables(platform::BinaryReader& reader, std::span<RankTable> tables);
QByteArray EncodeRankTables(std::span<const RankTable> tables);

// The mode's ChapterRankFile (12 tables, 10560 bytes).
ChapterRankTables ReadChapterRankFile(const QString& path);
WriteResult WriteChapterRankFile(const QString& path, const ChapterRankTables& tables);
// A ThroughRankFile or PracticeRankFile (52 tables, 45760 bytes). With `tableCount` below 52
// only that many leading tables are read; the others stay zero.
SectionRankTables ReadSectionRankFile(const QString& path, int tableCount = kSectionTables);
WriteResult WriteSectionRankFile(const QString& path, const SectionRankTables& tables);

// ---- History ---------------------------------------------------------------------------------

struct HistoryTotalsSlot {
    float PracticeSeconds = 0.0f;
    std::int32_t Runs = 0;
    float LostSeconds = 0.0f;
    std::int32_t Interruptions = 0;
    bool operator==(const HistoryTotalsSlot&) const = default;
};

// "Sogo.log": totals over all practice days.
struct HistoryTotals {
    std::int32_t DayCount = 0;  // practice days so far = number of the newest day file - 10000
    std::int32_t LastDate = 0;  // DayNumber of the newest day file
    float PracticeSeconds = 0.0f;
    std::int32_t Interruptions = 0;
    float LostSeconds = 0.0f;
    std::array<HistoryTotalsSlot, kSectionSlotCount> Slots{};
    bool operator==(const HistoryTotals&) const = default;
};

struct HistoryDaySlot {
    float BestSeconds = 0.0f;  // best finished run of the day, 0 = none
    float PracticeSeconds = 0.0f;
    std::int32_t Runs = 0;
    float LostSeconds = 0.0f;
    std::int32_t Interruptions = 0;
    bool operator==(const HistoryDaySlot&) const = default;
};

// One practice day.
struct HistoryDay {
    std::int32_t Date = 0;  // DayNumber
    float PracticeSeconds = 0.0f;
    std::int32_t Interruptions = 0;
    float LostSeconds = 0.0f;
    std::array<HistoryDaySlot, kSectionSlotCount> Slots{};
    bool operator==(const HistoryDay&) const = default;
};

HistoryTotals DecodeHistoryTotals(platform::BinaryReader& reader);
QByteArray EncodeHistoryTotals(const HistoryTotals& totals);
HistoryDay DecodeHistoryDay(platform::BinaryReader& reader);
QByteArray EncodeHistoryDay(const HistoryDay& day);

HistoryTotals ReadHistoryTotalsFile(const QString& path);
WriteResult WriteHistoryTotalsFile(const QString& path, const HistoryTotals& totals);
HistoryDay ReadHistoryDayFile(const QString& path);
WriteResult WriteHistoryDayFile(const QString& path, const HistoryDay& day);

// ---- Numbering -------------------------------------------------------------------------------

// A date as the count of days since 30 December 1899 (31 December 1899 is day 1).
std::int32_t DayNumber(const QDate& date);
QDate DateOfDayNumber(std::int32_t day);

// Index 0..193 of a range in the history arrays: the chapter's block start for a whole chapter
// (section = corpus::kWholeChapter), block start + 1 + section for a section.
int SectionSlot(int chapter, int section);
// The range of a slot (section = corpus::kWholeChapter for a chapter's block start).
struct SlotRange {
    int Chapter = 0;
    int Section = corpus::kWholeChapter;
};
SlotRange RangeOfSectionSlot(int slot);

// ---- File names ------------------------------------------------------------------------------
// `root` is the program folder. Only the current mode's files are ever used.

enum class RunFileKind { BestRun, LastRun };

QString RankFolder(const QString& root, InputMode mode);                         // <root>/Rome
QString ChapterRankFilePath(const QString& root, InputMode mode);                // Rome/TimeR.log
QString ThroughRankFilePath(const QString& root, InputMode mode, int chapter);   // Rome/ChaptT3.log
QString PracticeRankFilePath(const QString& root, InputMode mode, int chapter);  // Rome/ChaptJ3.log
// ReplayR/3-T.log (whole chapter, section = kWholeChapter), Rome/Last/3-10.log ...
QString RunFilePath(const QString& root, InputMode mode, RunFileKind kind, int chapter,
                    int section);
QString HistoryFolder(const QString& root, InputMode mode);          // Rome/Past
QString HistoryTotalsFilePath(const QString& root, InputMode mode);  // Past/Sogo.log
// The day file numbered 10000 + dayCount, with its leading blank: "Past/ 10001.log".
QString HistoryDayFilePath(const QString& root, InputMode mode, std::int64_t dayCount);

// Reads at most `maxBytes` of a record file; a missing file reads as no bytes (it is not created).
platform::BinaryReader ReadRecordFile(const QString& path, qint64 maxBytes);

// Adds one to a count read from a file; a count already at its largest value stays there.
inline std::int32_t Incremented(std::int32_t count) {
    return count == INT32_MAX ? count : count + 1;
}

}  // namespace records
