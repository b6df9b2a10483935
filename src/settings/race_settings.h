#pragma once

// Whether the user races the stored best run of the range, per input mode. Kept in a small text
// file of its own beside the settings file ("Race.ini"), so that the settings file keeps its
// layout:
//
//   [RaceOwnBest]
//   Romaji=false
//   Kana=false
//   English=false
//
// ASCII with CR LF. A missing file, a missing key or any value other than "true" reads as off.

#include <QByteArray>
#include <QString>
#include <array>

#include "corpus/corpus.h"
#include "platform/binary_file.h"

namespace settings {

inline const QString kRaceSettingsFileName = QStringLiteral("Race.ini");

struct RaceSettings {
    std::array<bool, 3> RaceOwnBest{};  // by InputMode
    bool operator==(const RaceSettings&) const = default;
};

RaceSettings ParseRaceSettings(const QByteArray& text);
QByteArray RaceSettingsText(const RaceSettings& race);

// Reads the file at `path` (nothing is created when it is missing).
RaceSettings ReadRaceSettings(const QString& path);
platform::WriteResult WriteRaceSettings(const QString& path, const RaceSettings& race);

}  // namespace settings
