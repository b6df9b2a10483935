// The coach's model on hand-made logs: pairs, their medians and misses, pauses, the overall
// medians, the cost of a pair and the sections ranked by what they would save.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "coach/coach_model.h"
#include "corpus/corpus.h"

using coach::CoachModel;
using coach::LoggedRun;
using coach::PairStat;
using corpus::InputMode;
using engine::KeystrokeRecord;
using engine::StrokeKind;

namespace {

// "a@0 q@50m b@300": key@time, then the kind: none Completed, a Accepted, m Missed, x Extra,
// i Ignored. The start record (time 0) comes first by itself.
std::vector<KeystrokeRecord> Parse(const QString& script) {
    // Every log starts with the start record (time 0, no key, Accepted), so scripts hold only the
    // typed keys. Example: "q@50m" splits at the last '@' into key q, time 50 and kind Missed.
    std::vector<KeystrokeRecord> log{{0, QString(), StrokeKind::Accepted}};
    for (const QString& token : script.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype at = token.lastIndexOf(u'@');
        QString time = token.mid(at + 1);
        StrokeKind kind = StrokeKind::Completed;
        // A trailing letter names the kind; any letter other than a, m or x gives Ignored.
        if (time.back().isLetter()) {
            const QChar k = time.back();
            time.chop(1);
            kind = k == u'a'   ? StrokeKind::Accepted
                   : k == u'm' ? StrokeKind::Missed
                   : k == u'x' ? StrokeKind::Extra
                               : StrokeKind::Ignored;
        }
        // The key is everything before the last '@', so a key may itself contain '@'.
        log.push_back({time.toInt(), token.left(at), kind});
    }
    return log;
}

// Wraps a script as one logged run of chapter 1, section 10 on `day` (100 unless given). Only the
// mode, the keys and the day vary between tests.
LoggedRun Run(InputMode mode, const QString& script, int day = 100) {
    return coach::MakeLoggedRun({mode, 1, true, 10}, {}, day, true, Parse(script));
}

// Linear search for the pair (prev, key); returns nullptr when the model has no such pair.
const PairStat* Find(const CoachModel& m, const QString& prev, const QString& key) {
    for (const PairStat& p : m.Pairs)
        if (p.Prev == prev && p.Key == key) return &p;
    return nullptr;
}


// Runs of a few sections in `mode`, typed by a made-up typist with misses, extra keys, ignored
// keys and pauses, spread over `days` practice days; the same runs every time.
std::vector<LoggedRun> MadeUpRuns(InputMode mode, int runs, int days) {
    static const int kSections[][2] = {{3, 10}, {0, 0}, {9, 1}, {4, 3}};
    // Seeded from the mode, so each mode gets its own sequence and every call gives the same runs,
    // which the golden files depend on.
    std::uint32_t seed = 2024u + static_cast<std::uint32_t>(mode);
    // One linear congruential step: the comma expression updates seed, then yields bits 16 to 30,
    // a value from 0 to 32767.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    std::vector<LoggedRun> out;
    for (int r = 0; r < runs; ++r) {
        const auto& [chapter, section] = kSections[r % 4];
        corpus::RunText text;
        corpus::LoadSectionRun(mode, chapter, section, {}, text);
        // The last kTrailingKeys key characters are left untyped.
        const qsizetype n = text.KeyChars.size() - corpus::kTrailingKeys;
        std::vector<KeystrokeRecord> log{{0, QString(), StrokeKind::Accepted}};
        std::int32_t t = 0;
        for (qsizetype i = 0; i < n; ++i) {
            // Kana runs log the key code as a number string; the other modes log the key character
            // itself.
            const QString key =
                mode == InputMode::Kana ? QString::number(text.KanaKeyCode[size_t(i)])
                                        : QString(text.KeyChars[i]);
            // Out of 100 rolls, 0 to 3 put a miss before the key, 4 an extra key, 5 an ignored key
            // and 6 a 2500 ms pause. The miss, extra and ignored records each advance t first.
            const std::uint32_t roll = next() % 100;
            if (roll < 4) log.push_back({t += 60, QStringLiteral("q"), StrokeKind::Missed});
            if (roll == 4) log.push_back({t += 30, QStringLiteral("x"), StrokeKind::Extra});
            if (roll == 5) log.push_back({t += 10, QStringLiteral("z"), StrokeKind::Ignored});
            // Otherwise the gap is 60 ms plus a draw below 200 + 40 * (i % 7). That gives 60 to
            // 259 ms when i % 7 is 0, and 60 to 499 ms when it is 6.
            t += roll == 6 ? 2500 : 60 + static_cast<std::int32_t>(next() % (200 + 40 * (i % 7)));
            // Every third key, starting at the first, is logged as Accepted, the rest as
            // Completed.
            log.push_back({t, key, i % 3 ? StrokeKind::Completed : StrokeKind::Accepted});
        }
        // Days come from integer division: with 40 runs over 12 days, runs 0 to 3 land on 46000
        // and run 39 on 46011. Every fifth run (r % 5 == 4) passes false as the fourth argument.
        out.push_back(coach::MakeLoggedRun({mode, chapter, true, section}, {}, 46000 + r * days / runs,
                                           r % 5 != 4, std::move(log)));
    }
    return out;
}

}  // namespace

// Each slot builds its own models from scripted or made-up runs; no state is shared between slots.
class CoachModelTest : public QObject {
    Q_OBJECT

 private slots:
    // Empty input gives 0. An even count takes the mean of the middle two, rounded down, so 100
    // and 101 give 100, and 100, 101, 103, 104 give 102.
    void median_data() {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("median");
        QTest::newRow("none") << QList<int>{} << 0;
        QTest::newRow("odd") << QList<int>{300, 100, 200} << 200;
        QTest::newRow("even, mean of the middle two") << QList<int>{100, 104, 101, 103} << 102;
        QTest::newRow("even, rounded down") << QList<int>{100, 101} << 100;
    }
    void median() {
        QFETCH(QList<int>, values);
        QFETCH(int, median);
        // Copied into the std::vector that MedianMs is called with.
        std::vector<int> v(values.begin(), values.end());
        QCOMPARE(coach::MedianMs(v), median);
    }

    // One run, one pair looked at: its count, misses, clean intervals and median, and the
    // overall medians of the mode.
    void pairsOfOneRun_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("prev");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<int>>("countMissesCleanMedian");
        QTest::addColumn<QList<int>>("overallAndMissMedian");
        const int romaji = int(InputMode::Romaji);
        // The a-b intervals are 100, 101, 104 and 103, median (101 + 103) / 2 = 102. Adding the
        // b-a intervals 100, 99 and 96, the seven sorted values have the median 100.
        QTest::newRow("medians")
            << romaji << "a@0 b@100 a@200 b@301 a@400 b@504 a@600 b@703" << "a" << "b"
            << QList<int>{4, 0, 4, 102} << QList<int>{100, 0};
        // Intervals are 2000, 100 and 2001. Both a-b typings count, but only 2000 is kept as
        // clean. The overall median of 2000 and 100 is 1050.
        QTest::newRow("a pause is no interval, 2000 ms is one")
            << romaji << "a@0 b@2000 a@2100 b@4101" << "a" << "b" << QList<int>{2, 0, 1, 2000}
            << QList<int>{1050, 0};
        // Two misses before b give Misses 2 and no clean interval. The miss median 235 equals the
        // mean of 300 - 50 and 300 - 80.
        QTest::newRow("a miss breaks the interval and is charged to the key")
            << romaji << "a@0 q@50m w@80m b@300 a@400" << "a" << "b" << QList<int>{1, 2, 0, 0}
            << QList<int>{100, 235};
        // The ignored record at 50 leaves the a-b interval whole at 120 ms.
        QTest::newRow("an ignored record does not")
            << romaji << "a@0 x@50i b@120" << "a" << "b" << QList<int>{1, 0, 1, 120}
            << QList<int>{120, 0};
        // The extra h breaks the s-i interval without counting as a miss. The overall 100 comes
        // from i to s.
        QTest::newRow("an alternative spelling's extra key does")
            << romaji << "s@0 h@80x i@200 s@300" << "s" << "i" << QList<int>{1, 0, 0, 0}
            << QList<int>{100, 0};
        // Intervals are 150, 150 and 160. k-a gets 150 and 160, median 155; all three together
        // give 150.
        QTest::newRow("accepted and completed keys both count")
            << romaji << "k@0a a@150 k@300a a@460" << "k" << "a" << QList<int>{2, 0, 2, 155}
            << QList<int>{150, 0};
        QTest::newRow("kana: the kana of the key code, shifted or not")
            << int(InputMode::Kana) << "84@0 1090@120 84@300 90@410" << "か" << "っ"
            << QList<int>{1, 0, 1, 120} << QList<int>{120, 0};
        // Intervals 100 and 150 give the overall 125. The second pair is expected under the same
        // kana as 84 in the row before.
        QTest::newRow("kana: the plain kana of a shift-free key typed with Shift")
            << int(InputMode::Kana) << "84@0 90@100 1084@250" << "つ" << "か"
            << QList<int>{1, 0, 1, 150} << QList<int>{125, 0};
    }
    void pairsOfOneRun() {
        QFETCH(int, mode);
        QFETCH(QString, log);
        QFETCH(QString, prev);
        QFETCH(QString, key);
        QFETCH(QList<int>, countMissesCleanMedian);
        QFETCH(QList<int>, overallAndMissMedian);
        const InputMode m = InputMode(mode);
        const CoachModel model = coach::BuildCoachModel(m, {Run(m, log)}, {});
        const PairStat* p = Find(model, prev, key);
        // On failure the message prints the whole model as JSON, showing which pairs were found.
        QVERIFY2(p, qPrintable(QString::fromUtf8(coach::CoachModelJson(model))));
        QCOMPARE((QList<int>{p->Count, p->Misses, p->Clean, p->MedianMs}), countMissesCleanMedian);
        QCOMPARE((QList<int>{model.MedianMs, model.MissMedianMs}), overallAndMissMedian);
        QCOMPARE(model.Runs, 1);
    }

    // (a,b) takes 300 ms five times cleanly and is missed once; everything else takes 100 ms.
    void costOfASlowMissedPair() {
        QString script;
        int t = 0;
        // Six rounds 500 ms apart: a, then b 300 ms later, c 100 ms after b, and the next a 100 ms
        // after c.
        for (int i = 0; i < 6; ++i) {
            script += QStringLiteral("a@%1 ").arg(t);
            if (i == 5) script += QStringLiteral("q@%1m ").arg(t + 100);  // 200 ms before the b
            script += QStringLiteral("b@%1 c@%2 ").arg(t + 300).arg(t + 400);
            t += 500;
        }
        // The Kana run is left out of a Romaji model, so Runs is 1. Of the 16 clean intervals,
        // eleven are 100 ms and five are 300 ms, so the median is 100.
        const CoachModel model = coach::BuildCoachModel(
            InputMode::Romaji, {Run(InputMode::Romaji, script), Run(InputMode::Kana, "84@0 85@9")},
            {});
        QCOMPARE(model.Runs, 1);
        QCOMPARE(model.MedianMs, 100);
        QCOMPARE(model.MissMedianMs, 200);
        const PairStat* ab = Find(model, "a", "b");
        QVERIFY(ab);
        QCOMPARE(ab->MedianMs, 300);
        // The pair's 300 ms median less the overall 100 ms, plus 1/7 of the overall and miss
        // medians together (100 + 200), with six typings and one miss.
        QCOMPARE(ab->CostMs, 200 + 1.0 / 7 * (100 + 200));
        // a-b is costliest, while b-c and c-a, at the overall median, cost nothing.
        QCOMPARE(model.Pairs.front().Key, QStringLiteral("b"));  // the costliest first
        QCOMPARE(Find(model, "b", "c")->CostMs, 0.0);
        QCOMPARE(Find(model, "c", "a")->CostMs, 0.0);

        // Fewer than five clean intervals: no cost, however slow.
        const CoachModel few = coach::BuildCoachModel(
            InputMode::Romaji, {Run(InputMode::Romaji, "a@0 b@900 a@1000 b@1900 c@2000")}, {});
        // Only two clean a-b intervals, 900 ms each.
        QCOMPARE(Find(few, "a", "b")->CostMs, 0.0);
    }

    // A section saves the cost of every weak pair it holds; sections are ranked per 100 keys.
    void sectionsRankedBySavingPerKey() {
        // Chapter 3 section 10 (a long one).
        const std::vector<QString> keys = coach::SectionKeys(InputMode::Romaji, 3, 10, {});
        // Forecast sections must hold at least kMinSectionKeys, as the loop below checks.
        QVERIFY(keys.size() >= coach::kMinSectionKeys);
        // The section's first pair made slow, every other pair of it fast.
        const QString a = keys[0], b = keys[1];
        QString script;
        int t = 0;
        // Ten a-b typings 400 ms apart, with 100 ms back to a, make the pair slow. After them,
        // every key of the section is typed at 100 ms.
        for (int i = 0; i < 10; ++i) {
            script += QStringLiteral("%1@%2 %3@%4 ").arg(a).arg(t).arg(b).arg(t + 400);
            t += 500;
        }
        for (size_t i = 0; i < keys.size(); ++i) {
            // Parse splits on spaces, so a space key is written as "_" and restored after parsing.
            script += QStringLiteral("%1@%2 ").arg(keys[i] == u" " ? "_" : keys[i]).arg(t);
            t += 100;
        }
        std::vector<KeystrokeRecord> log = Parse(script);
        for (KeystrokeRecord& r : log)
            if (r.Key == u"_") r.Key = u" "_qs;
        const LoggedRun run = coach::MakeLoggedRun({InputMode::Romaji, 3, true, 10}, {}, 1, true,
                                                   std::move(log));
        const CoachModel model = coach::BuildCoachModel(InputMode::Romaji, {run}, {});
        const PairStat* slow = Find(model, a, b);
        QVERIFY(slow && slow->CostMs > 0);
        for (const PairStat& p : model.Pairs)
            if (&p != slow) QCOMPARE(p.CostMs, 0.0);

        int occurrences = 0;
        // Counts how often a is directly followed by b in the section. The expected saving is that
        // count times the pair's cost.
        for (size_t i = 1; i < keys.size(); ++i) occurrences += keys[i - 1] == a && keys[i] == b;
        bool seen = false;
        // Starts above any saving, so the first section passes. Each later section must save no
        // more per 100 keys than the one before.
        double last = 1e300;
        for (const coach::SectionForecast& s : model.Sections) {
            QVERIFY(s.Keys >= coach::kMinSectionKeys);
            QVERIFY(s.SavedPer100Keys() <= last);
            last = s.SavedPer100Keys();
            if (s.Chapter == 3 && s.Section == 10) {
                seen = true;
                QCOMPARE(s.Keys, int(keys.size()));
                QCOMPARE(s.SavedMs, occurrences * slow->CostMs);
            }
        }
        QVERIFY(seen);
    }

    // A pair typed thousands of times gets the same medians as a pair typed a few times: the
    // interval exactly, the recent and earlier days apart, even and odd numbers.
    void mediansOfAPairTypedThousandsOfTimes_data() {
        QTest::addColumn<int>("recentPairs");
        QTest::addColumn<int>("earlierPairs");
        QTest::newRow("even, both sides") << 6001 << 4001;
        QTest::newRow("odd") << 9001 << 0;
        QTest::newRow("earlier days only") << 0 << 9000;
    }
    void mediansOfAPairTypedThousandsOfTimes() {
        QFETCH(int, recentPairs);
        QFETCH(int, earlierPairs);
        std::uint32_t seed = 7;
        const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
        std::vector<LoggedRun> runs;
        std::vector<int> recent, earlier;
        // Day 1 takes the earlier pairs and day 20 the recent ones; a side with no pairs adds no
        // run.
        for (const auto& [pairs, day] : {std::pair{earlierPairs, 1}, std::pair{recentPairs, 20}}) {
            std::vector<KeystrokeRecord> log{{0, QString(), StrokeKind::Accepted}};
            std::int32_t t = 0;
            for (int i = 0; i < pairs; ++i) {
                log.push_back({t += 3000, u"a"_qs, StrokeKind::Completed});  // b -> a: a pause
                const int d = static_cast<int>(next() % 2100);  // some of them pauses too
                log.push_back({t += d, u"b"_qs, StrokeKind::Completed});
                // Only gaps within kPauseMs are expected as clean intervals, filed by day.
                if (d <= coach::kPauseMs) (day == 20 ? recent : earlier).push_back(d);
            }
            if (pairs > 0)
                runs.push_back(coach::MakeLoggedRun({InputMode::Romaji, 1, true, 10}, {}, day,
                                                    true, std::move(log)));
        }
        // These short runs make day 20 count as recent and day 1 as earlier, as the checks below
        // expect.
        for (int day = 20; day < 20 + coach::kTrendDays; ++day)  // the recent practice days
            runs.push_back(Run(InputMode::Romaji, "c@0", day));
        const CoachModel model = coach::BuildCoachModel(InputMode::Romaji, runs, {});
        const PairStat* p = Find(model, "a", "b");
        QVERIFY(p);
        std::vector<int> all = recent;
        all.insert(all.end(), earlier.begin(), earlier.end());
        QCOMPARE(p->Clean, int(all.size()));
        QCOMPARE(p->MedianMs, coach::MedianMs(all));
        // -1 is expected when a side has no clean intervals.
        QCOMPARE(p->RecentMedianMs, recent.empty() ? -1 : coach::MedianMs(recent));
        QCOMPARE(p->EarlierMedianMs, earlier.empty() ? -1 : coach::MedianMs(earlier));
        QCOMPARE(model.MedianMs, coach::MedianMs(all));  // every clean interval is one of a, b
    }

    void recentRuns_data() {
        QTest::addColumn<QList<int>>("days");  // of the runs, oldest first
        QTest::addColumn<int>("keepDays");
        QTest::addColumn<int>("maxRuns");
        QTest::addColumn<QList<int>>("kept");
        QTest::newRow("all") << QList<int>{1, 2, 2} << 60 << 500 << QList<int>{1, 2, 2};
        // {1, 5, 5, 90, 200} holds four practice days. Keeping two leaves 90 and 200, though they
        // are 110 calendar days apart.
        QTest::newRow("practice days, not calendar days")
            << QList<int>{1, 5, 5, 90, 200} << 2 << 500 << QList<int>{90, 200};
        // maxRuns 2 keeps the two newest runs, still oldest first.
        QTest::newRow("the newest runs") << QList<int>{1, 2, 2, 3} << 60 << 2
                                         << QList<int>{2, 3};
    }
    void recentRuns() {
        QFETCH(QList<int>, days);
        QFETCH(int, keepDays);
        QFETCH(int, maxRuns);
        QFETCH(QList<int>, kept);
        std::vector<LoggedRun> runs;
        for (int d : days) runs.push_back(Run(InputMode::Romaji, "a@1", d));
        QList<int> out;
        for (const LoggedRun& r : coach::RecentRuns(runs, keepDays, maxRuns)) out << r.Day;
        QCOMPARE(out, kept);
    }

    void trendSplitsTheLastSevenPracticeDays() {
        std::vector<LoggedRun> runs;
        // Days 1 and 2 at 400 ms, days 3 to 9 at 200 ms, so the last seven practice days are
        // exactly the 200 ms ones.
        for (int day = 1; day <= 9; ++day)
            runs.push_back(Run(InputMode::Romaji, day <= 2 ? "a@0 b@400" : "a@0 b@200", day));
        const CoachModel model = coach::BuildCoachModel(InputMode::Romaji, runs, {});
        const PairStat* p = Find(model, "a", "b");
        QCOMPARE(p->RecentMedianMs, 200);
        QCOMPARE(p->EarlierMedianMs, 400);
    }

    void json() {
        // The miss at 10 breaks the only interval, so median_ms is 0 and miss_median_ms is 250 -
        // 10 = 240.
        const CoachModel model =
            coach::BuildCoachModel(InputMode::Romaji, {Run(InputMode::Romaji, "a@0 q@10m b@250")},
                                   {});
        const QJsonObject o = QJsonDocument::fromJson(coach::CoachModelJson(model)).object();
        QCOMPARE(o["mode"].toString(), "romaji");
        QCOMPARE(o["runs"].toInt(), 1);
        QCOMPARE(o["keys"].toInt(), 2);
        QCOMPARE(o["median_ms"].toInt(), 0);
        QCOMPARE(o["miss_median_ms"].toInt(), 240);
        const QJsonObject pair = o["pairs"].toArray()[0].toObject();
        // QJsonObject keeps its keys sorted, so both lists are in alphabetical order.
        QCOMPARE(pair.keys(),
                 (QStringList{"cost_ms", "count", "key", "median_ms", "misses", "prev"}));
        QCOMPARE(pair["misses"].toInt(), 1);
        const QJsonObject section = o["sections"].toArray()[0].toObject();
        QCOMPARE(section.keys(), (QStringList{"chapter", "keys", "saved_ms", "section"}));
    }
    // The model of made-up runs read back from a practice log, as kenpo-coach prints it, byte
    // for byte: what the model computes and how it reads the log stay as they are.
    void printedModelIsUnchanged_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("romaji") << int(InputMode::Romaji);
        QTest::newRow("kana") << int(InputMode::Kana);
        QTest::newRow("english") << int(InputMode::English);
    }
    void printedModelIsUnchanged() {
        QFETCH(int, mode);
        const InputMode m = InputMode(mode);
        QTemporaryDir dir;
        QString notice;
        auto log = coach::PracticeLog::Open(dir.filePath("Practice.sqlite"), QDate(2026, 1, 1),
                                            &notice);
        QVERIFY(log);
        // 40 made-up runs over 12 days, added through the log, so reading the log back is covered
        // too.
        for (const LoggedRun& run : MadeUpRuns(m, 40, 12)) QVERIFY(log->Add(run));
        const QByteArray json = coach::CoachModelJson(coach::BuildCoachModel(*log, m, {}));
        const QString golden = QFINDTESTDATA(
            QStringLiteral("golden/coach_%1.json").arg(QTest::currentDataTag()));
        QFile file(golden);
        // A missing golden file reads as empty and so fails the comparison.
        const QByteArray expected = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (json != expected) {
            // The new output is written to the temp folder under the data tag's name, where it can
            // be inspected or used to replace the golden file.
            QFile actual(QDir::temp().filePath(
                QStringLiteral("coach_%1.actual.json").arg(QTest::currentDataTag())));
            if (actual.open(QIODevice::WriteOnly)) actual.write(json);
            QFAIL(qPrintable("the model differs from " + golden + "; it is now in " +
                             actual.fileName()));
        }
    }
};

QTEST_GUILESS_MAIN(CoachModelTest)
#include "coach_model_test.moc"
