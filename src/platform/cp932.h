#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Conversion between the program's text and Shift-JIS (code page 932), the encoding of the
// settings file, the reference printout and the texts stored inside record files.
// Characters that code page 932 cannot hold become "?"; bytes that are not valid
// code page 932 become U+FFFD.
class Cp932 {
 public:
    static QByteArray Encode(const QString& text);
    static QString Decode(const QByteArray& bytes);
};

}  // namespace platform
