#pragma once

// The fields of the record files, walked once per layout. A layout is a function that hands
// every field, in file order, to `io`: a FieldReader fills the fields from a file's bytes, a
// FieldWriter writes them. Reading and writing so share one statement of each layout.

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "engine/run_records.h"
#include "platform/binary_file.h"

namespace records {

// Fills each field handed to it from the bytes; missing bytes read as zero.
class FieldReader {
 public:
    explicit FieldReader(platform::BinaryReader& reader) : reader_(reader) {}
    void operator()(float& v) { v = reader_.ReadFloat32(); }
    void operator()(std::int32_t& v) { v = reader_.ReadInt32(); }
    // A key text: its Int16 byte count, then its bytes (ASCII, else the code page).
    void operator()(QString& key);
    // A StrokeKind: one byte.
    void operator()(engine::StrokeKind& kind);

 private:
    platform::BinaryReader& reader_;
};

// Writes each field handed to it, little-endian without padding.
class FieldWriter {
 public:
    void operator()(float v) { writer_.WriteFloat32(v); }
    void operator()(std::int32_t v) { writer_.WriteInt32(v); }
    void operator()(const QString& key);
    void operator()(engine::StrokeKind kind);
    const QByteArray& Bytes() const { return writer_.Bytes(); }

 private:
    platform::BinaryWriter writer_;
};

}  // namespace records
