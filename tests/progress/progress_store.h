#pragma once

// A small record store typed through the real run controller and run completion:
//   romaji, section 1-10: day A a run with a miss, then a faster one without; day B a slower
//     run with a miss, then an abandoned run (Esc);
//   English, chapter 9: day A one whole-chapter run with a miss.
// The kana store stays empty.

#include <QDir>
#include <QString>
#include <cstdint>

#include "corpus/corpus.h"
#include "played_runs.h"
#include "records/record_folders.h"

namespace progress_store {

inline constexpr std::int32_t kDayA = 46023;  // 2026-01-01
inline constexpr std::int32_t kDayB = 46025;  // 2026-01-03
inline constexpr int kRomajiMissAt[] = {3, -1, 5};
inline constexpr int kEnglishMissAt = 7;

struct Store {
    QString root;
    played::Played romaji;   // three finished runs and the Esc
    played::Played english;  // one finished run
    QString romajiKeys;      // the keys of section 1-10
    QString englishKeys;     // the keys of chapter 9 in English
    bool ok = false;
};

inline Store Build(const QString& root) {
    using corpus::InputMode;
    Store s;
    s.root = root;
    if (!records::CreateRecordFolders(root)) return s;
    corpus::RunText text;
    corpus::LoadSectionRun(InputMode::Romaji, 1, 10, {}, text);
    s.romajiKeys = played::KeysOf(text);
    QString script = QStringLiteral("range 1 10\ncountdown 3\n");
    std::int64_t tick = 1000;
    for (int run = 0; run < 3; ++run) {
        script += QStringLiteral("today %1\nstart %2\n").arg(run < 2 ? kDayA : kDayB).arg(tick);
        tick += 300;
        script += played::TypingScript(s.romajiKeys, kRomajiMissAt[run], &tick, u'q',
                                       run == 2 ? 170 : 150);
        tick += 1000;
    }
    script +=
        QStringLiteral("start %1\nesc %2\nend %3\n").arg(tick).arg(tick + 2550).arg(tick + 3000);
    s.romaji = played::Play(root, script);

    corpus::LoadChapterRun(InputMode::English, 9, {}, text);
    s.englishKeys = played::KeysOf(text);
    tick = 1300;
    script = QStringLiteral("mode 2\nrange 9 99\ncountdown 3\ntoday %1\nstart 1000\n").arg(kDayA);
    script += played::TypingScript(s.englishKeys, kEnglishMissAt, &tick);
    script += QStringLiteral("end %1\n").arg(tick + 500);
    s.english = played::Play(root, script);
    s.ok = s.romaji.ok && s.english.ok;
    return s;
}

}  // namespace progress_store
