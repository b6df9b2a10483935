// Weak-key counts from keystroke logs (made up, and stored by runs typed through the records
// player), and the keyboard keys the counts are drawn on.
#include "progress/weak_keys.h"

#include <QTemporaryDir>
#include <QtTest>

#include "progress/jis_keyboard.h"
#include "progress_store.h"

using corpus::InputMode;
using engine::KeystrokeRecord;
using engine::StrokeKind;
using namespace progress;

// Lets a vector of keystroke records and an input mode travel as QTest data columns, which the
// data-driven tests below fetch by type.
Q_DECLARE_METATYPE(std::vector<KeystrokeRecord>)
Q_DECLARE_METATYPE(InputMode)

namespace {

// "a:0" typed (Accepted), "a:1" Completed, "a:2" Missed, "a:3" Extra, "a:4" Ignored.
std::vector<KeystrokeRecord> Log(const QStringList& strokes) {
    // Every log starts with a keyless Accepted record at time 1000. The expected counts never show
    // a key or a pair for it, so the first real key has no predecessor.
    std::vector<KeystrokeRecord> log{{1000, QString(), StrokeKind::Accepted}};
    int t = 1000;
    for (const QString& s : strokes) {
        // Splitting at the last colon keeps a key that is itself a colon intact: "::1" gives the
        // key ":" with kind 1.
        const qsizetype colon = s.lastIndexOf(u':');
        // Each stroke comes 100 ms after the one before it. The number after the colon is cast
        // straight to StrokeKind, so the digits must follow the enum order listed above.
        log.push_back({t += 100, s.left(colon), StrokeKind(s.mid(colon + 1).toInt())});
    }
    return log;
}

// Renders single keys as "key=typed/missed", then pairs as "beforekey=typed/missed", in the maps'
// iteration order. The expected strings below are written in that sorted order.
QString Describe(const WeakKeys& w) {
    QStringList out;
    for (const auto& [key, c] : w.Keys)
        out << QStringLiteral("%1=%2/%3").arg(key).arg(c.Typed).arg(c.Missed);
    for (const auto& [pair, c] : w.Pairs)
        out << QStringLiteral("%1%2=%3/%4").arg(pair.first, pair.second).arg(c.Typed).arg(c.Missed);
    return out.join(u' ');
}

}  // namespace

// dir_ gives storedRuns a temporary folder for the store, and it lasts as long as the test object.
class WeakKeysTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

 private slots:
    // In the kana row, 84, 1084 and 2084 all count as か (3/0). The miss before 1090 goes to っ and
    // to かっ. 9999 has no kana, so it keeps its code as the key and still pairs with ろ.
    void counts_data() {
        QTest::addColumn<InputMode>("mode");
        QTest::addColumn<std::vector<KeystrokeRecord>>("log");
        QTest::addColumn<QString>("counts");
        // Trace: k is accepted, q and w are missed, and a completes. Both misses land on a and on
        // the pair ka, giving a=1/2, k=1/0, ka=1/2.
        QTest::newRow("miss charged to the key accepted next")
            << InputMode::Romaji << Log({"k:0", "q:2", "w:2", "a:1"}) << "a=1/2 k=1/0 ka=1/2";
        // h (Extra) and x (Ignored) leave no count and do not break the sequence, so i follows s
        // and n follows i.
        QTest::newRow("extra and ignored keys count for nothing")
            << InputMode::Romaji << Log({"s:0", "h:3", "i:1", "x:4", "n:1"})
            << "i=1/0 n=1/0 s=1/0 in=1/0 si=1/0";
        // The x miss has no later accepted key to be charged to, so only C=1/0 remains.
        QTest::newRow("misses after the last accepted key are dropped")
            << InputMode::English << Log({"C:1", "x:2"}) << "C=1/0";
        // The x miss is charged to C, but C has no predecessor, so no pair is made. The space then
        // pairs with C.
        QTest::newRow("a miss before the first key has no sequence")
            << InputMode::English << Log({"x:2", "C:1", " :1"}) << " =1/0 C=1/1 C =1/0";
        // 84 か, 1084 か with Shift (shift-free), 2084 か with Ctrl, 1090 っ, 223 ろ, 9999 none.
        QTest::newRow("kana codes become kana")
            << InputMode::Kana
            << Log({"84:1", "1084:1", "90:2", "1090:1", "2084:1", "223:1", "9999:1"})
            << "9999=1/0 か=3/0 っ=1/1 ろ=1/0 かか=1/0 かっ=1/1 かろ=1/0 っか=1/0 ろ9999=1/0";
    }
    // Each row feeds one log into a fresh WeakKeys, so the compared counts come from that log
    // alone.
    void counts() {
        QFETCH(InputMode, mode);
        QFETCH(std::vector<KeystrokeRecord>, log);
        QFETCH(QString, counts);
        WeakKeys w;
        w.Add(mode, log);
        QCOMPARE(Describe(w), counts);
    }

    void rankingOrder() {
        WeakKeys w;
        // b: 2 misses in 6 attempts, c: 2 in 4, a: 1 in 2, d never missed.
        w.Add(InputMode::English, Log({"x:2", "a:1", "x:2", "b:1", "x:2", "b:1", "b:1", "b:1",
                                       "x:2", "c:1", "x:2", "c:1", "d:1"}));
        // The highest miss rate first, then the most misses.
        const std::vector<RankedKey> keys = MostMissedKeys(w, 10, 1);
        // c and a tie at a miss rate of one half, and c leads because it has two misses. b's 2 in
        // 6 comes last, and d, never missed, is not ranked.
        QStringList order;
        for (const RankedKey& k : keys) order << k.Key;
        QCOMPARE(order, (QStringList{"c", "a", "b"}));
        QCOMPARE(keys[0].Count, (KeyCount{2, 2}));
        // Asking for a single entry returns only the top one, c.
        QCOMPARE(MostMissedKeys(w, 1, 1).size(), size_t(1));
        QVERIFY(MostMissedKeys(w).empty());  // none has the attempts to be ranked
        // The pair cd was typed once and never missed, so it is left out, which leaves four pairs.
        const std::vector<RankedKey> pairs = MostMissedPairs(w, 10, 1);
        // ab, bc and cc: one miss in two attempts each; bb: one in four.
        QCOMPARE(pairs.size(), size_t(4));
        // Among the three pairs tied at one miss in two attempts, ab comes first. bb, with the
        // lowest rate, comes last.
        QCOMPARE(pairs[0].Before + pairs[0].Key, QStringLiteral("ab"));
        QCOMPARE(pairs[3].Before + pairs[3].Key, QStringLiteral("bb"));
    }

    // Ranked from kMinRankedAttempts attempts on: a rarely typed key's rate says little.
    void rankedFromTwentyAttempts() {
        QStringList strokes;
        // e gets 18 clean strokes plus one after a miss, reaching exactly 20 attempts. f gets 17
        // plus one and stops one short at 19. g has only 2.
        for (int i = 0; i < 18; ++i) strokes << "e:1";
        for (int i = 0; i < 17; ++i) strokes << "f:1";
        strokes << "x:2" << "e:1" << "x:2" << "f:1" << "x:2" << "g:1";
        WeakKeys w;
        w.Add(InputMode::English, Log(strokes));
        const std::vector<RankedKey> keys = MostMissedKeys(w);
        QCOMPARE(keys.size(), size_t(1));
        QCOMPARE(keys[0].Key, QStringLiteral("e"));  // 19 typed + 1 miss; f has 19 attempts, g 2
        QCOMPARE(keys[0].Count, (KeyCount{19, 1}));
    }

    void storedRuns() {
        // Build writes stored runs under a folder of the temporary directory. s.ok must hold
        // before the loads below read s.root.
        const progress_store::Store s = progress_store::Build(dir_.filePath("store"));
        QVERIFY(s.ok);
        // Romaji: the best run (no miss) and the last run (a miss before key 5).
        const WeakKeys romaji =
            CountWeakKeys(InputMode::Romaji, LoadStoredRuns(s.root, InputMode::Romaji));
        QCOMPARE(romaji.Logs, 2);
        // missed is the key at the last run's miss position, and before is the key just ahead of
        // it. The single ranked pair must start with that earlier key.
        const QString missed = s.romajiKeys.mid(progress_store::kRomajiMissAt[2], 1);
        const QString before = s.romajiKeys.mid(progress_store::kRomajiMissAt[2] - 1, 1);
        // Both loaded runs type the whole romaji key text, so each key is typed twice per
        // occurrence. Only the last run adds the one miss.
        QCOMPARE(romaji.Keys.at(missed), (KeyCount{int(2 * s.romajiKeys.count(missed)), 1}));
        const std::vector<RankedKey> top = MostMissedKeys(romaji, 10, 1);
        QCOMPARE(top.size(), size_t(1));
        QCOMPARE(top[0].Key, missed);
        const std::vector<RankedKey> pairs = MostMissedPairs(romaji, 10, 1);
        QCOMPARE(pairs.size(), size_t(1));
        QCOMPARE(pairs[0].Before, before);
        int typed = 0;
        for (const auto& [key, c] : romaji.Keys) typed += c.Typed;
        // Misses do not add to Typed: summed over all keys, Typed is exactly two full passes of
        // the key text.
        QCOMPARE(typed, int(2 * s.romajiKeys.size()));

        // English: best and last run are the same run, counted once.
        const WeakKeys english =
            CountWeakKeys(InputMode::English, LoadStoredRuns(s.root, InputMode::English));
        // Logs counts the loaded runs, and a run that is both best and last is loaded once.
        QCOMPARE(english.Logs, 1);
        QCOMPARE(MostMissedKeys(english, 10, 1).at(0).Count.Missed, 1);
        QCOMPARE(MostMissedKeys(english, 10, 1).at(0).Key,
                 s.englishKeys.mid(progress_store::kEnglishMissAt, 1));
        // The store yields no kana runs, so nothing is counted for kana.
        QVERIFY(
            CountWeakKeys(InputMode::Kana, LoadStoredRuns(s.root, InputMode::Kana)).Keys.empty());
    }

    // Shifted characters such as "(" or ":" are expected on the cap of the key they are typed on.
    // A kana code with no kana, like a character outside the layout, has no cap.
    void keyCaps_data() {
        QTest::addColumn<InputMode>("mode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("code");
        QTest::newRow("romaji letter") << InputMode::Romaji << "a" << 65;
        QTest::newRow("romaji long vowel") << InputMode::Romaji << "-" << 189;
        QTest::newRow("english capital") << InputMode::English << "A" << 65;
        QTest::newRow("english paren") << InputMode::English << "(" << 56;
        QTest::newRow("english apostrophe") << InputMode::English << "'" << 55;
        QTest::newRow("english colon") << InputMode::English << ":" << 186;
        QTest::newRow("english semicolon") << InputMode::English << ";" << 187;
        QTest::newRow("space") << InputMode::English << " " << 32;
        QTest::newRow("kana small tsu") << InputMode::Kana << "っ" << 90;
        QTest::newRow("kana ro") << InputMode::Kana << "ろ" << 226;
        QTest::newRow("kana comma") << InputMode::Kana << "、" << 188;
        QTest::newRow("kana dakuten") << InputMode::Kana << "゛" << 192;
        QTest::newRow("kana space") << InputMode::Kana << "　" << 32;
        QTest::newRow("kana code without kana") << InputMode::Kana << "9999" << -1;
        QTest::newRow("not on the keyboard") << InputMode::English << "é" << -1;
    }
    void keyCaps() {
        QFETCH(InputMode, mode);
        QFETCH(QString, key);
        QFETCH(int, code);
        // KeyCapOf gives an index into JisKeyboard, or a negative value for a key without a cap.
        // The comparison maps that to -1 so both cases share one column.
        const int cap = KeyCapOf(mode, key);
        QCOMPARE(cap < 0 ? -1 : JisKeyboard()[size_t(cap)].Code, code);
    }

    void capCountsJoinShiftedKeys() {
        WeakKeys w;
        // a is typed once, then A once after a miss, giving a=1/0 and A=1/1.
        w.Add(InputMode::English, Log({"a:1", "x:2", "A:1", "b:1"}));
        const std::vector<CapCounts> caps = CountsByCap(InputMode::English, w);
        const CapCounts& a = caps[size_t(KeyCapOf(InputMode::English, "a"))];
        // Both keys land on the same cap. Its total sums them to 2 typed and 1 missed, while the
        // cap still lists the two keys separately.
        QCOMPARE(a.Total, (KeyCount{2, 1}));
        QCOMPARE(a.Keys.size(), size_t(2));
        // Every key of the layout lies inside the board and no two overlap.
        const std::vector<KeyCap>& keys = JisKeyboard();
        for (size_t i = 0; i < keys.size(); ++i) {
            const KeyCap& k = keys[i];
            QVERIFY(k.X >= 0 && k.X + k.W <= kKeyboardWidth && k.Y + k.H <= kKeyboardHeight);
            for (size_t j = i + 1; j < keys.size(); ++j) {
                const KeyCap& o = keys[j];
                // Two rectangles are apart when one ends at or before the other starts on either
                // axis, so caps may share an edge but never overlap.
                const bool apart =
                    k.X + k.W <= o.X || o.X + o.W <= k.X || k.Y + k.H <= o.Y || o.Y + o.H <= k.Y;
                QVERIFY2(apart, qPrintable(k.Plain + " / " + o.Plain));
            }
        }
    }
};

QTEST_GUILESS_MAIN(WeakKeysTest)
#include "weak_keys_test.moc"
