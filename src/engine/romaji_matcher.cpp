// MatchChar: the romaji matcher and, on English data, the English matcher.
//
// Codes of KeyCodes in a romaji run (as loaded, plus "H" and "Z" written here):
//   "0" "1" the key itself; "x" "z" "V" k/c of ka ku ko (and of a doubled "kk");
//   "N" first n of nn before a vowel, y or n; "v" "9" the key after it; "s" "t" "c" "k" the s of
//   si, t of tu, t of ti, first t of tti; "j" z/j of zi; "f" h/f of hu; "d" y/h of sya;
//   "g" "h" t/c and y/h of tyu/tyo; "b" j of ju/jo; "H" an inserted h; "Z" an inserted y.

#include "engine/run_controller.h"

namespace engine {

void RunController::MatchChar(QChar c, std::int64_t now) {
    const corpus::InputMode mode = setup_.Range.Mode;
    if (phase_ != RunPhase::Running || mode == corpus::InputMode::Kana) return;
    LogKeystroke(QString(c), now);

    QChar* keys = text_.KeyChars.data();
    QChar* codes = text_.KeyCodes.data();
    const int k = keyPos_;
    const QChar key = keys[k];

    if (mode == corpus::InputMode::English) {
        if (key == u' ' && c == u' ') {
            RestoreDisplayChar();
            AcceptKey(now);
        } else if (c == key) {
            AcceptKey(now);
        } else {
            RegisterMiss(now);
        }
        return;
    }

    const QChar code = codes[k];
    AltMark& mark = altMarks_[lineKeyPos_];
    AltMark& nextMark = altMarks_[lineKeyPos_ + 1];

    // A stray "x" before a key coded "1" (lets "xn" spell a single-n ん) is ignored once.
    if (c == u'x' && k > 0 && !strayXUsed_ && code == u'1' && keys[k - 1] != u'n' &&
        keys[k - 1] != u'x') {
        strayXUsed_ = true;
        log_.back().Kind = StrokeKind::Ignored;
        return;
    }
    if (key == u'n' && code == u'1') nextMark = AltMark::N;
    // A second "n" after a single-n ん: ignored, and the completion moves to it in the log.
    if (mark == AltMark::N && c == u'n' && code != u'v' && code != u'9') {
        mark = AltMark::None;
        log_[strokeCount_ - 1].Kind = StrokeKind::Accepted;
        log_.back().Kind = StrokeKind::Ignored;
        return;
    }
    if (key == u's' && code == u's') nextMark = AltMark::H;
    if (key == u't' && code == u't') nextMark = AltMark::S;
    if (key == u'j' && code == u'b') {
        mark = AltMark::JaKanji;
        nextMark = AltMark::Ja;
    }

    if ((mark == AltMark::H && c == u'h') || (mark == AltMark::S && c == u's') ||
        (mark == AltMark::Ja && c == u'y')) {
        mark = AltMark::None;
        log_.back().Kind = StrokeKind::Extra;
        return;
    }
    if (code == u'H' && c == u'h') {  // the inserted h of chi
        keys[k] = u'i';
        codes[k] = savedCode_;
        display_.SetLowerText(PracticeDisplay::kLowerCurrent, keys[k]);
        log_.back().Kind = StrokeKind::Extra;
        return;
    }
    if (code == u'Z' && c == u'y') {  // the inserted y of zyu, zyo
        keys[k] = savedKey_;
        codes[k] = savedCode_;
        display_.SetLowerText(PracticeDisplay::kLowerCurrent, keys[k]);
        log_.back().Kind = StrokeKind::Extra;
        return;
    }
    if (code == u'g' && c == u't') {  // tyu, tyo: after the t only a y spells the kana
        keys[k] = u't';
        keys[k + 1] = u'y';
        codes[k + 1] = u'0';
        AcceptKey(now);
        return;
    }
    if (code == u'k' && c == u't') {  // tti kept: this t completes っ, the next admits only t
        codes[k] = u'1';
        codes[k + 1] = u'0';
        AcceptKey(now);
        return;
    }
    if (key == u' ' && c == u' ') {
        RestoreDisplayChar();
        AcceptKey(now);
        return;
    }
    if (c == key) {
        AcceptKey(now);
        return;
    }
    if (MatchRomajiAlternative(c, code, now)) return;

    if (mark == AltMark::N) mark = AltMark::None;
    RegisterMiss(now);
}

// The alternative spellings, first match wins; a match rewrites the expected keys and accepts.
bool RunController::MatchRomajiAlternative(QChar c, QChar code, std::int64_t now) {
    QChar* keys = text_.KeyChars.data();
    QChar* codes = text_.KeyCodes.data();
    const int k = keyPos_;
    const char16_t cc = c.unicode();
    switch (code.unicode()) {
        case u'x':  // ka ku ko
            if (cc != u'c' && cc != u'k') return false;
            keys[k] = c;
            break;
        case u'z':  // the first of a doubled kk / cc: both take the typed letter
            if (cc != u'c' && cc != u'k') return false;
            keys[k] = c;
            keys[k + 1] = c;
            break;
        case u'f':  // hu / fu
            if (cc != u'h' && cc != u'f') return false;
            keys[k] = c;
            break;
        case u'j':  // zi / ji
            if (cc != u'z' && cc != u'j') return false;
            keys[k] = c;
            break;
        case u'd':  // sya / sha
            if (cc != u'y' && cc != u'h') return false;
            keys[k] = c;
            break;
        case u'g':  // tyu / cyu ("t" is handled before)
            if (cc != u'c') return false;
            keys[k] = c;
            break;
        case u'h':  // tyu / chu
            if (cc != u'h' && cc != u'y') return false;
            keys[k] = c;
            break;
        case u'c':  // ti typed as chi: an inserted h follows
            if (cc != u'c') return false;
            keys[k] = u'c';
            savedCode_ = codes[k + 1];
            keys[k + 1] = u'h';
            codes[k + 1] = u'H';
            break;
        case u'k':  // tti typed as cchi
            if (cc != u'c') return false;
            keys[k] = u'c';
            codes[k] = u'1';
            keys[k + 1] = u'c';
            savedCode_ = codes[k + 2];
            keys[k + 2] = u'h';
            codes[k + 2] = u'H';
            break;
        case u'N':  // nn / xn
            if (cc != u'x' && cc != u'n') return false;
            keys[k] = c;
            break;
        default:
            if (altMarks_[lineKeyPos_] == AltMark::JaKanji && cc == u'z') {  // zyu, zyo
                savedKey_ = keys[k + 1];
                savedCode_ = codes[k + 1];
                altMarks_[lineKeyPos_ + 1] = AltMark::None;
                keys[k] = u'z';
                keys[k + 1] = u'y';
                codes[k + 1] = u'Z';
                break;
            }
            return false;
    }
    AcceptKey(now);
    return true;
}

}  // namespace engine
