/*
 * Turns parsed reading pairs into the key strings and advance codes typed in each input mode. For
 * romaji, the readings are joined into one kana sequence tagged with owning display characters.
 * Each syllable is then spelled into Key records, handling small ゃゅょ and っ, and an "nn" before a
 * vowel, "y" or "n" is re-coded. Finally each key gets its inner or last code depending on whether
 * it ends its display character, and a count check makes sure every display character has a key of
 * its own. Kana lines split voiced kana into a base kana plus a mark key, and English lines type
 * their own text.
 */
#include "corpus/text_rules.h"

#include <QHash>

namespace corpus {

namespace {

// Canonical romaji of the plain kana and the three punctuation keys.
const QHash<QChar, QString>& RomajiTable() {
    // Built on first use. Each entry is a kana followed by its romaji, so "しshi" maps し to "shi".
    // Small kana and っ have no entry, so SyllableAt reports them unless they are consumed as part
    // of a contraction or sokuon.
    static const QHash<QChar, QString> table = [] {
        const char16_t* const kana[] = {
            u"あa",  u"いi",    u"うu",   u"えe",  u"おo",  u"かka", u"きki", u"くku",  u"けke",
            u"こko", u"さsa",   u"しshi", u"すsu", u"せse", u"そso", u"たta", u"ちchi", u"つtsu",
            u"てte", u"とto",   u"なna",  u"にni", u"ぬnu", u"ねne", u"のno", u"はha",  u"ひhi",
            u"ふhu", u"へhe",   u"ほho",  u"まma", u"みmi", u"むmu", u"めme", u"もmo",  u"やya",
            u"ゆyu", u"よyo",   u"らra",  u"りri", u"るru", u"れre", u"ろro", u"わwa",  u"をwo",
            u"んnn", u"がga",   u"ぎgi",  u"ぐgu", u"げge", u"ごgo", u"ざza", u"じzi",  u"ずzu",
            u"ぜze", u"ぞzo",   u"だda",  u"ぢdi", u"づdu", u"でde", u"どdo", u"ばba",  u"びbi",
            u"ぶbu", u"べbe",   u"ぼbo",  u"ぱpa", u"ぴpi", u"ぷpu", u"ぺpe", u"ぽpo",  u"、,",
            u"。.",  u"\u3000 "};
        QHash<QChar, QString> t;
        for (const char16_t* k : kana) {
            const QString s = QString::fromUtf16(k);
            t.insert(s.at(0), s.mid(1));
        }
        return t;
    }();
    return table;
}

// A null result means the next kana is not a small ゃ, ゅ or ょ, so no contracted sound is formed.
QChar SmallVowel(QChar c) {
    switch (c.unicode()) {
        case u'ゃ':
            return u'a';
        case u'ゅ':
            return u'u';
        case u'ょ':
            return u'o';
        default:
            return QChar();
    }
}

bool IsVowel(QChar c) { return c == u'a' || c == u'i' || c == u'u' || c == u'e' || c == u'o'; }

// ka, ku, ko: the syllables whose "k" may be typed as "c".
bool IsKaKuKo(const QString& r) {
    return r.size() == 2 && r.at(0) == u'k' &&
           (r.at(1) == u'a' || r.at(1) == u'u' || r.at(1) == u'o');
}

// Accepts a null error pointer and always returns false, so callers can return it directly.
bool Fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

// One key of a romaji line while it is built: its character, the display character it belongs
// to, and its code when it does not end that character (`inner`) and when it does (`last`).
struct Key {
    QChar ch;
    // Index of the display character, that is of the pair, that this key belongs to.
    int owner;
    QChar inner;
    QChar last;
    bool firstN = false;  // the first "n" of an "nn"
};

// A plain key uses the generic inner and last codes. A coded key carries the same special code
// whether or not it ends its character.
Key Plain(QChar ch, int owner) { return Key{ch, owner, codes::kInner, codes::kLast}; }
Key Coded(QChar ch, int owner, char16_t code) { return Key{ch, owner, code, code}; }

// The keys of one syllable with their codes (without a preceding っ).
void AppendSyllable(const QString& r, int owner, std::vector<Key>& keys) {
    using namespace codes;
    const auto at = [&](int i) { return r.at(i); };
    // For "shi", 's' carries kShiS, 'h' carries kInner and 'i' is plain. The middle key is the one
    // the loader may drop for a shorter spelling.
    if (r == u"shi" || r == u"chi" || r == u"tsu") {
        keys.push_back(Coded(at(0), owner, at(0) == u's' ? kShiS : at(0) == u'c' ? kChiC : kTsuT));
        keys.push_back(Coded(at(1), owner, kInner));
        keys.push_back(Plain(at(2), owner));
    } else if (r == u"zi") {
        keys.push_back(Coded(u'z', owner, kZiZ));
        keys.push_back(Plain(u'i', owner));
    } else if (r == u"hu") {
        keys.push_back(Coded(u'h', owner, kHuH));
        keys.push_back(Plain(u'u', owner));
    } else if (r.size() == 3 && r.startsWith(u"sh")) {
        keys.push_back(Coded(u's', owner, kInner));
        keys.push_back(Coded(u'h', owner, kShaH));
        keys.push_back(Plain(at(2), owner));
    } else if (r.size() == 3 && r.startsWith(u"ch")) {
        keys.push_back(Coded(u'c', owner, kChuC));
        keys.push_back(Coded(u'h', owner, kChuH));
        keys.push_back(Plain(at(2), owner));
    } else if (r.size() == 3 && r.startsWith(u"zy")) {
        keys.push_back(Coded(u'z', owner, kZyuZ));
        keys.push_back(Coded(u'y', owner, kInner));
        keys.push_back(Plain(at(2), owner));
    } else if (IsKaKuKo(r)) {
        keys.push_back(Coded(u'k', owner, kKaK));
        keys.push_back(Plain(at(1), owner));
    } else if (r == u"nn") {
        Key first = Coded(u'n', owner, kSingleN);
        first.firstN = true;
        keys.push_back(first);
        keys.push_back(Plain(u'n', owner));
    } else {
        // Every other syllable is typed as written with generic codes; "ta" becomes plain 't' then
        // plain 'a'.
        for (int i = 0; i < r.size(); ++i) keys.push_back(Plain(at(i), owner));
    }
}

// The reading of a line as one kana sequence, each kana with the display character that owns it.
struct Reading {
    QString kana;
    std::vector<int> owners;
};

// For 国[こっ] and 会[かい] this gives the kana "こっかい" with owners 0, 0, 1, 1.
Reading JoinReading(const std::vector<ReadingPair>& pairs) {
    Reading reading;
    for (int d = 0; d < static_cast<int>(pairs.size()); ++d) {
        for (QChar k : pairs[d].Reading) {
            reading.kana.append(k);
            reading.owners.push_back(d);
        }
    }
    return reading;
}

// The canonical romaji of the kana at `p`, together with a small ゃ ゅ ょ after it (`p` then
// stands on that small kana).
bool SyllableAt(const Reading& reading, int& p, QString& r, QString* error) {
    const QChar k = reading.kana.at(p);
    const auto it = RomajiTable().constFind(k);
    if (it == RomajiTable().constEnd())
        return Fail(error, QStringLiteral("no romaji for %1").arg(k));
    r = *it;
    if (p + 1 >= reading.kana.size()) return true;
    const QChar v = SmallVowel(reading.kana.at(p + 1));
    if (v.isNull()) return true;
    // A small kana owned by a different display character than its base cannot form one syllable,
    // so this is an error.
    if (reading.owners[p + 1] != reading.owners[p]) {
        return Fail(error, QStringLiteral("contracted sound split after %1").arg(k));
    }
    // し and ち lose their final 'i' ("shi" plus ゃ gives "sha"). じ becomes "zy" plus the vowel, and
    // any other kana swaps its vowel for 'y' plus the vowel, so き plus ゃ gives "kya".
    if (k == u'し' || k == u'ち') {
        r = r.left(r.size() - 1) + v;
    } else if (k == u'じ') {
        r = QStringLiteral("zy") + v;
    } else {
        r = r.left(r.size() - 1) + u'y' + v;
    }
    // p moves onto the small kana so the caller's loop steps past it.
    ++p;
    return true;
}

// The doubled consonant a っ puts before the syllable `r` (of the kana `k`): it ends the display
// character that owns the っ.
bool AppendDoubledConsonant(const QString& r, QChar k, int sokuonOwner, std::vector<Key>& keys,
                            QString* error) {
    // A っ cannot double a vowel, punctuation, a space or ん, since these have no consonant to
    // repeat.
    if (IsVowel(r.at(0)) || !r.at(0).isLetter() || r == u"nn") {
        return Fail(error, QStringLiteral("っ before %1").arg(k));
    }
    QChar code = codes::kLast;
    if (r == u"chi") {
        code = codes::kCchiFirstC;
    } else if (IsKaKuKo(r)) {
        code = codes::kDoubledKaK;
    }
    // The doubled key belongs to the っ's owner. Because SpellKeys rejects a っ that does not end
    // its owner's reading, this key always ends that character and is written with `code`. っち
    // gives 'c' with kCchiFirstC, and っか gives 'k' with kDoubledKaK.
    keys.push_back(
        Key{r.startsWith(u"ch") ? QChar(u'c') : r.at(0), sokuonOwner, codes::kInner, code});
    return true;
}

// Every kana of the reading as its keys; a っ doubles the consonant after it.
bool SpellKeys(const std::vector<ReadingPair>& pairs, const Reading& reading,
               std::vector<Key>& keys, QString* error) {
    // Owner of a pending っ, or -1 when none is waiting.
    int sokuonOwner = -1;
    for (int p = 0; p < reading.kana.size(); ++p) {
        const QChar k = reading.kana.at(p);
        if (k == u'っ') {
            // A っ must be the last kana of its display character's reading; otherwise its doubled
            // key would sit inside that character.
            if (p + 1 < reading.kana.size() && reading.owners[p + 1] == reading.owners[p]) {
                return Fail(error, QStringLiteral("っ inside the reading of %1")
                                       .arg(pairs[reading.owners[p]].Display));
            }
            sokuonOwner = reading.owners[p];
            continue;
        }
        QString r;
        if (!SyllableAt(reading, p, r, error)) return false;
        // With a pending っ, the doubled key lands at `first` and the syllable's own first key at
        // first + 1.
        const size_t first = keys.size();
        if (sokuonOwner >= 0 && !AppendDoubledConsonant(r, k, sokuonOwner, keys, error)) {
            return false;
        }
        AppendSyllable(r, reading.owners[p], keys);
        // After a doubled ka, ku or ko the syllable's 'k' is re-coded too, so っか yields 'k'
        // (kDoubledKaK), 'k' (kDoubledKaSecondK), 'a'.
        if (sokuonOwner >= 0 && keys[first].last == codes::kDoubledKaK) {
            keys[first + 1].inner = keys[first + 1].last = codes::kDoubledKaSecondK;
        }
        sokuonOwner = -1;
    }
    // A っ with no syllable after it has nothing to double.
    if (sokuonOwner >= 0) return Fail(error, QStringLiteral("っ at the end of the line"));
    return true;
}

// An "nn" before a vowel, "y" or "n" keeps both keys ("N"); the key after it is marked unless it
// begins another "nn".
void MarkDoubleN(std::vector<Key>& keys) {
    // This looks two keys ahead, past the second 'n' of an "nn", so an "nn" at the very end is
    // left as a single-n spelling. Within "nna", the first 'n' becomes kDoubleN and 'a' gets the
    // after-double codes. In "nnnn" the third key is itself a first 'n', so it keeps its own
    // marking.
    for (size_t i = 0; i + 2 < keys.size(); ++i) {
        Key& after = keys[i + 2];
        if (!keys[i].firstN || !(IsVowel(after.ch) || after.ch == u'y' || after.ch == u'n')) {
            continue;
        }
        keys[i].inner = keys[i].last = codes::kDoubleN;
        if (!after.firstN) {
            after.inner = codes::kAfterDoubleN;
            after.last = codes::kAfterDoubleNLast;
        }
    }
}

// The keys into the line: each key's `last` code where it ends its display character.
void WriteKeys(const std::vector<Key>& keys, TextLine& line) {
    for (size_t i = 0; i < keys.size(); ++i) {
        // A key ends its character when the next key has another owner or when no key follows. For
        // 'k' and 'a' owned by 0 followed by 'n' owned by 1, only 'a' takes its `last` code among
        // the first two.
        const bool ends = i + 1 == keys.size() || keys[i + 1].owner != keys[i].owner;
        line.KeyString.append(keys[i].ch);
        line.AdvanceCodes.append(ends ? keys[i].last : keys[i].inner);
    }
}

// DeriveRomajiLine compares this count with the display length, so that each display character has
// a key of its own.
int AdvanceCount(const QString& codes) {
    int advances = 0;
    for (QChar c : codes) advances += IsAdvanceCode(c) ? 1 : 0;
    return advances;
}

}  // namespace

// Plain characters read as themselves. The '|'-separated parts of a bracket annotate that many
// characters just before it, so in "国会[こっ|かい]" two parts give first = 0, making 国 read こっ and 会
// read かい.
bool ParseAnnotatedLine(const QString& text, std::vector<ReadingPair>& pairs, QString* error) {
    pairs.clear();
    std::vector<bool> annotated;
    int i = 0;
    while (i < text.size()) {
        const QChar ch = text.at(i);
        if (ch == u']' || ch == u'|')
            return Fail(error, QStringLiteral("stray '%1' at %2").arg(ch).arg(i));
        if (ch != u'[') {
            pairs.push_back(ReadingPair{ch, QString(ch)});
            annotated.push_back(false);
            ++i;
            continue;
        }
        // This finds the next ']'. A '[' nested before it is caught by the contains check below.
        const int close = text.indexOf(u']', i);
        if (close < 0) return Fail(error, QStringLiteral("unclosed '[' at %1").arg(i));
        const QStringList parts = text.mid(i + 1, close - i - 1).split(u'|');
        if (parts.size() > static_cast<int>(pairs.size())) {
            return Fail(error, QStringLiteral("more readings than characters at %1").arg(i));
        }
        const int first = static_cast<int>(pairs.size()) - parts.size();
        for (int k = 0; k < parts.size(); ++k) {
            // Readings reach back over earlier characters, so a second bracket covering an already
            // annotated character fails here.
            if (annotated[first + k]) {
                return Fail(error, QStringLiteral("character annotated twice at %1").arg(i));
            }
            if (parts[k].isEmpty() || parts[k].contains(u'[')) {
                return Fail(error, QStringLiteral("empty or broken reading at %1").arg(i));
            }
            pairs[first + k].Reading = parts[k];
            annotated[first + k] = true;
        }
        i = close + 1;
    }
    return true;
}

bool DeriveRomajiLine(const std::vector<ReadingPair>& pairs, TextLine& line, QString* error) {
    // On failure the line keeps its display text but may have no keys, and the caller still stores
    // it.
    line = TextLine();
    for (const ReadingPair& pair : pairs) line.DisplayText.append(pair.Display);
    std::vector<Key> keys;
    if (!SpellKeys(pairs, JoinReading(pairs), keys, error)) return false;
    // This runs after every syllable is spelled, because it looks across syllable boundaries.
    MarkDoubleN(keys);
    WriteKeys(keys, line);
    // Every display character needs at least one key of its own.
    if (AdvanceCount(line.AdvanceCodes) != line.DisplayText.size()) {
        return Fail(error, QStringLiteral("a display character without a key of its own"));
    }
    return true;
}

TextLine DeriveKanaLine(const std::vector<ReadingPair>& pairs) {
    TextLine line;
    for (const ReadingPair& pair : pairs) {
        line.DisplayText.append(pair.Display);
        QString keys;
        for (QChar k : pair.Reading) {
            // A voiced or semi-voiced kana is typed as its base kana and a mark key.
            const QString decomposed =
                k.decompositionTag() == QChar::Canonical ? k.decomposition() : QString();
            if (decomposed.size() == 2 &&
                (decomposed.at(1) == QChar(0x3099) || decomposed.at(1) == QChar(0x309A))) {
                keys.append(decomposed.at(0));
                keys.append(decomposed.at(1) == QChar(0x3099) ? QChar(u'゛') : QChar(u'゜'));
            } else {
                keys.append(k);
            }
        }
        line.KeyString.append(keys);
        // Parsed readings are never empty, so keys holds at least one kana and the count of inner
        // codes is never negative. For 会[かい] the codes are inner then last.
        line.AdvanceCodes.append(QString(keys.size() - 1, QChar(codes::kKanaInner)) +
                                 QChar(codes::kKanaLast));
    }
    return line;
}

TextLine DeriveEnglishLine(const QString& text) {
    // The display text and the key string are both the text itself, with one kLast code per
    // character.
    return TextLine{text, text, QString(text.size(), QChar(codes::kLast))};
}

// For "konnnichiha" this gives k, o = 2, then "nn" before 'n' = 4, then n, i = 6, then "chi" = 8,
// then h, a = 10, against 11 keys written.
int ShortestRomajiCount(const QString& keyString) {
    const QString& s = keyString;
    int n = 0;
    int i = 0;
    while (i < s.size()) {
        const QStringView rest = QStringView(s).mid(i);
        if (rest.startsWith(u"nn")) {
            const QChar next = i + 2 < s.size() ? s.at(i + 2) : QChar();
            // An "nn" at the line end or before any other key counts 1, so "honn." needs only one
            // 'n'.
            n += (IsVowel(next) || next == u'y' || next == u'n') ? 2 : 1;
            i += 2;
        } else if (rest.startsWith(u"shi") || rest.startsWith(u"chi") || rest.startsWith(u"tsu")) {
            n += 2;
            i += 3;
        } else if (rest.startsWith(u"zy") && i + 2 < s.size() && IsVowel(s.at(i + 2))) {
            n += 1;
            i += 2;
        } else {
            n += 1;
            i += 1;
        }
    }
    return n;
}

}  // namespace corpus
