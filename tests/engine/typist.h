#pragma once

// Typing helpers for engine tests and the benchmark: feed a RunController keystrokes at a
// steady pace, either the expected keys or a mix of the alternative romaji spellings.

#include <QString>
#include <cstdint>

#include "corpus/corpus.h"
#include "engine/run_controller.h"

namespace engine_test {

// The key-down (code and Shift mask) that types the expected kana at KeyPos.
struct KanaKey {
    int Code = 0;
    int Mask = 0;
};
inline KanaKey ExpectedKanaKey(const engine::RunController& ctl) {
    const int code = ctl.Text().KanaKeyCode[ctl.KeyPos()];
    return KanaKey{code % 1000, code / 1000};
}

// The romaji keys a user who prefers the other spellings types at KeyPos: shi, tsu, chi, cchi,
// jyu or zyu, ca cu co, cca, fu, ji, sha, cho, xn, a doubled single n. They always spell the
// current kana; later keys are taken from the rewritten KeyChars.
inline QString MixedRomajiKeys(const engine::RunController& ctl, bool variant) {
    const corpus::RunText& text = ctl.Text();
    const int k = ctl.KeyPos();
    const QChar key = text.KeyChars[k];
    switch (text.KeyCodes[k].unicode()) {
        case u's':
            return QStringLiteral("sh");
        case u't':
            return QStringLiteral("ts");
        case u'c':
            return QStringLiteral("ch");
        case u'k':
            return QStringLiteral("c");
        case u'b':
            return variant ? QStringLiteral("z") : QStringLiteral("jy");
        case u'x':
        case u'z':
            return variant ? QStringLiteral("c") : QStringLiteral("k");
        case u'f':
            return QStringLiteral("f");
        case u'j':
            return QStringLiteral("j");
        case u'd':
            return QStringLiteral("h");
        case u'g':
            return variant ? QStringLiteral("c") : QStringLiteral("t");
        case u'h':
            return QStringLiteral("h");
        case u'N':
            return QStringLiteral("x");
        case u'1':
            // a single-n ん (not the second n of nn)
            if (key == u'n' && variant && k > 0 && text.KeyCodes[k - 1] != u'N') {
                return QStringLiteral("nn");
            }
            break;
        default:
            break;
    }
    return QString(key);
}

class Typist {
 public:
    Typist(engine::RunController& ctl, std::int64_t now, int stepMs = 100)
        : ctl_(ctl), now_(now), step_(stepMs) {}

    std::int64_t Now() const { return now_; }
    void Wait(int ms) { now_ += ms; }

    void Char(QChar c) {
        now_ += step_;
        ctl_.MatchChar(c, now_);
    }
    void Chars(const QString& s) {
        for (QChar c : s) Char(c);
    }
    void Key(int code, int mask = 0) {
        now_ += step_;
        ctl_.OnKeyDown(code, mask, now_);
    }
    // One expected key in the run's mode.
    void Expected() {
        if (ctl_.Setup().Range.Mode == corpus::InputMode::Kana) {
            const KanaKey k = ExpectedKanaKey(ctl_);
            Key(k.Code, k.Mask);
        } else {
            Char(ctl_.Text().KeyChars[ctl_.KeyPos()]);
        }
    }
    // Expected keys until the display pointer stands on `displayPos` of line `line`.
    void ExpectedUntil(int line, int displayPos) {
        while (ctl_.Phase() == engine::RunPhase::Running &&
               (ctl_.LineIndex() < line ||
                (ctl_.LineIndex() == line && ctl_.DisplayPos() < displayPos))) {
            Expected();
        }
    }
    // Expected keys to the end of the run.
    void ExpectedToEnd() {
        while (ctl_.Phase() == engine::RunPhase::Running) Expected();
    }

 private:
    engine::RunController& ctl_;
    std::int64_t now_;
    int step_;
};

}  // namespace engine_test
