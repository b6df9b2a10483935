/*
 * Converts key texts and stroke kinds to and from record bytes for the field walks. A key is an
 * Int16 byte count followed by its bytes: ASCII is kept as Latin-1 and anything else goes through
 * the CP932 code page.
 */
#include "records/record_fields.h"

#include <algorithm>

#include "platform/cp932.h"

namespace records {

namespace {

bool IsAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

}  // namespace

void FieldReader::operator()(QString& key) {
    const std::int16_t n = reader_.ReadInt16();
    // A negative count reads no bytes and leaves the key empty.
    const QByteArray bytes = reader_.ReadBytes(std::max<qsizetype>(n, 0));
    key = IsAscii(bytes) ? QString::fromLatin1(bytes) : platform::Cp932::Decode(bytes);
}

void FieldReader::operator()(engine::StrokeKind& kind) {
    kind = static_cast<engine::StrokeKind>(static_cast<std::uint8_t>(reader_.ReadBytes(1).at(0)));
}

// Keys are plain ASCII; the code page only matters for anything else.
void FieldWriter::operator()(const QString& key) {
    QByteArray bytes = IsAscii(key) ? key.toLatin1() : platform::Cp932::Encode(key);
    // Longer texts are cut to 32767 bytes so that the count fits the Int16 written before them.
    if (bytes.size() > INT16_MAX) bytes.truncate(INT16_MAX);
    writer_.WriteInt16(static_cast<std::int16_t>(bytes.size()));
    writer_.WriteBytes(bytes);
}

void FieldWriter::operator()(engine::StrokeKind kind) {
    writer_.WriteBytes(QByteArray(1, static_cast<char>(kind)));
}

}  // namespace records
