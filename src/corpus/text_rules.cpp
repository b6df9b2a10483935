#include "corpus/text_rules.h"

#include <QHash>

namespace corpus {

namespace {

// Canonical romaji of the plain kana and the three punctuation keys.
const QHash<QChar, QString>& RomajiTable() {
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

// One key of a romaji line while it is built: its character, the display character it belongs
// to, and its code when it does not end that character (`inner`) and when it does (`last`).
struct Key {
    QChar ch;
    int owner;
    QChar inner;
    QChar last;
    bool firstN = false;  // the first "n" of an "nn"
};

Key Plain(QChar ch, int owner) { return Key{ch, owner, u'0', u'1'}; }
Key Coded(QChar ch, int owner, QChar code) { return Key{ch, owner, code, code}; }

// The keys of one syllable with their codes (without a preceding っ).
void AppendSyllable(const QString& r, int owner, std::vector<Key>& keys) {
    const auto at = [&](int i) { return r.at(i); };
    if (r == u"shi" || r == u"chi" || r == u"tsu") {
        keys.push_back(Coded(at(0), owner, at(0) == u's' ? u's' : at(0) == u'c' ? u'c' : u't'));
        keys.push_back(Coded(at(1), owner, u'0'));
        keys.push_back(Plain(at(2), owner));
    } else if (r == u"zi") {
        keys.push_back(Coded(u'z', owner, u'j'));
        keys.push_back(Plain(u'i', owner));
    } else if (r == u"hu") {
        keys.push_back(Coded(u'h', owner, u'f'));
        keys.push_back(Plain(u'u', owner));
    } else if (r.size() == 3 && r.startsWith(u"sh")) {
        keys.push_back(Coded(u's', owner, u'0'));
        keys.push_back(Coded(u'h', owner, u'd'));
        keys.push_back(Plain(at(2), owner));
    } else if (r.size() == 3 && r.startsWith(u"ch")) {
        keys.push_back(Coded(u'c', owner, u'g'));
        keys.push_back(Coded(u'h', owner, u'h'));
        keys.push_back(Plain(at(2), owner));
    } else if (r.size() == 3 && r.startsWith(u"zy")) {
        keys.push_back(Coded(u'z', owner, u'b'));
        keys.push_back(Coded(u'y', owner, u'0'));
        keys.push_back(Plain(at(2), owner));
    } else if (r.size() == 2 && at(0) == u'k' &&
               (at(1) == u'a' || at(1) == u'u' || at(1) == u'o')) {
        keys.push_back(Coded(u'k', owner, u'x'));
        keys.push_back(Plain(at(1), owner));
    } else if (r == u"nn") {
        Key first = Coded(u'n', owner, u'n');
        first.firstN = true;
        keys.push_back(first);
        keys.push_back(Plain(u'n', owner));
    } else {
        for (int i = 0; i < r.size(); ++i) keys.push_back(Plain(at(i), owner));
    }
}

}  // namespace

bool ParseAnnotatedLine(const QString& text, std::vector<ReadingPair>& pairs, QString* error) {
    pairs.clear();
    std::vector<bool> annotated;
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    int i = 0;
    while (i < text.size()) {
        const QChar ch = text.at(i);
        if (ch == u']' || ch == u'|')
            return fail(QStringLiteral("stray '%1' at %2").arg(ch).arg(i));
        if (ch != u'[') {
            pairs.push_back(ReadingPair{ch, QString(ch)});
            annotated.push_back(false);
            ++i;
            continue;
        }
        const int close = text.indexOf(u']', i);
        if (close < 0) return fail(QStringLiteral("unclosed '[' at %1").arg(i));
        const QStringList parts = text.mid(i + 1, close - i - 1).split(u'|');
        if (parts.size() > static_cast<int>(pairs.size())) {
            return fail(QStringLiteral("more readings than characters at %1").arg(i));
        }
        const int first = static_cast<int>(pairs.size()) - parts.size();
        for (int k = 0; k < parts.size(); ++k) {
            if (annotated[first + k]) {
                return fail(QStringLiteral("character annotated twice at %1").arg(i));
            }
            if (parts[k].isEmpty() || parts[k].contains(u'[')) {
                return fail(QStringLiteral("empty or broken reading at %1").arg(i));
            }
            pairs[first + k].Reading = parts[k];
            annotated[first + k] = true;
        }
        i = close + 1;
    }
    return true;
}

bool DeriveRomajiLine(const std::vector<ReadingPair>& pairs, TextLine& line, QString* error) {
    line = TextLine();
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // The reading as one kana sequence, each kana with the display character that owns it.
    QString kana;
    std::vector<int> owners;
    for (int d = 0; d < static_cast<int>(pairs.size()); ++d) {
        line.DisplayText.append(pairs[d].Display);
        for (QChar k : pairs[d].Reading) {
            kana.append(k);
            owners.push_back(d);
        }
    }
    std::vector<Key> keys;
    int sokuonOwner = -1;
    for (int p = 0; p < kana.size(); ++p) {
        const QChar k = kana.at(p);
        if (k == u'っ') {
            if (p + 1 < kana.size() && owners[p + 1] == owners[p]) {
                return fail(
                    QStringLiteral("っ inside the reading of %1").arg(pairs[owners[p]].Display));
            }
            sokuonOwner = owners[p];
            continue;
        }
        const auto it = RomajiTable().constFind(k);
        if (it == RomajiTable().constEnd()) {
            return fail(QStringLiteral("no romaji for %1").arg(k));
        }
        QString r = *it;
        if (p + 1 < kana.size() && !SmallVowel(kana.at(p + 1)).isNull()) {
            if (owners[p + 1] != owners[p]) {
                return fail(QStringLiteral("contracted sound split after %1").arg(k));
            }
            const QChar v = SmallVowel(kana.at(p + 1));
            if (k == u'し' || k == u'ち') {
                r = r.left(r.size() - 1) + v;
            } else if (k == u'じ') {
                r = QStringLiteral("zy") + v;
            } else {
                r = r.left(r.size() - 1) + u'y' + v;
            }
            ++p;
        }
        const int first = static_cast<int>(keys.size());
        if (sokuonOwner >= 0) {
            if (IsVowel(r.at(0)) || !r.at(0).isLetter() || r == u"nn") {
                return fail(QStringLiteral("っ before %1").arg(k));
            }
            // The doubled consonant ends the character that owns the っ.
            QChar code = u'1';
            if (r == u"chi") {
                code = u'k';
            } else if (r.size() == 2 && r.at(0) == u'k' &&
                       (r.at(1) == u'a' || r.at(1) == u'u' || r.at(1) == u'o')) {
                code = u'z';
            }
            keys.push_back(
                Key{r.startsWith(u"ch") ? QChar(u'c') : r.at(0), sokuonOwner, u'0', code});
        }
        AppendSyllable(r, owners[p], keys);
        if (sokuonOwner >= 0 && keys[first].last == u'z') {
            keys[first + 1].inner = keys[first + 1].last = u'V';
        }
        sokuonOwner = -1;
    }
    if (sokuonOwner >= 0) return fail(QStringLiteral("っ at the end of the line"));

    // An "nn" before a vowel, "y" or "n" keeps both keys ("N"); the key after it is marked
    // unless it begins another "nn".
    for (size_t i = 0; i + 2 < keys.size(); ++i) {
        Key& after = keys[i + 2];
        if (!keys[i].firstN || !(IsVowel(after.ch) || after.ch == u'y' || after.ch == u'n')) {
            continue;
        }
        keys[i].inner = keys[i].last = u'N';
        if (!after.firstN) {
            after.inner = u'v';
            after.last = u'9';
        }
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        const bool ends = i + 1 == keys.size() || keys[i + 1].owner != keys[i].owner;
        line.KeyString.append(keys[i].ch);
        line.AdvanceCodes.append(ends ? keys[i].last : keys[i].inner);
    }
    // Every display character needs at least one key of its own.
    int advances = 0;
    for (QChar c : line.AdvanceCodes) advances += IsAdvanceCode(c) ? 1 : 0;
    if (advances != line.DisplayText.size()) {
        return fail(QStringLiteral("a display character without a key of its own"));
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
        line.AdvanceCodes.append(QString(keys.size() - 1, u'０') + u'１');
    }
    return line;
}

TextLine DeriveEnglishLine(const QString& text) {
    return TextLine{text, text, QString(text.size(), u'1')};
}

int ShortestRomajiCount(const QString& keyString) {
    const QString& s = keyString;
    int n = 0;
    int i = 0;
    while (i < s.size()) {
        const QStringView rest = QStringView(s).mid(i);
        if (rest.startsWith(u"nn")) {
            const QChar next = i + 2 < s.size() ? s.at(i + 2) : QChar();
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

bool IsAdvanceCode(QChar code) {
    return code == u'1' || code == u'9' || code == u'z' || code == u'k' || code == u'１';
}

}  // namespace corpus
