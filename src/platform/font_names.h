#pragma once

#include <QString>

namespace platform {

// The font names every window asks for, and that a grade names for its code;
// widgets/fonts.h maps them to installed fonts.
inline const QString kGothicFont = QStringLiteral("ＭＳ ゴシック");     // Japanese, fixed pitch
inline const QString kPGothicFont = QStringLiteral("ＭＳ Ｐゴシック");  // Japanese, proportional
inline const QString kFixedSysFont = QStringLiteral("FixedSys");        // Latin, fixed pitch

}  // namespace platform
