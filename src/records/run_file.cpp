#include "records/run_file.h"

#include <algorithm>

#include "records/record_fields.h"

namespace records {

using engine::KeystrokeRecord;
using platform::BinaryReader;

namespace {

// ---- Layout ------------------------------------------------------------------------------------
// Each part hands its fields in file order to `io` (records/record_fields.h); the same walk
// reads and writes.

void HeaderFields(auto& h, auto& io) {
    io(h.RunSeconds);
    io(h.Rank);
    io(h.Misses);
    io(h.TopSpeed);
    io(h.WorstSpeed);
}

void LineBlockFields(auto& b, auto& io) {
    io(b.LineEndStrokes);
    io(b.Lap.Seconds);
    io(b.Lap.Rank);
    io(b.Lap.Misses);
}

void KeystrokeFields(auto& k, auto& io) {
    io(k.Time);
    io(k.Key);
    io(k.Kind);
}

// The head: the header, then the line blocks (whole chapter) or the stroke count (section).
void HeadFields(auto& header, auto& lines, auto& strokeCount, bool wholeChapter, auto& io) {
    HeaderFields(header, io);
    if (wholeChapter) {
        for (auto& block : lines) LineBlockFields(block, io);
    } else {
        io(strokeCount);
    }
}

// Header and line blocks (or the section form's stroke count).
void DecodeHead(BinaryReader& r, const RunFileForm& form, RunFile& file) {
    file.Lines.resize(form.WholeChapter ? static_cast<size_t>(std::max(form.LineBlocks, 0)) : 0);
    FieldReader io(r);
    HeadFields(file.Header, file.Lines, file.StrokeCount, form.WholeChapter, io);
    if (form.WholeChapter) {
        file.StrokeCount = file.Lines.empty() ? 0 : file.Lines.back().LineEndStrokes;
    }
}

}  // namespace

const KeystrokeRecord& RunFile::KeystrokeAt(qsizetype i) const {
    static const KeystrokeRecord kZero;
    if (i < 0 || i >= static_cast<qsizetype>(Keystrokes.size())) return kZero;
    return Keystrokes[static_cast<size_t>(i)];
}

QByteArray EncodeRunFileHead(const RunHeader& header, const std::vector<LineBlock>& lines) {
    FieldWriter io;
    const std::int32_t noCount = 0;
    HeadFields(header, lines, noCount, true, io);
    return io.Bytes();
}

QByteArray EncodeRunFile(const RunFile& file, const RunFileForm& form) {
    return EncodeRunFile(file.Header, file.Lines, file.StrokeCount, file.Keystrokes, form);
}

QByteArray EncodeRunFile(const RunHeader& header, const std::vector<LineBlock>& lines,
                         std::int32_t strokeCount, std::span<const KeystrokeRecord> keystrokes,
                         const RunFileForm& form) {
    FieldWriter io;
    HeadFields(header, lines, strokeCount, form.WholeChapter, io);
    for (const KeystrokeRecord& k : keystrokes) KeystrokeFields(k, io);
    return io.Bytes();
}

RunFile DecodeRunFile(BinaryReader& r, const RunFileForm& form) {
    RunFile file;
    DecodeHead(r, form, file);
    // StrokeCount + 1 records; past the end of the data every record would read as zero, so
    // reading stops there (a damaged count cannot make the reader run on).
    const std::int64_t count = std::int64_t{file.StrokeCount} + 1;
    FieldReader io(r);
    for (std::int64_t i = 0; i < count && !r.AtEnd(); ++i) {
        KeystrokeRecord k;
        KeystrokeFields(k, io);
        file.Keystrokes.push_back(std::move(k));
    }
    return file;
}

RunFile ReadRunFile(const QString& path, const RunFileForm& form) {
    BinaryReader reader = BinaryReader::FromFile(path);
    return DecodeRunFile(reader, form);
}

RunFile ReadRunFileHead(const QString& path, const RunFileForm& form) {
    const qint64 bytes = form.WholeChapter
                             ? kRunHeaderBytes + qint64{kLineBlockBytes} * form.LineBlocks
                             : kRunHeaderBytes + 4;
    BinaryReader reader = ReadRecordFile(path, bytes);
    RunFile file;
    DecodeHead(reader, form, file);
    return file;
}

bool RunFileHoldsRun(const QString& root, const engine::RunRange& range, RunFileKind kind) {
    const QString path =
        RunFilePath(root, range.Mode, kind, range.ChapterIndex, range.SectionIndex);
    platform::BinaryReader reader = ReadRecordFile(path, 4);  // RunHeader::RunSeconds
    return reader.ReadFloat32() != 0.0f;
}

}  // namespace records
