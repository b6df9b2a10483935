// The three matchers on real text: romaji alternative spellings in context, the kana key
// table, English exact matching, and the display cells they change.

#include <QtTest>

#include "harness.h"

using corpus::InputMode;
using engine::CellColour;
using engine::PracticeDisplay;
using engine::RunPhase;
using engine::StrokeKind;
using namespace engine_test;

namespace {

corpus::RomajiSpelling SpellingOf(const QString& digits) {
    auto d = [&](int i) { return digits[i].digitValue(); };
    return corpus::RomajiSpelling{d(0), d(1), d(2), d(3), d(4), d(5)};
}

// The kinds of log records from..end as digits ("0" Accepted ... "4" Ignored).
QString KindsFrom(const engine::RunController& ctl, int from) {
    QString kinds;
    const auto& log = ctl.KeystrokeLog();
    for (int i = from; i < static_cast<int>(log.size()); ++i) {
        kinds += QChar(u'0' + static_cast<int>(log[i].Kind));
    }
    return kinds;
}

}  // namespace

class MatchersTest : public QObject {
    Q_OBJECT

 private slots:
    void romajiSpellings_data();
    void romajiSpellings();
    void romajiRewritesShowOnLowerLine();
    void romajiStrayXNeverAtFirstKey();
    void missedSpaceShowsUnderscore_data();
    void missedSpaceShowsUnderscore();
    void kanaKeys_data();
    void kanaKeys();
    void kanaShiftAloneIsNotLogged();
    void kanaLoggedKeyCarriesModifiers();
    void englishIsCaseSensitive();
    void englishTwoLineSection();
    void charactersOutsideTheirModeAreIgnored();
};

// Each row starts a section run, types the expected keys up to the anchor's first character,
// then the row's keys. The log kinds of those keys, the keys accepted and the misses must be as
// given, and typing the expected keys from there on must finish the section with every key.
void MatchersTest::romajiSpellings_data() {
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("spelling");  // Ji Fu Sha Cha N Ka
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<int>("advance");

    // clang-format off
    // し loaded as si (した)
    QTest::newRow("si") << 1 << 1 << "000000" << "した" << "si" << "01" << 2;
    QTest::newRow("shi: h extra") << 1 << 1 << "000000" << "した" << "shi" << "031" << 2;
    QTest::newRow("ssi: only h is extra") << 1 << 1 << "000000" << "した" << "ss" << "02" << 1;
    // つ loaded as tu (議決 giketu)
    QTest::newRow("tu") << 1 << 1 << "000000" << "決" << "ketu" << "0001" << 4;
    QTest::newRow("tsu: s extra") << 1 << 1 << "000000" << "決" << "ketsu" << "00031" << 4;
    // ち loaded as ti (地位)
    QTest::newRow("ti") << 1 << 0 << "000000" << "地" << "ti" << "01" << 2;
    QTest::newRow("chi: inserted h") << 1 << 0 << "000000" << "地" << "chi" << "031" << 2;
    QTest::newRow("ci is a miss, then hi") << 1 << 0 << "000000" << "地" << "cihi" << "0231" << 2;
    // っち loaded as tti (設置 setti)
    QTest::newRow("tti") << 6 << 0 << "000000" << "設" << "setti" << "00101" << 5;
    QTest::newRow("cchi") << 6 << 0 << "000000" << "設" << "secchi" << "001031" << 5;
    QTest::newRow("tchi: after t only t") << 6 << 0 << "000000" << "設" << "setc" << "0012" << 3;
    QTest::newRow("ccti: after c only c h")
        << 6 << 0 << "000000" << "設" << "secct" << "00102" << 4;
    // じょ loaded as jo (助言)
    QTest::newRow("jo") << 1 << 2 << "000000" << "助" << "jo" << "01" << 2;
    QTest::newRow("jyo: y extra") << 1 << 2 << "000000" << "助" << "jyo" << "031" << 2;
    QTest::newRow("zyo: inserted y") << 1 << 2 << "000000" << "助" << "zyo" << "031" << 2;
    QTest::newRow("zo is a miss") << 1 << 2 << "000000" << "助" << "zo" << "02" << 1;
    QTest::newRow("jyy: one extra y") << 1 << 2 << "000000" << "助" << "jyy" << "032" << 1;
    // じゅん (準用 junnyou) with ん before y
    QTest::newRow("jyunnyou") << 1 << 5 << "000000" << "準" << "jyunnyou" << "03001001" << 7;
    // ちょ (象徴 tyou) with ChaSpelling 0, 1, 2
    QTest::newRow("tyo") << 1 << 0 << "000000" << "徴" << "tyou" << "0001" << 4;
    QTest::newRow("cho") << 1 << 0 << "000000" << "徴" << "chou" << "0001" << 4;
    QTest::newRow("cyo") << 1 << 0 << "000000" << "徴" << "cyou" << "0001" << 4;
    QTest::newRow("tc: after t only y") << 1 << 0 << "000000" << "徴" << "tc" << "02" << 1;
    QTest::newRow("cha1 loads cho, typed tyo") << 1 << 0 << "000100" << "徴" << "tyou" << "0001" << 4;
    QTest::newRow("cha1 th is a miss") << 1 << 0 << "000100" << "徴" << "th" << "02" << 1;
    QTest::newRow("cha1 tk is a miss") << 1 << 0 << "000100" << "徴" << "tk" << "02" << 1;
    QTest::newRow("cha2 loads cyo, typed cho") << 1 << 0 << "000200" << "徴" << "chou" << "0001" << 4;
    // ん before a consonant, loaded as one n (存 son + す)
    QTest::newRow("n") << 1 << 0 << "000000" << "存" << "son" << "001" << 3;
    QTest::newRow("nn: second n ignored") << 1 << 0 << "000000" << "存" << "sonn" << "0004" << 3;
    QTest::newRow("xn: x ignored") << 1 << 0 << "000000" << "存" << "soxn" << "0041" << 3;
    QTest::newRow("xxn: second x a miss") << 1 << 0 << "000000" << "存" << "soxxn" << "00421" << 3;
    QTest::newRow("miss drops the extra n")
        << 1 << 0 << "000000" << "存" << "sonmn" << "00122" << 3;
    QTest::newRow("nnn: third n a miss") << 1 << 0 << "000000" << "存" << "sonnn" << "00042" << 3;
    // ん before n, loaded as nn (天皇 tennnou)
    QTest::newRow("nn before n") << 1 << 0 << "000000" << "天" << "tennnou" << "0001001" << 7;
    QTest::newRow("xn before n") << 1 << 0 << "000000" << "天" << "texnnou" << "0001001" << 7;
    QTest::newRow("single n before n is a miss") << 1 << 0 << "000000" << "天" << "teno" << "0002" << 3;
    QTest::newRow("N1 loads xn, typed nn") << 1 << 0 << "000010" << "天" << "tennnou" << "0001001" << 7;
    // The vowel after ん before a vowel (全権委任 kenni: the i coded "9") admits only itself.
    QTest::newRow("kenni") << 1 << 13 << "000000" << "権委" << "kenni" << "00011" << 5;
    QTest::newRow("y at a 9 is a miss") << 1 << 13 << "000000" << "権委" << "kenny" << "00012" << 4;
    QTest::newRow("h at a 9 is a miss") << 1 << 13 << "000000" << "権委" << "kennh" << "00012" << 4;
    QTest::newRow("n at a 9 is a miss") << 1 << 13 << "000000" << "権委" << "kennn" << "00012" << 4;
    // 国会 loaded as kokkai
    QTest::newRow("kokkai") << 1 << 1 << "000000" << "国会" << "kokkai" << "001001" << 6;
    QTest::newRow("coccai") << 1 << 1 << "000000" << "国会" << "coccai" << "001001" << 6;
    QTest::newRow("ck is a miss") << 1 << 1 << "000000" << "国会" << "kock" << "0012" << 3;
    QTest::newRow("Ka1 loads coccai, typed kokkai")
        << 1 << 1 << "000001" << "国会" << "kokkai" << "001001" << 6;
    // ふ (再 hutatabi), じ (国事 kokuzi), しゃ (承認 syounin)
    QTest::newRow("hu") << 0 << 0 << "000000" << "再" << "hu" << "00" << 2;
    QTest::newRow("fu") << 0 << 0 << "000000" << "再" << "fu" << "00" << 2;
    QTest::newRow("Fu1 loads fu, typed hu") << 0 << 0 << "010000" << "再" << "hu" << "00" << 2;
    QTest::newRow("zi") << 1 << 2 << "000000" << "事" << "zi" << "01" << 2;
    QTest::newRow("ji") << 1 << 2 << "000000" << "事" << "ji" << "01" << 2;
    QTest::newRow("Ji1 loads ji, typed zi") << 1 << 2 << "100000" << "事" << "zi" << "01" << 2;
    QTest::newRow("syo") << 1 << 2 << "000000" << "承" << "syou" << "0001" << 4;
    QTest::newRow("sho") << 1 << 2 << "000000" << "承" << "shou" << "0001" << 4;
    QTest::newRow("Sha1 loads sho, typed syo") << 1 << 2 << "001000" << "承" << "syou" << "0001" << 4;
    // A stray x before a vowel coded "1" (議 gi)
    QTest::newRow("gxi: x ignored once") << 1 << 1 << "000000" << "議" << "gxi" << "041" << 2;
    QTest::newRow("gxxi: second x a miss") << 1 << 1 << "000000" << "議" << "gxxi" << "0421" << 2;
    QTest::newRow("x before a non-final key") << 1 << 1 << "000000" << "議" << "xg" << "20" << 1;
    // Case matters
    QTest::newRow("upper case is a miss") << 1 << 1 << "000000" << "国会" << "Kk" << "20" << 1;
    // clang-format on
}

void MatchersTest::romajiSpellings() {
    QFETCH(int, chapter);
    QFETCH(int, section);
    QFETCH(QString, spelling);
    QFETCH(QString, anchor);
    QFETCH(QString, typed);
    QFETCH(QString, kinds);
    QFETCH(int, advance);

    Harness h;
    const std::int64_t go =
        h.Go(MakeSetup(InputMode::Romaji, chapter, section, SpellingOf(spelling)));
    const int at = h.ctl.Text().DisplayChars.indexOf(anchor);
    QVERIFY2(at >= 0, "anchor not in the section");
    Typist typist(h.ctl, go);
    typist.ExpectedUntil(0, at);
    QCOMPARE(h.ctl.MissCount(), 0);
    const int keyPos = h.ctl.KeyPos();
    const int firstRecord = h.ctl.StrokeCount() + 1;

    typist.Chars(typed);
    QCOMPARE(KindsFrom(h.ctl, firstRecord), kinds);
    QCOMPARE(h.ctl.KeyPos() - keyPos, advance);
    QCOMPARE(h.ctl.MissCount(), static_cast<int>(kinds.count(u'2')));

    typist.ExpectedToEnd();
    QVERIFY(h.host.finished.has_value());
    QCOMPARE(h.host.finished->KeyPos, h.host.finished->Section.KeyCount);
    QCOMPARE(h.host.finished->MissCount, static_cast<int>(kinds.count(u'2')));
}

// The lower line shows the spelling the user has begun: after "c" for ち the current cell shows
// the inserted "h", after "h" the vowel; "z" for じょ shows the inserted "y".
void MatchersTest::romajiRewritesShowOnLowerLine() {
    Harness h;
    const std::int64_t go = h.Go(MakeSetup(InputMode::Romaji, 1, 0));
    Typist typist(h.ctl, go);
    typist.ExpectedUntil(0, h.ctl.Text().DisplayChars.indexOf(u"地"));
    const PracticeDisplay& d = h.ctl.Display();
    QCOMPARE(d.lblBig(2).Text, QChar(u't'));
    typist.Char(u'c');
    QCOMPARE(d.lblBig(1).Text, QChar(u'c'));
    QCOMPARE(d.lblBig(2).Text, QChar(u'h'));
    QCOMPARE(h.ctl.Text().KeyCodes[h.ctl.KeyPos()], QChar(u'H'));
    typist.Char(u'h');
    QCOMPARE(d.lblBig(2).Text, QChar(u'i'));
    QCOMPARE(h.ctl.Text().KeyCodes[h.ctl.KeyPos()], QChar(u'1'));
    typist.Char(u'i');
    QCOMPARE(h.ctl.DisplayPos(), h.ctl.Text().DisplayChars.indexOf(u"地") + 1);

    Harness j;
    const std::int64_t go2 = j.Go(MakeSetup(InputMode::Romaji, 1, 2));
    Typist t2(j.ctl, go2);
    t2.ExpectedUntil(0, j.ctl.Text().DisplayChars.indexOf(u"助"));
    t2.Char(u'z');
    QCOMPARE(j.ctl.Display().lblBig(2).Text, QChar(u'y'));
    QCOMPARE(j.ctl.SavedKey(), QChar(u'o'));
    t2.Char(u'y');
    QCOMPARE(j.ctl.Display().lblBig(2).Text, QChar(u'o'));
}

// At KeyPos 0 an "x" is never a stray key: the preamble's indent (" ", code "1") takes it as a
// miss.
void MatchersTest::romajiStrayXNeverAtFirstKey() {
    Harness h;
    const std::int64_t go = h.Go(MakeSetup(InputMode::Romaji, 0, 0));
    QCOMPARE(h.ctl.Text().KeyChars[0], QChar(u' '));
    QCOMPARE(h.ctl.Text().KeyCodes[0], QChar(u'1'));
    Typist typist(h.ctl, go);
    typist.Chars(QStringLiteral("x "));
    QCOMPARE(KindsFrom(h.ctl, 1), QStringLiteral("21"));
}

// A missed space shows "_" in red in both lines; the space restores the blank (the preamble's
// full-width indent in the Japanese modes) and greys it.
void MatchersTest::missedSpaceShowsUnderscore_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("section");
    QTest::newRow("romaji indent") << 0 << 0 << 0;
    QTest::newRow("kana indent") << 1 << 0 << 0;
    QTest::newRow("english word space") << 2 << 1 << 10;
}

void MatchersTest::missedSpaceShowsUnderscore() {
    QFETCH(int, mode);
    QFETCH(int, chapter);
    QFETCH(int, section);
    const auto inputMode = static_cast<InputMode>(mode);
    Harness h;
    const std::int64_t go = h.Go(MakeSetup(inputMode, chapter, section));
    Typist typist(h.ctl, go);
    const QString& display = h.ctl.Text().DisplayChars;
    const int at = inputMode == InputMode::English ? display.indexOf(u' ') : 0;
    typist.ExpectedUntil(0, at);
    const QChar shown = display[at];

    if (inputMode == InputMode::Kana) {
        typist.Key(84);  // か
    } else {
        typist.Char(u'q');
    }
    const PracticeDisplay& d = h.ctl.Display();
    QCOMPARE(d.lblKana(at), (engine::DisplayCell{u'_', CellColour::Miss}));
    QCOMPARE(d.lblBig(2), (engine::DisplayCell{u'_', CellColour::Miss}));

    if (inputMode == InputMode::Kana) {
        typist.Key(32, 2);  // the space bar with Ctrl held
    } else {
        typist.Char(u' ');
    }
    QCOMPARE(h.ctl.MissCount(), 1);
    QCOMPARE(d.lblKana(at), (engine::DisplayCell{shown, CellColour::Typed}));
    QCOMPARE(d.lblBig(1),
             (engine::DisplayCell{h.ctl.Text().KeyChars[h.ctl.KeyPos() - 1], CellColour::Normal}));
    QCOMPARE(d.lblBig(2).Colour, CellColour::Normal);
}

// Kana keys at an expected kana: key code, Shift mask, expected log kinds and keys accepted.
void MatchersTest::kanaKeys_data() {
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QList<int>>("keys");  // code + 1000 x mask per key-down
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<int>("advance");
    QTest::addColumn<int>("displayAdvance");

    // clang-format off
    // が (内閣が: か゛) is T then the ゛ key; the display moves on the second.
    QTest::newRow("ga") << 1 << 2 << "が" << QList<int>{84, 192} << "01" << 2 << 1;
    QTest::newRow("ga shift-free with Shift and Ctrl")
        << 1 << 2 << "が" << QList<int>{1084, 2192} << "01" << 2 << 1;
    // っ (であつて: っ in あって) needs Shift+Z.
    QTest::newRow("small tsu") << 1 << 0 << "つて" << QList<int>{1090} << "1" << 1 << 1;
    QTest::newRow("small tsu without Shift") << 1 << 0 << "つて" << QList<int>{90, 1090} << "21" << 1 << 1;
    QTest::newRow("small tsu with Shift+Ctrl")
        << 1 << 0 << "つて" << QList<int>{3090} << "2" << 0 << 0;
    // つ (議決 けつ): Z without Shift; Shift+Z is a miss.
    QTest::newRow("tsu") << 1 << 1 << "決" << QList<int>{186, 90} << "01" << 2 << 1;
    QTest::newRow("tsu with Shift") << 1 << 1 << "決" << QList<int>{186, 1090} << "02" << 1 << 0;
    // ろ (ところ) also from key code 223.
    QTest::newRow("ro 226") << 1 << 1 << "ろ" << QList<int>{226} << "1" << 1 << 1;
    QTest::newRow("ro 223") << 1 << 1 << "ろ" << QList<int>{223} << "1" << 1 << 1;
    // 、 is Shift+188; 188 alone is ね, a miss.
    QTest::newRow("comma") << 1 << 0 << "、" << QList<int>{188, 1188} << "21" << 1 << 1;
    // A function key or an arrow key is a miss.
    QTest::newRow("F1") << 1 << 0 << "天" << QList<int>{112} << "2" << 0 << 0;
    QTest::newRow("arrow") << 1 << 0 << "天" << QList<int>{37} << "2" << 0 << 0;
    // clang-format on
}

void MatchersTest::kanaKeys() {
    QFETCH(int, chapter);
    QFETCH(int, section);
    QFETCH(QString, anchor);
    QFETCH(QList<int>, keys);
    QFETCH(QString, kinds);
    QFETCH(int, advance);
    QFETCH(int, displayAdvance);

    Harness h;
    const std::int64_t go = h.Go(MakeSetup(InputMode::Kana, chapter, section));
    const int at = h.ctl.Text().DisplayChars.indexOf(anchor);
    QVERIFY2(at >= 0, "anchor not in the section");
    Typist typist(h.ctl, go);
    typist.ExpectedUntil(0, at);
    const int keyPos = h.ctl.KeyPos();
    const int firstRecord = h.ctl.StrokeCount() + 1;
    for (int key : keys) typist.Key(key % 1000, key / 1000);
    QCOMPARE(KindsFrom(h.ctl, firstRecord), kinds);
    QCOMPARE(h.ctl.KeyPos() - keyPos, advance);
    QCOMPARE(h.ctl.DisplayPos() - at, displayAdvance);
    typist.ExpectedToEnd();
    QVERIFY(h.host.finished.has_value());
    QCOMPARE(h.host.finished->KeyPos, h.host.finished->Section.KeyCount);
}

void MatchersTest::kanaShiftAloneIsNotLogged() {
    Harness h;
    const std::int64_t go = h.Go(MakeSetup(InputMode::Kana, 1, 0));
    Typist typist(h.ctl, go);
    typist.ExpectedUntil(0, h.ctl.Text().DisplayChars.indexOf(u"つて"));
    const int strokes = h.ctl.StrokeCount();
    typist.Key(16, 1);  // Shift pressed: logged nothing
    QCOMPARE(h.ctl.StrokeCount(), strokes);
    QCOMPARE(static_cast<int>(h.ctl.KeystrokeLog().size()), strokes + 1);
    QCOMPARE(h.ctl.MissCount(), 0);
    typist.Key(90, 1);
    QCOMPARE(h.ctl.StrokeCount(), strokes + 1);
    QCOMPARE(h.ctl.KeystrokeLog().back().Kind, StrokeKind::Completed);
}

void MatchersTest::kanaLoggedKeyCarriesModifiers() {
    Harness h;
    const std::int64_t go = h.Go(MakeSetup(InputMode::Kana, 1, 0));
    Typist typist(h.ctl, go);
    typist.Key(87, 2);  // て with Ctrl held: shift-free, accepted
    typist.Key(89, 0);  // ん
    typist.Key(1, 4);   // a key with Alt: a miss
    const auto& log = h.ctl.KeystrokeLog();
    QCOMPARE(log[1].Key, QStringLiteral("2087"));
    QCOMPARE(log[1].Kind, StrokeKind::Accepted);
    QCOMPARE(log[2].Key, QStringLiteral("89"));
    QCOMPARE(log[2].Kind, StrokeKind::Completed);
    QCOMPARE(log[3].Key, QStringLiteral("4001"));
    QCOMPARE(log[3].Kind, StrokeKind::Missed);
}

// "Convocation of the Diet.": 24 keystrokes, each completing its character; case matters.
void MatchersTest::englishIsCaseSensitive() {
    Harness h;
    const std::int64_t go = h.Go(MakeSetup(InputMode::English, 1, 10));
    QCOMPARE(h.ctl.Text().DisplayChars, QStringLiteral("Convocation of the Diet."));
    Typist typist(h.ctl, go);
    typist.Char(u'c');
    QCOMPARE(h.ctl.MissCount(), 1);
    QCOMPARE(h.ctl.Display().lblKana(0).Colour, CellColour::Miss);
    typist.Char(u'x');  // no stray-x exception in English
    QCOMPARE(h.ctl.MissCount(), 2);
    typist.Chars(QStringLiteral("Convocation of the Diet."));
    QVERIFY(h.host.finished.has_value());
    const engine::FinishedRun& run = *h.host.finished;
    QCOMPARE(run.KeyPos, 24);
    QCOMPARE(run.StrokeCount, 26);
    QCOMPARE(run.MissCount, 2);
    for (int i = 3; i <= 26; ++i) QCOMPARE(run.KeystrokeLog[i].Kind, StrokeKind::Completed);
}

// Preamble section 0 in English is two lines (300 + 169 characters): the display moves to the
// second line after the 300th character, in the middle of a word.
void MatchersTest::englishTwoLineSection() {
    Harness h;
    const std::int64_t go = h.Go(MakeSetup(InputMode::English, 0, 0));
    const corpus::RunText& text = h.ctl.Text();
    QCOMPARE(text.LastLineIndex, 1);
    QCOMPARE(text.LineDisplayLength[0], 300);
    QCOMPARE(text.LineDisplayLength[1], 169);
    const PracticeDisplay& d = h.ctl.Display();
    QCOMPARE(d.lblNext(0), text.DisplayChars[300]);
    QCOMPARE(d.lblNext(45), text.DisplayChars[345]);
    Typist typist(h.ctl, go);
    for (int i = 0; i < 300; ++i) typist.Expected();
    QCOMPARE(h.ctl.LineIndex(), 1);
    QCOMPARE(h.ctl.DisplayPos(), 0);
    QCOMPARE(h.ctl.LineKeyPos(), 0);
    QCOMPARE(h.ctl.KeyPos(), 300);
    QCOMPARE(h.ctl.LineEndStrokes()[0], 300);
    QCOMPARE(d.lblKana(0).Text, text.DisplayChars[300]);
    QCOMPARE(d.lblKana(168).Text, text.DisplayChars[468]);
    QCOMPARE(d.lblKana(169).Text, QChar());
    QCOMPARE(d.lblNext(0), QChar());  // the last line: no preview
    typist.ExpectedToEnd();
    QVERIFY(h.host.finished.has_value());
    QCOMPARE(h.host.finished->KeyPos, 469);
    QCOMPARE(h.host.finished->Section.KeyCount, 469);
}

// Character events in kana mode and key-downs in romaji mode match nothing and log nothing.
void MatchersTest::charactersOutsideTheirModeAreIgnored() {
    Harness k;
    const std::int64_t go = k.Go(MakeSetup(InputMode::Kana, 1, 0));
    k.ctl.MatchChar(u't', go + 10);
    QCOMPARE(k.ctl.StrokeCount(), 0);

    Harness r;
    const std::int64_t go2 = r.Go(MakeSetup(InputMode::Romaji, 1, 0));
    QVERIFY(!r.ctl.OnKeyDown(84, 0, go2 + 10));
    r.ctl.MatchKanaKey(84, 0, go2 + 20);
    QCOMPARE(r.ctl.StrokeCount(), 0);
    QCOMPARE(r.ctl.MissCount(), 0);
}

QTEST_GUILESS_MAIN(MatchersTest)
#include "matchers_test.moc"
