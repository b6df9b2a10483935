/*
 * Reads and writes the little-endian fields of record files over in-memory byte arrays.
 * BinaryReader moves a cursor the full width of each field even past the end, and the missing
 * bytes read as zero. BinaryWriter appends each field to a growing buffer. WriteFromStart imitates
 * an overwrite without truncation by putting the old file's tail behind the new bytes, then
 * replacing the whole file.
 */
#include "platform/binary_file.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace platform {

BinaryReader BinaryReader::FromFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives an empty reader, so every read from it returns zeros.
    if (!file.open(QIODevice::ReadOnly)) return BinaryReader(QByteArray());
    return BinaryReader(file.readAll());
}

QByteArray BinaryReader::ReadBytes(qsizetype count) {
    // A negative count gives an empty array and leaves the cursor where it is.
    QByteArray out(std::max<qsizetype>(count, 0), '\0');
    CopyOut(out.data(), out.size());
    return out;
}

void BinaryReader::CopyOut(char* out, qsizetype count) {
    // Only the bytes that exist are copied, and the rest of `out` keeps its zero fill. With 10
    // bytes, the cursor at 8 and a count of 4, two bytes are copied and the cursor moves to 12.
    if (pos_ < bytes_.size() && count > 0) {
        qsizetype n = std::min(count, bytes_.size() - pos_);
        std::memcpy(out, bytes_.constData() + pos_, static_cast<size_t>(n));
    }
    // Advancing past the end keeps the offsets of later fields where they would be in a full file.
    if (count > 0) pos_ += count;
}

std::int16_t BinaryReader::ReadInt16() {
    char b[2] = {};
    CopyOut(b, 2);
    return qFromLittleEndian<std::int16_t>(b);
}

std::int32_t BinaryReader::ReadInt32() {
    char b[4] = {};
    CopyOut(b, 4);
    return qFromLittleEndian<std::int32_t>(b);
}

float BinaryReader::ReadFloat32() {
    // The stored bits are reinterpreted as a float, not converted as a number.
    std::uint32_t raw = static_cast<std::uint32_t>(ReadInt32());
    float v;
    std::memcpy(&v, &raw, sizeof v);
    return v;
}

double BinaryReader::ReadFloat64() {
    char b[8] = {};
    CopyOut(b, 8);
    std::uint64_t raw = qFromLittleEndian<std::uint64_t>(b);
    double v;
    std::memcpy(&v, &raw, sizeof v);
    return v;
}

void BinaryWriter::WriteInt16(std::int16_t v) {
    char b[2];
    qToLittleEndian(v, b);
    bytes_.append(b, 2);
}

void BinaryWriter::WriteInt32(std::int32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    bytes_.append(b, 4);
}

void BinaryWriter::WriteFloat32(float v) {
    std::uint32_t raw;
    std::memcpy(&raw, &v, sizeof raw);
    WriteInt32(static_cast<std::int32_t>(raw));
}

void BinaryWriter::WriteFloat64(double v) {
    std::uint64_t raw;
    std::memcpy(&raw, &v, sizeof raw);
    char b[8];
    qToLittleEndian(raw, b);
    bytes_.append(b, 8);
}

QByteArray WithOldTail(const QString& path, const QByteArray& bytes, FileStore& files) {
    const QByteArray old = files.Read(path);
    // With an old file of 100 bytes and 40 new bytes, the result is the new 40 followed by the old
    // bytes 40 to 99. An old file that is not longer gives the new bytes alone.
    return old.size() > bytes.size() ? bytes + old.mid(bytes.size()) : bytes;
}

WriteResult ReplaceFile(const QString& path, const QByteArray& bytes) {
    return DiskFiles().Replace(path, bytes);
}

WriteResult WriteFromStart(const QString& path, const QByteArray& bytes) {
    return ReplaceFile(path, WithOldTail(path, bytes, DiskFiles()));
}

}  // namespace platform
