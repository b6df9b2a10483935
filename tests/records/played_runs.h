#pragma once

// Record folders filled by runs typed through kenpo-sim's records player (the real run
// controller and run completion), for tests that read what a store holds.

#include <QString>
#include <QStringList>
#include <cstdint>

#include "corpus/corpus.h"
#include "records_player.h"

namespace played {

// The keys of a loaded run without the trailing empty elements.
inline QString KeysOf(const corpus::RunText& text) {
    return text.KeyChars.left(text.KeyChars.size() - corpus::kTrailingKeys);
}

// A script that types the whole of `keys` correctly, `step` ms apart, with one miss (`wrong`)
// before key `missAt` (none when missAt < 0).
inline QString TypingScript(const QString& keys, int missAt, std::int64_t* tick, QChar wrong = u'q',
                            int step = 150) {
    QString script;
    for (int i = 0; i < keys.size(); ++i) {
        if (i == missAt) {
            script += QStringLiteral("char %1 %2\n").arg(*tick).arg(wrong);
            *tick += 90;
        }
        const QChar c = keys[i];
        script += QStringLiteral("char %1 %2\n")
                      .arg(*tick)
                      .arg(c == u' ' ? QStringLiteral("space") : QString(c));
        *tick += step;
    }
    return script;
}

// What the player printed, one tab-separated record per line.
struct Played {
    bool ok = false;
    QString error;
    QStringList lines;
    QList<QStringList> Records(const QString& name) const {
        QList<QStringList> out;
        for (const QString& l : lines) {
            const QStringList f = l.split(u'\t');
            if (f[0] == name) out << f;
        }
        return out;
    }
};

// Plays `script` with the records stored below the program folder `root`.
inline Played Play(const QString& root, const QString& script) {
    Played p;
    sim::RecordsPlayer player([&p](const QString& line) { p.lines << line; }, root, 1);
    p.ok = player.Play(script, &p.error);
    return p;
}

}  // namespace played
