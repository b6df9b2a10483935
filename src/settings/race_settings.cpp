/*
 * Reads and writes the per-mode race flags as a small INI-style text. The parser scans lines and
 * tracks whether it is inside the [RaceOwnBest] section. It sets a flag only for one of the three
 * mode keys whose value is "true" in any letter case. The writer emits the same keys in InputMode
 * order.
 */
#include "settings/race_settings.h"

#include <QFile>

namespace settings {

namespace {

constexpr const char* kSection = "[RaceOwnBest]";
constexpr std::array<const char*, 3> kModeKeys{"Romaji", "Kana", "English"};

}  // namespace

RaceSettings ParseRaceSettings(const QByteArray& text) {
    RaceSettings race;
    bool inSection = false;
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            // Any header line switches the section, so mode keys under another header are ignored.
            inSection = line == kSection;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!inSection || eq < 0) continue;
        const QByteArray key = line.left(eq).trimmed();
        const QByteArray value = line.mid(eq + 1).trimmed().toLower();
        for (size_t m = 0; m < kModeKeys.size(); ++m) {
            if (key == kModeKeys[m]) race.RaceOwnBest[m] = value == "true";
        }
    }
    return race;
}

QByteArray RaceSettingsText(const RaceSettings& race) {
    QByteArray text = QByteArray(kSection) + "\r\n";
    for (size_t m = 0; m < kModeKeys.size(); ++m) {
        text += QByteArray(kModeKeys[m]) + (race.RaceOwnBest[m] ? "=true\r\n" : "=false\r\n");
    }
    return text;
}

RaceSettings ReadRaceSettings(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // At most 64 KiB is read, and a file that cannot be opened gives all flags off.
    return ParseRaceSettings(file.read(64 * 1024));
}

platform::WriteResult WriteRaceSettings(const QString& path, const RaceSettings& race) {
    return platform::ReplaceFile(path, RaceSettingsText(race));
}

}  // namespace settings
