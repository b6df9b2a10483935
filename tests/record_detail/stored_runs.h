#pragma once

// Runs stored exactly as `kenpo-sim --records DIR` stores them: a script of fixtures/ is typed
// through the real run controller and its finished run goes through run completion into the
// record files below a program folder.

#include <QFile>
#include <QString>
#include <QStringList>

#include "corpus/corpus.h"
#include "records/record_folders.h"
#include "records_player.h"

namespace stored_runs {

// Plays `script` with its run files stored below the program folder `root`. Returns false with
// `error` set when the script cannot be played or stores nothing.
inline bool StoreRun(const QString& script, const QString& root, QString* error) {
    records::CreateRecordFolders(root);
    QStringList output;
    sim::RecordsPlayer player([&output](const QString& line) { output << line; }, root, 45000);
    if (!player.Play(script, error)) return false;
    if (output.filter(QStringLiteral("rankin")).isEmpty() ||
        !output.filter(QStringLiteral("writefailed")).isEmpty()) {
        *error = QStringLiteral("no run stored:\n") + output.join(u'\n');
        return false;
    }
    return true;
}

// The same with the script of a file.
inline bool StoreScriptRun(const QString& scriptPath, const QString& root, QString* error) {
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + scriptPath;
        return false;
    }
    return StoreRun(QString::fromUtf8(file.readAll()), root, error);
}

// A script that types a whole English chapter without a miss, one character every `interval`
// ms from "GO!" at tick 1050.
inline QString FlawlessEnglishChapterScript(int chapter, int interval) {
    corpus::RunText text;
    corpus::LoadChapterRun(corpus::InputMode::English, chapter, {}, text);
    QString script = QStringLiteral("mode 2\nrange %1 99\ncountdown 3\nstart 1000\n").arg(chapter);
    int tick = 1050;
    for (QChar c : text.KeyChars) {
        if (c == corpus::kEmptyKey) break;
        tick += interval;
        const QString key = c == u' '   ? QStringLiteral("space")
                            : c == u'#' ? QStringLiteral("hash")
                                        : QString(c);
        script += QStringLiteral("char %1 %2\n").arg(tick).arg(key);
    }
    return script;
}

}  // namespace stored_runs
