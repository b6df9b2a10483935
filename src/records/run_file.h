#pragma once

// RunFile: one stored run with its whole keystroke log (the best run and the last run of every
// range). Header, then per-line blocks (whole chapter) or the stroke count (one section), then
// the keystroke records; the layout is the field walk in run_file.cpp, which reads and writes.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/run_records.h"
#include "platform/binary_file.h"
#include "records/record_files.h"

namespace records {

inline constexpr int kRunHeaderBytes = 20;
inline constexpr int kLineBlockBytes = 16;

struct RunHeader {
    float RunSeconds = 0.0f;  // 0 = no run stored
    std::int32_t Rank = 0;    // slot + 1 in its RankTable; 100 also when it did not enter
    std::int32_t Misses = 0;
    float TopSpeed = 0.0f;
    float WorstSpeed = 0.0f;
    bool operator==(const RunHeader&) const = default;
};

// A section's lap inside a whole-chapter run, or a section run's own result.
struct SectionLapResult {
    float Seconds = 0.0f;
    std::int32_t Rank = 0;  // place + 1 in the section's table, 100 when not entered
    std::int32_t Misses = 0;
    bool operator==(const SectionLapResult&) const = default;
};

// Line block j of a whole-chapter run file: the stroke count at line j's end, and section j's
// lap (zero for the lines an English chapter has beyond its sections).
struct LineBlock {
    std::int32_t LineEndStrokes = 0;
    SectionLapResult Lap;
    bool operator==(const LineBlock&) const = default;
};

// Which form a run file is read in; taken from the practice range, never from the file.
struct RunFileForm {
    bool WholeChapter = false;
    int LineBlocks = 0;  // whole chapter: LastLineIndex + 1

    static RunFileForm Section() { return {}; }
    static RunFileForm Chapter(InputMode mode, int chapter) {
        return {true, ChapterLineCount(mode, chapter)};
    }
    static RunFileForm Of(InputMode mode, int chapter, int section) {
        return section == corpus::kWholeChapter ? Chapter(mode, chapter) : Section();
    }
};

struct RunFile {
    RunHeader Header;
    std::vector<LineBlock> Lines;  // whole-chapter form only
    // Keystroke records after the start record: LineEndStrokes of the last line (whole chapter)
    // or the stored count (section).
    std::int32_t StrokeCount = 0;
    // Records 0..StrokeCount. A short file yields fewer; the missing ones read as zero records
    // (see KeystrokeAt).
    std::vector<engine::KeystrokeRecord> Keystrokes;

    // Record i, or a zero record (Time 0, Key empty, Accepted) where the file had none.
    const engine::KeystrokeRecord& KeystrokeAt(qsizetype i) const;
    bool operator==(const RunFile&) const = default;
};

// The bytes of a run file: the header, then `file.Lines` (whole chapter) or `file.StrokeCount`
// (section), then every record of `file.Keystrokes`.
QByteArray EncodeRunFile(const RunFile& file, const RunFileForm& form);
QByteArray EncodeRunFile(const RunHeader& header, const std::vector<LineBlock>& lines,
                         std::int32_t strokeCount,
                         std::span<const engine::KeystrokeRecord> keystrokes,
                         const RunFileForm& form);
RunFile DecodeRunFile(platform::BinaryReader& reader, const RunFileForm& form);

// Header and line blocks only (what the in-place lap-rank update rewrites).
QByteArray EncodeRunFileHead(const RunHeader& header, const std::vector<LineBlock>& lines);

// Reads the whole run file (a missing file reads as no run and is not created).
RunFile ReadRunFile(const QString& path, const RunFileForm& form);
// Reads only the header and the line blocks.
RunFile ReadRunFileHead(const QString& path, const RunFileForm& form);

// Whether the best-run or last-run file of `range` holds a run (its run time is not 0); what
// enables "前回の記録詳細" and "最高記録詳細".
bool RunFileHoldsRun(const QString& root, const engine::RunRange& range, RunFileKind kind);

}  // namespace records
