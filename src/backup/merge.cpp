/*
 * Merges the record files of two program folders, held in memory by relative path, and summarizes
 * one folder's records. For each mode, MergeMode first merges the chapter rank file, then each
 * chapter's through and practice rank files. Each table is decoded, its two entry lists are merged
 * by time, and the result is re-encoded over the current bytes. Best-run files follow the side
 * that ends up in slot 0, and their lap ranks are rewritten through the merged tables' place maps.
 * Last-run files are filled from the archive where the current side holds no run, and history days
 * are joined by date. MergeRecords collects every mode into one map and returns only the files
 * whose bytes differ from the current folder's.
 */
#include "backup/merge.h"

#include <QtEndian>
#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "backup/data_files.h"
#include "platform/binary_file.h"
#include "records/record_files.h"
#include "records/run_file.h"

namespace backup {

using corpus::InputMode;
using records::RankEntry;
using records::RankTable;

namespace {

// Each mode is merged and summarized in this order; Summarize indexes its three-slot array by each
// mode's enum value.
constexpr InputMode kModes[] = {InputMode::Romaji, InputMode::Kana, InputMode::English};

// The record file names are made by records:: below a program folder; here they are relative.
const QString kRoot = QStringLiteral("/r");
// Drops kRoot and one separator: with kRoot "/r" (2 characters), "/r/a/b" becomes "a/b", the key
// form FileContents uses.
QString Relative(const QString& path) { return path.mid(kRoot.size() + 1); }

// A missing path gives empty bytes, so a decoder reads an absent file exactly as it reads an empty
// one.
QByteArray BytesOf(const FileContents& files, const QString& path) {
    const auto it = files.find(path);
    return it == files.end() ? QByteArray() : it->second;
}

// `bytes`, then what `old` holds beyond them (a record file is written from its start).
QByteArray WithTail(const QByteArray& old, const QByteArray& bytes) {
    // Keeps the old file's length when the new encoding is shorter: old 10 bytes and new 6 give
    // the 6 new bytes plus old bytes 6..9; a new encoding as long or longer stands alone.
    return old.size() > bytes.size() ? bytes + old.mid(bytes.size()) : bytes;
}

// ---- Rank tables -------------------------------------------------------------------------------

enum class Side { None, Current, Archive };

// One merged table, and where each side's entries went (index in its own table -> merged slot,
// -1 when it fell out).
struct MergedTable {
    // Starts as a copy of the current table; the merge loop and the fill loop then overwrite every
    // one of the kRankSlots slots.
    RankTable Table;
    // Indexed by position among the side's non-empty entries (as Entries lists them), not by raw
    // slot.
    std::vector<int> CurrentPlaces;
    std::vector<int> ArchivePlaces;
    // None only when neither side has an entry, so slot 0 was never filled.
    Side Best = Side::None;
};

// Keeps the non-empty slots in table order, skipping empty ones wherever they sit.
std::vector<RankEntry> Entries(const RankTable& t) {
    std::vector<RankEntry> out;
    for (int p = 0; p < records::kRankSlots; ++p) {
        if (!records::IsEmptySlot(t[p].Seconds)) out.push_back(t[p]);
    }
    return out;
}

// The 9999 slots right after a table's entries.
int PassedOver(const RankTable& t) {
    // Skips the leading slots that IsEmptySlot rejects, then counts the consecutive slots exactly
    // equal to kEmptySeconds. Entries in slots 0..2, kEmptySeconds in 3..4 and 0 in slot 5 give 2.
    int p = 0;
    while (p < records::kRankSlots && !records::IsEmptySlot(t[p].Seconds)) ++p;
    int n = 0;
    while (p + n < records::kRankSlots && t[p + n].Seconds == records::kEmptySeconds) ++n;
    return n;
}

// Two-pointer merge of both sides' entries by ascending seconds; the result is ranked only if each
// side's entries are already ascending. With current {10, 12} and archive {11, 12}, the slots
// become 10(c), 11(a), 12(c), 12(a), so CurrentPlaces is {0, 2} and ArchivePlaces is {1, 3}.
// Entries past kRankSlots are never placed and keep -1.
MergedTable MergeTables(const RankTable& current, const RankTable& archive) {
    MergedTable m;
    m.Table = current;
    const std::vector<RankEntry> a = Entries(current);
    const std::vector<RankEntry> b = Entries(archive);
    m.CurrentPlaces.assign(a.size(), -1);
    m.ArchivePlaces.assign(b.size(), -1);
    size_t i = 0, j = 0;
    int k = 0;
    for (; k < records::kRankSlots && (i < a.size() || j < b.size()); ++k) {
        // A run goes after every run of equal time already in the table: current first.
        const bool takeCurrent = j == b.size() || (i < a.size() && a[i].Seconds <= b[j].Seconds);
        if (takeCurrent) {
            m.CurrentPlaces[i] = k;
            m.Table[k] = a[i++];
        } else {
            m.ArchivePlaces[j] = k;
            m.Table[k] = b[j++];
        }
        // Whichever side fills slot 0 owns the best time, which later decides BestDate and which
        // best-run file is kept.
        if (k == 0) m.Best = takeCurrent ? Side::Current : Side::Archive;
    }
    // The slots a writer has passed over (9999) follow the entries, then the never-used ones
    // (0): as many of the first as either side has, as one machine would.
    const int passedOver = std::max(PassedOver(current), PassedOver(archive));
    // Example: 5 merged entries, with PassedOver 2 on the current side and 3 on the archive side,
    // gives kEmptySeconds in slots 5..7 and 0 in every later slot.
    for (int n = 0; k < records::kRankSlots; ++k, ++n) {
        m.Table[k] = {n < passedOver ? records::kEmptySeconds : 0.0f, 0};
    }
    // When both sides are empty (Best is None), the current side's date is kept.
    m.Table.SetBestDate(m.Best == Side::Archive ? archive.BestDate() : current.BestDate());
    return m;
}

// A rank file of `count` tables from both sides, merged.
struct MergedRankFile {
    std::vector<MergedTable> Tables;
    QByteArray Bytes;
};

// Decodes `count` tables from each side, merges them pairwise, and re-encodes over the current
// bytes. The per-table place maps are returned with the bytes because the best-run files and lap
// ranks need them.
MergedRankFile MergeRankFile(const QByteArray& current, const QByteArray& archive, int count) {
    std::vector<RankTable> a(static_cast<size_t>(count)), b(static_cast<size_t>(count));
    platform::BinaryReader ra(current), rb(archive);
    records::DecodeRankTables(ra, a);
    records::DecodeRankTables(rb, b);
    MergedRankFile out;
    std::vector<RankTable> merged;
    for (int t = 0; t < count; ++t) {
        out.Tables.push_back(MergeTables(a[static_cast<size_t>(t)], b[static_cast<size_t>(t)]));
        merged.push_back(out.Tables.back().Table);
    }
    out.Bytes = WithTail(current, records::EncodeRankTables(merged));
    return out;
}

// ---- Run files ---------------------------------------------------------------------------------

float RunSecondsOf(const QByteArray& runFile) {
    // Reads the run's time as the file's first little-endian float32; a time of 0 is treated by
    // the caller as "no run held".
    platform::BinaryReader r(runFile);
    return r.ReadFloat32();
}

// The lap ranks of a whole chapter's best-run file set to the laps' places in the merged through
// tables; `places(k)` maps section k's table of the file's own side.
QByteArray RemapLapRanks(QByteArray file, InputMode mode, int chapter,
                         const std::vector<MergedTable>& throughTables, Side side) {
    // Only laps that exist in all three counts are remapped: the chapter's sections, its lines in
    // this mode, and the through tables available.
    const int laps = std::min({records::SectionCountOf(chapter),
                               records::ChapterLineCount(mode, chapter),
                               static_cast<int>(throughTables.size())});
    for (int k = 0; k < laps; ++k) {
        // Each lap's rank is an int32 at byte 8 of its line block, after the run header.
        const qsizetype at = records::kRunHeaderBytes + qsizetype{k} * records::kLineBlockBytes + 8;
        // A file too short to hold this lap also cannot hold any later one, so the loop stops here
        // rather than skipping.
        if (file.size() < at + 4) break;
        const std::int32_t rank = qFromLittleEndian<std::int32_t>(file.constData() + at);
        // Ranks outside 1..kRankSlots (such as kNotEntered) are left untouched.
        if (rank < 1 || rank > records::kRankSlots) continue;  // not in its table
        const MergedTable& t = throughTables[static_cast<size_t>(k)];
        const std::vector<int>& places = side == Side::Archive ? t.ArchivePlaces : t.CurrentPlaces;
        // The rank points past the entries this side's table held, so there is no place to map it
        // to.
        if (rank > static_cast<int>(places.size())) continue;  // a table that does not tell
        const int place = places[static_cast<size_t>(rank - 1)];
        // Example: archive rank 2 with ArchivePlaces {1, 3} gives place 3, written as rank 4. A
        // place of -1 (dropped out of the merge) becomes kNotEntered.
        const std::int32_t merged = place < 0 ? records::kNotEntered : place + 1;
        qToLittleEndian(merged, file.data() + at);
    }
    return file;
}

// ---- History -----------------------------------------------------------------------------------

using records::HistoryDay;
using records::HistoryTotals;

// Saturating add: INT32_MAX + 1 stays INT32_MAX instead of wrapping.
std::int32_t Sum(std::int32_t a, std::int32_t b) {
    const std::int64_t s = std::int64_t{a} + b;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(s, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

// A 0 means "no time", so it never wins: Smaller(0, 12.5) is 12.5, and Smaller(11, 12.5) is 11.
float Smaller(float a, float b) {
    if (a == 0.0f) return b;
    if (b == 0.0f) return a;
    return std::min(a, b);
}

// Folds `day` into `into` slot by slot; both are indexed by into.Slots' size. Integer counts
// saturate through Sum, while seconds are plain float adds.
void AddDay(HistoryDay& into, const HistoryDay& day) {
    into.PracticeSeconds += day.PracticeSeconds;
    into.Interruptions = Sum(into.Interruptions, day.Interruptions);
    into.LostSeconds += day.LostSeconds;
    for (size_t x = 0; x < into.Slots.size(); ++x) {
        records::HistoryDaySlot& s = into.Slots[x];
        const records::HistoryDaySlot& d = day.Slots[x];
        s.BestSeconds = Smaller(s.BestSeconds, d.BestSeconds);
        s.PracticeSeconds += d.PracticeSeconds;
        s.Runs = Sum(s.Runs, d.Runs);
        s.LostSeconds += d.LostSeconds;
        s.Interruptions = Sum(s.Interruptions, d.Interruptions);
    }
}

// The day files a side keeps: numbers 1..DayCount that are there.
std::vector<HistoryDay> DaysOf(const FileContents& files, InputMode mode, const HistoryTotals& t) {
    std::vector<HistoryDay> days;
    // `files` must be ordered by key, since lower_bound plus startsWith walks only the names under
    // this prefix.
    const QString prefix = Relative(records::HistoryFolder(kRoot, mode)) + QStringLiteral("/ ");
    for (auto it = files.lower_bound(prefix); it != files.end() && it->first.startsWith(prefix);
         ++it) {
        bool ok = false;
        // The name after the prefix, minus its last four characters, must parse as a number. A
        // name holding kFirstDayFileNumber + 1 is day 1; unparsable names and days outside
        // 1..DayCount are skipped.
        const qint64 number = it->first.mid(prefix.size()).chopped(4).toLongLong(&ok);
        const qint64 k = number - records::kFirstDayFileNumber;
        if (!ok || k < 1 || k > t.DayCount) continue;
        platform::BinaryReader r(it->second);
        days.push_back(records::DecodeHistoryDay(r));
    }
    return days;
}

// A missing totals file decodes from empty bytes; a negative DayCount is raised to 0, so DaysOf
// then keeps no days.
HistoryTotals TotalsOf(const FileContents& files, InputMode mode) {
    platform::BinaryReader r(BytesOf(files, Relative(records::HistoryTotalsFilePath(kRoot, mode))));
    HistoryTotals t = records::DecodeHistoryTotals(r);
    t.DayCount = std::max(t.DayCount, 0);
    return t;
}

void MergeHistory(const FileContents& current, const FileContents& archive, InputMode mode,
                  FileContents& out) {
    const QString totalsPath = Relative(records::HistoryTotalsFilePath(kRoot, mode));
    // With no totals on either side, no history file is written for this mode.
    if (BytesOf(current, totalsPath).isEmpty() && BytesOf(archive, totalsPath).isEmpty()) return;
    const HistoryTotals a = TotalsOf(current, mode);
    const HistoryTotals b = TotalsOf(archive, mode);
    std::map<std::int32_t, HistoryDay> byDate;
    // Current days go in first, so a date on both sides starts as the current day, and the
    // archive's day is added into it.
    for (const auto* side : {&current, &archive}) {
        for (const HistoryDay& day : DaysOf(*side, mode, side == &current ? a : b)) {
            auto [it, fresh] = byDate.try_emplace(day.Date, day);
            if (!fresh) AddDay(it->second, day);
        }
    }
    // Starts from the current totals, so any field not recomputed below keeps the current side's
    // value.
    HistoryTotals t = a;
    t.DayCount = static_cast<std::int32_t>(byDate.size());
    // The map is ordered by date, so rbegin gives the latest day; with no days at all, the current
    // LastDate stays.
    t.LastDate = byDate.empty() ? a.LastDate : byDate.rbegin()->first;
    t.PracticeSeconds = a.PracticeSeconds + b.PracticeSeconds;
    t.Interruptions = Sum(a.Interruptions, b.Interruptions);
    t.LostSeconds = a.LostSeconds + b.LostSeconds;
    for (size_t x = 0; x < t.Slots.size(); ++x) {
        const records::HistoryTotalsSlot& y = b.Slots[x];
        records::HistoryTotalsSlot& s = t.Slots[x];
        s.PracticeSeconds += y.PracticeSeconds;
        s.Runs = Sum(s.Runs, y.Runs);
        s.LostSeconds += y.LostSeconds;
        s.Interruptions = Sum(s.Interruptions, y.Interruptions);
    }
    out[totalsPath] = WithTail(BytesOf(current, totalsPath), records::EncodeHistoryTotals(t));
    std::int64_t k = 0;
    for (const auto& [date, day] : byDate) {
        // Day files are renumbered 1..n in ascending date order, each written over the current
        // file at that number so its tail survives.
        const QString path = Relative(records::HistoryDayFilePath(kRoot, mode, ++k));
        out[path] = WithTail(BytesOf(current, path), records::EncodeHistoryDay(day));
    }
}

// ---- One mode ----------------------------------------------------------------------------------

void MergeMode(const FileContents& current, const FileContents& archive, InputMode mode,
               FileContents& out) {
    using records::RunFileKind;
    // True when either side holds the path.
    auto bothHave = [&](const QString& path) {
        return current.count(path) != 0 || archive.count(path) != 0;
    };
    // The merge always runs so its place maps exist for best runs, but a rank file is written only
    // when a side actually has it.
    auto rankFile = [&](const QString& path, int count) {
        MergedRankFile m = MergeRankFile(BytesOf(current, path), BytesOf(archive, path), count);
        if (bothHave(path)) out[path] = m.Bytes;
        return m;
    };
    // The best-run file of a range: the side holding slot 0, its lap ranks remapped.
    auto bestRun = [&](const QString& path, const MergedTable& table,
                       const std::vector<MergedTable>* through, int chapter) {
        // The archive's copy is used only when the archive owns slot 0 and has the file; otherwise
        // the current file is kept, if present.
        const bool fromArchive = table.Best == Side::Archive && archive.count(path) != 0;
        if (!fromArchive && current.count(path) == 0) return;
        QByteArray file = fromArchive ? archive.at(path) : current.at(path);
        // Only the whole-chapter best run carries lap ranks; section best runs pass no through
        // tables.
        if (through != nullptr) {
            file = RemapLapRanks(file, mode, chapter, *through,
                                 fromArchive ? Side::Archive : Side::Current);
        }
        out[path] = file;
    };

    // The chapter rank file is merged first because its table c decides chapter c's whole-chapter
    // best-run file.
    const MergedRankFile chapters = rankFile(
        Relative(records::ChapterRankFilePath(kRoot, mode)), records::kChapterTables);
    for (int c = 0; c < corpus::kChapterCount; ++c) {
        // Must be merged before the chapter's best run, whose lap ranks are remapped through these
        // tables.
        const MergedRankFile through = rankFile(
            Relative(records::ThroughRankFilePath(kRoot, mode, c)), records::kSectionTables);
        const MergedRankFile practice = rankFile(
            Relative(records::PracticeRankFilePath(kRoot, mode, c)), records::kSectionTables);
        bestRun(Relative(records::RunFilePath(kRoot, mode, RunFileKind::BestRun, c,
                                              corpus::kWholeChapter)),
                chapters.Tables[static_cast<size_t>(c)], &through.Tables, c);
        for (int s = 0; s < records::kSectionTables; ++s) {
            bestRun(Relative(records::RunFilePath(kRoot, mode, RunFileKind::BestRun, c, s)),
                    practice.Tables[static_cast<size_t>(s)], nullptr, c);
        }
        // s = -1 stands for the whole chapter's last run, followed by each section's.
        for (int s = -1; s < records::kSectionTables; ++s) {
            const QString path = Relative(records::RunFilePath(
                kRoot, mode, RunFileKind::LastRun, c, s < 0 ? corpus::kWholeChapter : s));
            const auto theirs = archive.find(path);
            if (theirs == archive.end() || RunSecondsOf(theirs->second) == 0.0f) continue;
            // The archive's last run is copied only when it holds a run and the current one is
            // missing or has time 0.
            if (RunSecondsOf(BytesOf(current, path)) == 0.0f) out[path] = theirs->second;
        }
    }
    MergeHistory(current, archive, mode, out);
}

}  // namespace

// All modes write into one map; a file whose merged bytes equal the current bytes is dropped, so
// only real changes are returned.
FileContents MergeRecords(const FileContents& current, const FileContents& archive) {
    FileContents merged;
    for (InputMode mode : kModes) MergeMode(current, archive, mode, merged);
    FileContents changed;
    for (auto& [path, bytes] : merged) {
        const auto old = current.find(path);
        // Moves the bytes out of `merged`, which is not used after this loop.
        if (old == current.end() || old->second != bytes) changed[path] = std::move(bytes);
    }
    return changed;
}

// Slot 0 of a table holds its best time. RangesWithRecords counts each chapter table and each
// practice section table whose slot 0 is non-empty. Practice days are counted from the day files
// DaysOf accepts, with the earliest and latest dates kept.
FolderSummary Summarize(const FileContents& files) {
    FolderSummary summary;
    for (InputMode mode : kModes) {
        ModeSummary& s = summary[static_cast<size_t>(mode)];
        std::vector<RankTable> chapters(records::kChapterTables);
        platform::BinaryReader rc(BytesOf(files, Relative(records::ChapterRankFilePath(kRoot, mode))));
        records::DecodeRankTables(rc, chapters);
        for (int c = 0; c < corpus::kChapterCount; ++c) {
            const float best = chapters[static_cast<size_t>(c)][0].Seconds;
            if (!records::IsEmptySlot(best)) {
                s.ChapterBest[static_cast<size_t>(c)] = best;
                ++s.RangesWithRecords;
            }
            std::vector<RankTable> sections(records::kSectionTables);
            platform::BinaryReader rp(
                BytesOf(files, Relative(records::PracticeRankFilePath(kRoot, mode, c))));
            records::DecodeRankTables(rp, sections);
            for (const RankTable& t : sections) {
                if (!records::IsEmptySlot(t[0].Seconds)) ++s.RangesWithRecords;
            }
        }
        const HistoryTotals totals = TotalsOf(files, mode);
        s.PracticeSeconds = totals.PracticeSeconds;
        for (const HistoryDay& day : DaysOf(files, mode, totals)) {
            ++s.PracticeDays;
            const QDate date = records::DateOfDayNumber(day.Date);
            // An invalid date means nothing has been seen yet, so the first day sets both bounds.
            if (!s.FirstDay.isValid() || date < s.FirstDay) s.FirstDay = date;
            if (!s.LastDay.isValid() || date > s.LastDay) s.LastDay = date;
        }
    }
    return summary;
}

}  // namespace backup
