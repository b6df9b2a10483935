#pragma once

// Record folders for the result windows, stored exactly as `kenpo-sim --records DIR` stores
// them: scripts typed through the real run controller, finished runs through run completion,
// abandoned runs through the interruption accounting, each on the day given.

#include <QString>
#include <QStringList>
#include <cstdint>

#include "corpus/corpus.h"
#include "records/record_folders.h"
#include "records_player.h"

namespace stored_sets {

// A script that types one range (section 99 = the whole chapter) without a miss, one key every
// `interval` ms after "GO!", on the DayNumber `day`. With `misses` > 0 that many wrong keys are
// typed, each at the tick of the key it precedes, so they cost no time. With `escAfter` >= 0 the
// run is abandoned with Esc after that many keys.
inline QString RunScript(corpus::InputMode mode, int chapter, int section, int interval,
                         std::int32_t day, int misses = 0, int escAfter = -1) {
    corpus::RunText text;
    if (section == corpus::kWholeChapter) {
        corpus::LoadChapterRun(mode, chapter, {}, text);
    } else {
        corpus::LoadSectionRun(mode, chapter, section, {}, text);
    }
    QString script = QStringLiteral("mode %1\nrange %2 %3\ncountdown 3\ntoday %4\nstart 1000\n")
                         .arg(static_cast<int>(mode))
                         .arg(chapter)
                         .arg(section)
                         .arg(day);
    std::int64_t tick = 1050;  // "GO!" at once: the countdown timer's first tick
    const int keys = static_cast<int>(text.KeyChars.size()) - corpus::kTrailingKeys;
    for (int i = 0; i < keys; ++i) {
        if (i == escAfter) {
            script += QStringLiteral("esc %1\n").arg(tick + interval);
            return script + QStringLiteral("end %1\n").arg(tick + 2 * interval);
        }
        tick += interval;
        if (mode == corpus::InputMode::Kana) {
            const int code = text.KanaKeyCode[static_cast<size_t>(i)];
            if (i < misses) {
                script +=
                    QStringLiteral("key %1 %2 0\n").arg(tick).arg(code % 1000 == 81 ? 87 : 81);
            }
            script += QStringLiteral("key %1 %2 %3\n")
                          .arg(tick)
                          .arg(code % 1000)
                          .arg(code >= 1000 ? 1 : 0);
            continue;
        }
        const QChar c = text.KeyChars[i];
        if (i < misses)
            script +=
                QStringLiteral("char %1 %2\n").arg(tick).arg(c == u'q' ? QChar(u'z') : QChar(u'q'));
        const QString key = c == u' '   ? QStringLiteral("space")
                            : c == u'#' ? QStringLiteral("hash")
                                        : QString(c);
        script += QStringLiteral("char %1 %2\n").arg(tick).arg(key);
    }
    return script + QStringLiteral("end %1\n").arg(tick + 1000);
}

// Plays `script` with its runs stored below the program folder `root`. The printed records go
// to `output`; false with `error` set when the script cannot be played or a write failed.
inline bool Store(const QString& root, const QString& script, QString* error,
                  QStringList* output = nullptr) {
    records::CreateRecordFolders(root);
    QStringList lines;
    sim::RecordsPlayer player([&lines](const QString& line) { lines << line; }, root, 45000);
    if (!player.Play(script, error)) return false;
    if (!lines.filter(QStringLiteral("writefailed")).isEmpty()) {
        *error = lines.join(u'\n');
        return false;
    }
    if (output) *output << lines;
    return true;
}

// The RunSeconds the player printed for the last finished run ("run SECONDS ...").
inline double LastRunSeconds(const QStringList& output) {
    for (qsizetype i = output.size() - 1; i >= 0; --i) {
        if (output[i].startsWith(QStringLiteral("run\t")))
            return output[i].split(u'\t')[1].toDouble();
    }
    return 0;
}

}  // namespace stored_sets
