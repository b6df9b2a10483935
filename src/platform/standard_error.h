#pragma once

#include <QDebug>
#include <QString>

namespace platform {

// Reports a failure to whoever started the program, as Linux desktop programs do: one line on
// standard error, "hoshikaze-kenpo: <what and where>: <the system's reason>". Lines of a
// multi-line text are joined with " / ".
inline void ReportToStandardError(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    qWarning().noquote() << QStringLiteral("hoshikaze-kenpo: ") + line;
}

}  // namespace platform
