#pragma once

#include <QString>

namespace platform {

// The program's name as its windows show it: the caption of the main window (followed by the
// input mode) and of every message, and the head of the result windows' titles.
inline const QString kProgramCaption = QStringLiteral("ホシカゼ憲法");

}  // namespace platform
