// MatchChar: the romaji matcher and, on English data, the English matcher. The codes of
// KeyCodes (as loaded, plus the inserted "H" and "Z" written here) are named and explained in
// corpus/advance_codes.h.

#include "corpus/advance_codes.h"
#include "engine/run_controller.h"

namespace engine {

using namespace corpus::codes;

void RunController::MatchChar(QChar c, std::int64_t now) {
    const corpus::InputMode mode = setup_.Range.Mode;
    if (phase_ != RunPhase::Running || mode == corpus::InputMode::Kana) return;
    LogKeystroke(QString(c), now);
    if (mode == corpus::InputMode::English) {
        if (!MatchExpectedKey(c, now)) RegisterMiss(now);
        return;
    }
    if (IgnoreStrayX(c) || IgnoreDoubledN(c)) return;
    MarkAlternatives();
    if (TakeExtraKey(c) || MatchKeptSpelling(c, now) || MatchExpectedKey(c, now) ||
        MatchRomajiAlternative(c, text_.KeyCodes[keyPos_], now)) {
        return;
    }
    AltMark& mark = altMarks_[lineKeyPos_];
    if (mark == AltMark::N) mark = AltMark::None;
    RegisterMiss(now);
}

// The expected key itself; a blank also restores the display character a miss marked.
bool RunController::MatchExpectedKey(QChar c, std::int64_t now) {
    const QChar key = text_.KeyChars[keyPos_];
    if (key == u' ' && c == u' ') {
        RestoreDisplayChar();
    } else if (c != key) {
        return false;
    }
    AcceptKey(now);
    return true;
}

// A stray "x" before a key coded "1" (lets "xn" spell a single-n ん) is ignored once.
bool RunController::IgnoreStrayX(QChar c) {
    const int k = keyPos_;
    if (c != u'x' || k == 0 || strayXUsed_ || text_.KeyCodes[k] != kLast) return false;
    const QChar before = text_.KeyChars[k - 1];
    if (before == u'n' || before == u'x') return false;
    strayXUsed_ = true;
    log_.back().Kind = StrokeKind::Ignored;
    return true;
}

// A single-n ん admits a second "n" right after it: ignored, and the completion moves to it in
// the log.
bool RunController::IgnoreDoubledN(QChar c) {
    const QChar code = text_.KeyCodes[keyPos_];
    if (text_.KeyChars[keyPos_] == u'n' && code == kLast) {
        altMarks_[lineKeyPos_ + 1] = AltMark::N;
    }
    AltMark& mark = altMarks_[lineKeyPos_];
    if (mark != AltMark::N || c != u'n' || code == kAfterDoubleN || code == kAfterDoubleNLast) {
        return false;
    }
    mark = AltMark::None;
    log_[strokeCount_ - 1].Kind = StrokeKind::Accepted;
    log_.back().Kind = StrokeKind::Ignored;
    return true;
}

// The keys after s of si, t of tu and j of ju/jo may take one extra letter (shi, tsu, jyu).
void RunController::MarkAlternatives() {
    const QChar key = text_.KeyChars[keyPos_];
    const QChar code = text_.KeyCodes[keyPos_];
    AltMark& nextMark = altMarks_[lineKeyPos_ + 1];
    if (key == u's' && code == kShiS) nextMark = AltMark::H;
    if (key == u't' && code == kTsuT) nextMark = AltMark::S;
    if (key == u'j' && code == kZyuZ) {
        altMarks_[lineKeyPos_] = AltMark::JaKanji;
        nextMark = AltMark::Ja;
    }
}

// An extra letter of the spelling begun: the h of shi, the s of tsu, the y of jyu, or an
// inserted h (chi) or y (zyu, zyo) that now turns into the key it displaced.
bool RunController::TakeExtraKey(QChar c) {
    QChar* keys = text_.KeyChars.data();
    QChar* codes = text_.KeyCodes.data();
    const int k = keyPos_;
    AltMark& mark = altMarks_[lineKeyPos_];
    if ((mark == AltMark::H && c == u'h') || (mark == AltMark::S && c == u's') ||
        (mark == AltMark::Ja && c == u'y')) {
        mark = AltMark::None;
    } else if ((codes[k] == kInsertedH && c == u'h') || (codes[k] == kInsertedY && c == u'y')) {
        keys[k] = codes[k] == kInsertedH ? QChar(u'i') : savedKey_;
        codes[k] = savedCode_;
        display_.SetLowerText(PracticeDisplay::kLowerCurrent, keys[k]);
    } else {
        return false;
    }
    log_.back().Kind = StrokeKind::Extra;
    return true;
}

// A "t" where the spelling shown continues differently: tyu / tyo (only a y may follow) and
// tti (this t completes っ, the next key admits only t).
bool RunController::MatchKeptSpelling(QChar c, std::int64_t now) {
    QChar* keys = text_.KeyChars.data();
    QChar* codes = text_.KeyCodes.data();
    const int k = keyPos_;
    if (c != u't') return false;
    if (codes[k] == kChuC) {
        keys[k] = u't';
        keys[k + 1] = u'y';
        codes[k + 1] = kInner;
    } else if (codes[k] == kCchiFirstC) {
        codes[k] = kLast;
        codes[k + 1] = kInner;
    } else {
        return false;
    }
    AcceptKey(now);
    return true;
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
    e.codes[e.k + 1] = kInsertedH;
}

// tti typed as cchi: this c completes っ, then c and an inserted h.
void CchiForTti(Expected e, QChar) {
    e.keys[e.k] = u'c';
    e.codes[e.k] = kLast;
    e.keys[e.k + 1] = u'c';
    e.savedCode = e.codes[e.k + 2];
    e.keys[e.k + 2] = u'h';
    e.codes[e.k + 2] = kInsertedH;
}

// An alternative spelling: a key coded `code` may be typed as `letter`. Without a rewrite the
// typed letter takes the expected key's place.
struct RomajiAlternative {
    char16_t code;
    char16_t letter;
    void (*rewrite)(Expected, QChar) = nullptr;
};

constexpr RomajiAlternative kRomajiAlternatives[] = {
    {kKaK, u'c'},
    {kKaK, u'k'},  // ka ku ko
    {kDoubledKaK, u'c', DoubleTheLetter},
    {kDoubledKaK, u'k', DoubleTheLetter},  // kk / cc
    {kHuH, u'h'},
    {kHuH, u'f'},  // hu / fu
    {kZiZ, u'z'},
    {kZiZ, u'j'},  // zi / ji
    {kShaH, u'y'},
    {kShaH, u'h'},  // sya / sha
    {kChuC, u'c'},  // tyu / cyu ("t" is earlier)
    {kChuH, u'h'},
    {kChuH, u'y'},                    // tyu / chu
    {kChiC, u'c', ChiForTi},          // ti / chi
    {kCchiFirstC, u'c', CchiForTti},  // tti / cchi
    {kDoubleN, u'x'},
    {kDoubleN, u'n'},  // nn / xn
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
    codes[k + 1] = kInsertedY;
    return true;
}

}  // namespace engine
