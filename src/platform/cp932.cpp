#include "platform/cp932.h"

#include <QList>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace platform {

namespace {

// Converts with glibc iconv, replacing what cannot be converted by `replacement` (already in the
// target encoding) and skipping `skip` bytes of the input at that point.
QByteArray Convert(const char* to, const char* from, const QByteArray& input, int unitSize,
                   const QByteArray& replacement) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    QByteArray out;
    out.reserve(input.size() * 2 + 16);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char buffer[1024];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
        if (rc == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: replace one unit and go on.
            out.append(replacement);
            size_t step = std::min(inLeft, static_cast<size_t>(unitSize));
            in += step;
            inLeft -= step;
        }
    }
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
    iconv_close(cd);
    return out;
}

}  // namespace

QByteArray Cp932::Encode(const QString& text) {
    // UTF-32 input keeps one unit per character, so a failed character is skipped whole.
    QList<uint> ucs4 = text.toUcs4();
    QByteArray input(reinterpret_cast<const char*>(ucs4.constData()),
                     ucs4.size() * static_cast<qsizetype>(sizeof(uint)));
    return Convert("CP932", "UTF-32LE", input, 4, QByteArray("?"));
}

QString Cp932::Decode(const QByteArray& bytes) {
    QByteArray utf8 = Convert("UTF-8", "CP932", bytes, 1, QByteArray("\xEF\xBF\xBD"));
    return QString::fromUtf8(utf8);
}

}  // namespace platform
