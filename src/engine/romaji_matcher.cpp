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

namespace {

// Where an alternative spelling rewrites the expected keys: the keys and codes of the run from
// the current key `k` on, and the code the matcher keeps for an inserted key.
struct Expected {
    QChar* keys;
    QChar* codes;
    int k;
    QChar& savedCode;
};

// The first of a doubled kk / cc: both keys take the typed letter.
void DoubleTheLetter(Expected e, QChar typed) {
    e.keys[e.k] = typed;
    e.keys[e.k + 1] = typed;
}

// ti typed as chi: an inserted h follows the c.
void ChiForTi(Expected e, QChar) {
    e.keys[e.k] = u'c';
    e.savedCode = e.codes[e.k + 1];
    e.keys[e.k + 1] = u'h';
    e.codes[e.k + 1] = u'H';
}

// tti typed as cchi: this c completes っ, then c and an inserted h.
void CchiForTti(Expected e, QChar) {
    e.keys[e.k] = u'c';
    e.codes[e.k] = u'1';
    e.keys[e.k + 1] = u'c';
    e.savedCode = e.codes[e.k + 2];
    e.keys[e.k + 2] = u'h';
    e.codes[e.k + 2] = u'H';
}

// An alternative spelling: a key coded `code` may be typed as `letter`. Without a rewrite the
// typed letter takes the expected key's place.
struct RomajiAlternative {
    char16_t code;
    char16_t letter;
    void (*rewrite)(Expected, QChar) = nullptr;
};

constexpr RomajiAlternative kRomajiAlternatives[] = {
    {u'x', u'c'},
    {u'x', u'k'},  // ka ku ko
    {u'z', u'c', DoubleTheLetter},
    {u'z', u'k', DoubleTheLetter},  // kk / cc
    {u'f', u'h'},
    {u'f', u'f'},  // hu / fu
    {u'j', u'z'},
    {u'j', u'j'},  // zi / ji
    {u'd', u'y'},
    {u'd', u'h'},  // sya / sha
    {u'g', u'c'},  // tyu / cyu ("t" is earlier)
    {u'h', u'h'},
    {u'h', u'y'},              // tyu / chu
    {u'c', u'c', ChiForTi},    // ti / chi
    {u'k', u'c', CchiForTti},  // tti / cchi
    {u'N', u'x'},
    {u'N', u'n'},  // nn / xn
};

}  // namespace

// The alternative spellings, walked in order, first match wins; a match rewrites the expected
// keys and accepts. A code without entries admits zyu / zyo for a ju / jo.
bool RunController::MatchRomajiAlternative(QChar c, QChar code, std::int64_t now) {
    const Expected expected{text_.KeyChars.data(), text_.KeyCodes.data(), keyPos_, savedCode_};
    bool codeHasAlternatives = false;
    for (const RomajiAlternative& alt : kRomajiAlternatives) {
        if (alt.code != code.unicode()) continue;
        codeHasAlternatives = true;
        if (alt.letter != c.unicode()) continue;
        if (alt.rewrite != nullptr) {
            alt.rewrite(expected, c);
        } else {
            expected.keys[keyPos_] = c;
        }
        AcceptKey(now);
        return true;
    }
    if (codeHasAlternatives || !MatchZyForJ(c)) return false;
    AcceptKey(now);
    return true;
}

// ju / jo typed as zyu / zyo: the z takes the j's place and an inserted y follows.
bool RunController::MatchZyForJ(QChar c) {
    if (altMarks_[lineKeyPos_] != AltMark::JaKanji || c != u'z') return false;
    QChar* keys = text_.KeyChars.data();
    QChar* codes = text_.KeyCodes.data();
    const int k = keyPos_;
    savedKey_ = keys[k + 1];
    savedCode_ = codes[k + 1];
    altMarks_[lineKeyPos_ + 1] = AltMark::None;
    keys[k] = u'z';
    keys[k + 1] = u'y';
    codes[k + 1] = u'Z';
    return true;
}

}  // namespace engine
