#include "records/run_file.h"

#include <algorithm>

#include "platform/cp932.h"

namespace records {

using engine::KeystrokeRecord;
using engine::StrokeKind;
using platform::BinaryReader;
using platform::BinaryWriter;

namespace {

bool IsAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Keys are plain ASCII; the code page only matters for anything else.
QByteArray EncodeKey(const QString& key) {
    QByteArray bytes = IsAscii(key) ? key.toLatin1() : platform::Cp932::Encode(key);
    if (bytes.size() > INT16_MAX) bytes.truncate(INT16_MAX);
    return bytes;
}

QString DecodeKey(const QByteArray& bytes) {
    return IsAscii(bytes) ? QString::fromLatin1(bytes) : platform::Cp932::Decode(bytes);
}

void WriteHeader(BinaryWriter& w, const RunHeader& h) {
    w.WriteFloat32(h.RunSeconds);
    w.WriteInt32(h.Rank);
    w.WriteInt32(h.Misses);
    w.WriteFloat32(h.TopSpeed);
    w.WriteFloat32(h.WorstSpeed);
}

void WriteLines(BinaryWriter& w, const std::vector<LineBlock>& lines) {
    for (const LineBlock& b : lines) {
        w.WriteInt32(b.LineEndStrokes);
        w.WriteFloat32(b.Lap.Seconds);
        w.WriteInt32(b.Lap.Rank);
        w.WriteInt32(b.Lap.Misses);
    }
}

// Header and line blocks (or the section form's stroke count).
void DecodeHead(BinaryReader& r, const RunFileForm& form, RunFile& file) {
    file.Header.RunSeconds = r.ReadFloat32();
    file.Header.Rank = r.ReadInt32();
    file.Header.Misses = r.ReadInt32();
    file.Header.TopSpeed = r.ReadFloat32();
    file.Header.WorstSpeed = r.ReadFloat32();
    if (form.WholeChapter) {
        file.Lines.resize(static_cast<size_t>(std::max(form.LineBlocks, 0)));
        for (LineBlock& b : file.Lines) {
            b.LineEndStrokes = r.ReadInt32();
            b.Lap.Seconds = r.ReadFloat32();
            b.Lap.Rank = r.ReadInt32();
            b.Lap.Misses = r.ReadInt32();
        }
        file.StrokeCount = file.Lines.empty() ? 0 : file.Lines.back().LineEndStrokes;
    } else {
        file.StrokeCount = r.ReadInt32();
    }
}

}  // namespace

const KeystrokeRecord& RunFile::KeystrokeAt(qsizetype i) const {
    static const KeystrokeRecord kZero;
    if (i < 0 || i >= static_cast<qsizetype>(Keystrokes.size())) return kZero;
    return Keystrokes[static_cast<size_t>(i)];
}

QByteArray EncodeRunFileHead(const RunHeader& header, const std::vector<LineBlock>& lines) {
    BinaryWriter w;
    WriteHeader(w, header);
    WriteLines(w, lines);
    return w.Bytes();
}

QByteArray EncodeRunFile(const RunFile& file, const RunFileForm& form) {
    return EncodeRunFile(file.Header, file.Lines, file.StrokeCount, file.Keystrokes, form);
}

QByteArray EncodeRunFile(const RunHeader& header, const std::vector<LineBlock>& lines,
                         std::int32_t strokeCount, std::span<const KeystrokeRecord> keystrokes,
                         const RunFileForm& form) {
    BinaryWriter w;
    WriteHeader(w, header);
    if (form.WholeChapter) {
        WriteLines(w, lines);
    } else {
        w.WriteInt32(strokeCount);
    }
    for (const KeystrokeRecord& k : keystrokes) {
        w.WriteInt32(k.Time);
        const QByteArray key = EncodeKey(k.Key);
        w.WriteInt16(static_cast<std::int16_t>(key.size()));
        w.WriteBytes(key);
        w.WriteBytes(QByteArray(1, static_cast<char>(k.Kind)));
    }
    return w.Bytes();
}

RunFile DecodeRunFile(BinaryReader& r, const RunFileForm& form) {
    RunFile file;
    DecodeHead(r, form, file);
    // StrokeCount + 1 records; past the end of the data every record would read as zero, so
    // reading stops there (a damaged count cannot make the reader run on).
    const std::int64_t count = std::int64_t{file.StrokeCount} + 1;
    for (std::int64_t i = 0; i < count && !r.AtEnd(); ++i) {
        KeystrokeRecord k;
        k.Time = r.ReadInt32();
        const std::int16_t n = r.ReadInt16();
        k.Key = DecodeKey(r.ReadBytes(std::max<qsizetype>(n, 0)));
        k.Kind = static_cast<StrokeKind>(static_cast<std::uint8_t>(r.ReadBytes(1).at(0)));
        file.Keystrokes.push_back(std::move(k));
    }
    return file;
}

RunFile ReadRunFile(const QString& path, const RunFileForm& form) {
    BinaryReader reader = platform::BinaryReader::FromFile(path);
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
