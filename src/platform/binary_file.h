#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/file_store.h"

namespace platform {

// Reads little-endian fields from the bytes of a record file. Reading past the end yields
// zeros, so a missing or truncated file reads as an empty record.
class BinaryReader {
 public:
    explicit BinaryReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

    // Reads the whole file; a missing file reads as zeros (and is not created).
    static BinaryReader FromFile(const QString& path);

    std::int16_t ReadInt16();
    std::int32_t ReadInt32();
    float ReadFloat32();
    double ReadFloat64();
    QByteArray ReadBytes(qsizetype count);  // zero-filled past the end; none for count <= 0

    qsizetype Position() const { return pos_; }
    void Seek(qsizetype pos) { pos_ = pos < 0 ? 0 : pos; }  // a negative position reads from 0
    qsizetype Size() const { return bytes_.size(); }
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    const QByteArray& Bytes() const { return bytes_; }

 private:
    void CopyOut(char* out, qsizetype count);  // zero-filled past the end

    QByteArray bytes_;
    qsizetype pos_ = 0;
};

// Builds the bytes of a record file: little-endian fields, no padding.
class BinaryWriter {
 public:
    void WriteInt16(std::int16_t v);
    void WriteInt32(std::int32_t v);
    void WriteFloat32(float v);
    void WriteFloat64(double v);
    void WriteBytes(const QByteArray& bytes) { bytes_.append(bytes); }

    const QByteArray& Bytes() const { return bytes_; }

 private:
    QByteArray bytes_;
};

// The content a write "from the start" of a file gives: `bytes`, then the bytes of the existing
// file beyond them (like a file opened for writing without truncation).
QByteArray WithOldTail(const QString& path, const QByteArray& bytes, FileStore& files);

// Writes `bytes` from offset 0 of the file at `path`, keeping the bytes of an existing longer
// file beyond them, through the safe replacement of FileStore (a read-only file is replaced like
// any other; a failure leaves the old file as it was).
WriteResult WriteFromStart(const QString& path, const QByteArray& bytes);

// Replaces the whole file safely with `bytes` (for text files that are rewritten whole).
WriteResult ReplaceFile(const QString& path, const QByteArray& bytes);

}  // namespace platform
