// Racing one's own best: the pace of a stored run, read back from its keystroke log, and where
// it shows on the practice lines of the run being typed.

#include <QtTest>
#include <vector>

#include "engine/ghost_pace.h"
#include "harness.h"

using corpus::InputMode;
using engine::GhostMarker;
using engine::GhostPace;
using engine::GhostPlace;
using engine::RunPhase;
using namespace engine_test;

namespace {

// What the typist had completed (display characters of the whole run) after each keystroke.
struct Progress {
    std::int64_t Elapsed = 0;  // ms after "GO!"
    int Completed = 0;
};

int CompletedSoFar(const engine::RunController& ctl) {
    return ctl.Text().LineDisplayStart[static_cast<size_t>(ctl.LineIndex())] + ctl.DisplayPos();
}

// Types the whole range with the spellings a user who prefers the other romaji would use (extra
// keys and doubled n included) and a miss every 17th character, noting the progress after every
// character's keys (a doubled n completes its ん on the second n). Returns the finished run's log.
std::vector<engine::KeystrokeRecord> TypeWithMisses(InputMode mode, int chapter, int section,
                                                    std::vector<Progress>& progress,
                                                    int& characters) {
    Harness h;
    const std::int64_t go = h.Go(MakeSetup(mode, chapter, section));
    characters = static_cast<int>(h.ctl.Text().DisplayChars.size());
    std::int64_t now = go;
    int n = 0;
    while (h.ctl.Phase() == RunPhase::Running) {
        const int before = CompletedSoFar(h.ctl);
        if (++n % 17 == 0) {
            now += 90;
            if (mode == InputMode::Kana) {
                const KanaKey expected = ExpectedKanaKey(h.ctl);
                h.ctl.OnKeyDown(expected.Code == 81 ? 87 : 81, 0, now);  // た or て, wrong
            } else {
                h.ctl.MatchChar(u'#', now);
            }
            if (h.ctl.Phase() == RunPhase::Running) progress.push_back({now - go, before});
        }
        if (mode == InputMode::Kana) {
            now += 70;
            const KanaKey k = ExpectedKanaKey(h.ctl);
            h.ctl.OnKeyDown(k.Code, k.Mask, now);
        } else {
            const QString keys = mode == InputMode::Romaji
                                     ? MixedRomajiKeys(h.ctl, n % 2 == 0)
                                     : QString(h.ctl.Text().KeyChars[h.ctl.KeyPos()]);
            for (QChar c : keys) {
                now += 70;
                h.ctl.MatchChar(c, now);
            }
        }
        progress.push_back(
            {now - go, h.ctl.Phase() == RunPhase::Running ? CompletedSoFar(h.ctl) : characters});
    }
    return h.host.finished ? h.host.finished->KeystrokeLog : std::vector<engine::KeystrokeRecord>{};
}

// A run of three lines of 5, 4 and 6 characters.
corpus::RunText ThreeLines() {
    corpus::RunText run;
    run.DisplayChars = QStringLiteral("abcdefghijklmno");
    run.LineDisplayStart = {0, 5, 9};
    run.LineDisplayLength = {5, 4, 6};
    run.LastLineIndex = 2;
    return run;
}

}  // namespace

class GhostTest : public QObject {
    Q_OBJECT

 private slots:
    void paceFollowsStoredRun_data();
    void paceFollowsStoredRun();
    void paceOfDamagedOrEmptyLogs();
    void placeOnTheLines_data();
    void placeOnTheLines();
    void runControllerMovesTheMarker();
};

// Whatever the stored run typed (misses, extra keys, the doubled n of ん, alternative spellings),
// the ghost stands exactly where that run stood at the same time after "GO!".
void GhostTest::paceFollowsStoredRun_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("section");
    QTest::newRow("romaji preamble chapter") << 0 << 0 << int(corpus::kWholeChapter);
    QTest::newRow("romaji article 9") << 0 << 2 << 0;
    QTest::newRow("kana article 9") << 1 << 2 << 0;
    QTest::newRow("kana chapter 2") << 1 << 2 << int(corpus::kWholeChapter);
    QTest::newRow("english chapter 2") << 2 << 2 << int(corpus::kWholeChapter);
}

void GhostTest::paceFollowsStoredRun() {
    QFETCH(int, mode);
    QFETCH(int, chapter);
    QFETCH(int, section);
    std::vector<Progress> progress;
    int characters = 0;
    const auto log =
        TypeWithMisses(static_cast<InputMode>(mode), chapter, section, progress, characters);
    QVERIFY(!log.empty());
    const GhostPace ghost(log);
    QCOMPARE(ghost.Characters(), characters);
    QCOMPARE(ghost.CompletedAt(-1), 0);
    QCOMPARE(ghost.CompletedAt(0), 0);
    for (const Progress& p : progress) {
        QCOMPARE(ghost.CompletedAt(p.Elapsed), p.Completed);
        // Between keys the ghost stays put.
        QCOMPARE(ghost.CompletedAt(p.Elapsed + 69), p.Completed);
    }
    QCOMPARE(ghost.CompletedAt(1'000'000'000), characters);
}

void GhostTest::paceOfDamagedOrEmptyLogs() {
    using engine::KeystrokeRecord;
    using engine::StrokeKind;
    QVERIFY(GhostPace().Empty());
    QVERIFY(GhostPace(std::vector<KeystrokeRecord>{}).Empty());
    QVERIFY(GhostPace(std::vector<KeystrokeRecord>{{5000, {}, StrokeKind::Accepted}}).Empty());
    // Times running backwards (a damaged file) never move the ghost back; the second n of a
    // doubled ん carries the completion, a stray x or an extra h none.
    const std::vector<KeystrokeRecord> log{
        {5000, {}, StrokeKind::Accepted},   {5300, "a", StrokeKind::Completed},
        {5100, "b", StrokeKind::Completed}, {5400, "c", StrokeKind::Missed},
        {5500, "x", StrokeKind::Ignored},   {5600, "n", StrokeKind::Ignored},
        {5650, "h", StrokeKind::Extra},     {5700, "c", StrokeKind::Completed}};
    const GhostPace ghost(log);
    QCOMPARE(ghost.Characters(), 4);
    QCOMPARE(ghost.CompletedAt(299), 0);
    QCOMPARE(ghost.CompletedAt(300), 2);
    QCOMPARE(ghost.CompletedAt(599), 2);
    QCOMPARE(ghost.CompletedAt(600), 3);
    QCOMPARE(ghost.CompletedAt(699), 3);
    QCOMPARE(ghost.CompletedAt(700), 4);
}

// The typist on (line, displayPos), the ghost after `ghost` characters, the preview showing
// `preview` cells of the next line.
void GhostTest::placeOnTheLines_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("displayPos");
    QTest::addColumn<int>("ghost");
    QTest::addColumn<int>("preview");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("lead");
    QTest::addColumn<QString>("indicator");
    const int upper = int(GhostPlace::Upper), next = int(GhostPlace::Preview),
              away = int(GhostPlace::Away);
    QTest::newRow("level at the start") << 0 << 0 << 0 << 4 << upper << 0 << 0 << "";
    QTest::newRow("ghost ahead on the line") << 0 << 1 << 3 << 4 << upper << 3 << -2 << "";
    QTest::newRow("ghost at the next line's start") << 0 << 4 << 5 << 4 << next << 0 << -1 << "";
    QTest::newRow("ghost inside the preview") << 0 << 2 << 8 << 4 << next << 3 << -6 << "";
    QTest::newRow("ghost past the preview") << 0 << 2 << 9 << 4 << away << -1 << -7 << "◀ −7";
    QTest::newRow("no preview shown") << 0 << 2 << 5 << 0 << away << -1 << -3 << "◀ −3";
    QTest::newRow("ghost behind on the line") << 1 << 3 << 6 << 4 << upper << 1 << 2 << "";
    QTest::newRow("ghost on an earlier line") << 1 << 1 << 2 << 4 << away << -1 << 4 << "▶ +4";
    QTest::newRow("ghost finished") << 2 << 5 << 15 << 0 << away << -1 << -1 << "◀ −1";
    QTest::newRow("ghost on the last line") << 2 << 0 << 14 << 0 << upper << 5 << -5 << "";
}

void GhostTest::placeOnTheLines() {
    QFETCH(int, line);
    QFETCH(int, displayPos);
    QFETCH(int, ghost);
    QFETCH(int, preview);
    QFETCH(int, place);
    QFETCH(int, cell);
    QFETCH(int, lead);
    QFETCH(QString, indicator);
    const GhostMarker marker = engine::PlaceGhost(ThreeLines(), line, displayPos, ghost, preview);
    QCOMPARE(int(marker.Place), place);
    QCOMPARE(marker.Cell, cell);
    QCOMPARE(marker.Lead, lead);
    QCOMPARE(engine::GhostLeadText(marker), indicator);
}

// With a stored run to race, every clock tick places the ghost; without one, nothing shows; the
// marker goes when the run ends.
void GhostTest::runControllerMovesTheMarker() {
    std::vector<Progress> progress;
    int characters = 0;
    const auto log =
        TypeWithMisses(InputMode::English, 2, corpus::kWholeChapter, progress, characters);
    engine::RunSetup setup = MakeSetup(InputMode::English, 2, corpus::kWholeChapter);

    Harness plain;
    std::int64_t go = plain.Go(setup);
    plain.ctl.ClockTick(go + 5000);
    QCOMPARE(int(plain.ctl.Display().Ghost().Place), int(GhostPlace::None));

    setup.Ghost = GhostPace(log);
    Harness h;
    go = h.Go(setup);
    h.ctl.Display();
    h.ctl.ClockTick(go + 20);
    QCOMPARE(h.ctl.Display().Ghost(), (GhostMarker{GhostPlace::Upper, 0, 0}));
    // The stored run had 3 characters after 3 x 70 ms; the typist none.
    h.ctl.ClockTick(go + 210);
    QCOMPARE(h.ctl.Display().Ghost(), (GhostMarker{GhostPlace::Upper, 3, -3}));
    QVERIFY(h.ctl.Display().GhostDirty());
    Typist typist(h.ctl, go + 210, 10);
    for (int i = 0; i < 5; ++i) typist.Expected();
    h.ctl.ClockTick(go + 280);
    QCOMPARE(h.ctl.Display().Ghost(), (GhostMarker{GhostPlace::Upper, 4, 1}));
    typist.ExpectedToEnd();
    QCOMPARE(int(h.ctl.Display().Ghost().Place), int(GhostPlace::None));
}

QTEST_GUILESS_MAIN(GhostTest)
#include "ghost_test.moc"
