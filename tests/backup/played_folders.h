#pragma once

// Program folders filled by runs typed through kenpo-sim's records player (the real run
// controller and run completion), as fixtures for backup, restore and merge.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <map>
#include <vector>

#include "corpus/corpus.h"
#include "records/played_runs.h"
#include "records/record_folders.h"

namespace fixture {

struct Run {
    corpus::InputMode Mode = corpus::InputMode::Romaji;
    int Chapter = 0;
    int Section = corpus::kWholeChapter;
    std::int32_t Day = 46023;
    int StepMs = 150;     // between keys: the run's time
    int MissAt = -1;      // a miss before this key, or none
    bool Abandon = false;  // Esc half way
    std::int64_t Start = 0;  // the tick of "start" (0: after the run before); a run started at
                             // the same tick in two folders stores the same keystroke times
};

// Types `runs` in order into the program folder `root` (created); false with `error` on failure.
inline bool Type(const QString& root, const std::vector<Run>& runs, QString* error = nullptr) {
    if (!records::CreateRecordFolders(root)) return false;
    QString script = QStringLiteral("countdown 3\n");
    std::int64_t tick = 1000;
    for (const Run& r : runs) {
        corpus::RunText text;
        if (r.Section == corpus::kWholeChapter) {
            corpus::LoadChapterRun(r.Mode, r.Chapter, {}, text);
        } else {
            corpus::LoadSectionRun(r.Mode, r.Chapter, r.Section, {}, text);
        }
        QString keys = played::KeysOf(text);
        if (r.Abandon) keys = keys.left(keys.size() / 2);
        if (r.Start != 0) tick = r.Start;
        script += QStringLiteral("mode %1\nrange %2 %3\ntoday %4\nstart %5\n")
                      .arg(static_cast<int>(r.Mode))
                      .arg(r.Chapter)
                      .arg(r.Section)
                      .arg(r.Day)
                      .arg(tick);
        tick += 300;
        script += played::TypingScript(keys, r.MissAt, &tick, u'q', r.StepMs);
        if (r.Abandon) script += QStringLiteral("esc %1\n").arg(tick);
        tick += 1000;
    }
    script += QStringLiteral("end %1\n").arg(tick);
    const played::Played p = played::Play(root, script);
    if (!p.ok && error != nullptr) *error = p.error;
    return p.ok && p.Records(QStringLiteral("writefailed")).isEmpty();
}

// Every regular file below `root` by relative path, with its bytes.
inline std::map<QString, QByteArray> Files(const QString& root) {
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) files[QDir(root).relativeFilePath(path)] = f.readAll();
    }
    return files;
}

inline bool Put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace fixture
