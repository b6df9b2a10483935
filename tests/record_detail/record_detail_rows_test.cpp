// The record detail's rows and replay, computed without a window: the keystroke and summary
// lists of romaji, kana and English records, the section views of chapter records, and replays
// stepped with ticks passed in.
#include "views/record_detail/record_detail_rows.h"

#include <QtTest>

#include "detail_runs.h"
#include "stored_runs.h"

using corpus::InputMode;
using corpus::kWholeChapter;
using engine::RunRange;
using views::CellColour;
using views::DetailSource;
using views::RecordDetail;
using namespace detail_runs;

namespace {

// Runs typed by kenpo-sim scripts and stored by run completion, read back from their files:
// chapter 3 section 33 in romaji with a doubled n in さん, an extra h in し and one miss on て;
// chapter 1 section 18 on the kana keys with two misses on を, Ctrl+T (a code without kana) and Z.
records::RunFile gRomaji33;
// Both globals stay empty until initTestCase fills them; QtTest runs initTestCase before any test
// function, so every test that reads them sees the stored runs.
records::RunFile gKana18;
// The third field is true for these two section ranges and false for the whole-chapter ranges
// built further down; the last field is the section number.
const RunRange kRomaji33{InputMode::Romaji, 3, true, 33};
const RunRange kKana18{InputMode::Kana, 1, true, 18};
// Returns the global by value, so a test may resize or overwrite the copy, as
// damagedFileEndsTheView does, without changing what the other tests read.
records::RunFile RomajiRunWithWaste() { return gRomaji33; }
records::RunFile KanaRunWithMisses() { return gKana18; }

// Reads the first `count` cells in order; callers pass 300 to capture the whole grid, which is the
// UsedCells() figure of the English chapter view.
QStringList CellTexts(const RecordDetail& detail, int count) {
    QStringList texts;
    for (int i = 0; i < count; ++i) texts << detail.Cells()[i].Text;
    return texts;
}

// Splits per QChar, one UTF-16 unit per entry, so the result lines up cell for cell with CellTexts
// for the texts compared here.
QStringList Chars(const QString& text) {
    QStringList out;
    for (QChar c : text) out << QString(c);
    return out;
}

// Ticks until the replay has shown `records` more records (one per tick, time far ahead).
void ShowRecords(RecordDetail& detail, std::int64_t& now, int records) {
    // Each call moves the caller's clock on through the reference, so consecutive calls keep a
    // rising time; a tick never shows more than one record, so `records` ticks show `records`
    // records unless the replay ends first.
    for (int i = 0; i < records; ++i) {
        // 100 s is longer than any interval in these runs, so each tick finds its next record
        // already due.
        now += 100000;
        detail.ReplayTick(now);
    }
}

}  // namespace

// The stored runs live under root_, a QTemporaryDir that Qt removes along with the test object, so
// each run of the suite starts from an empty store.
class RecordDetailRowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;

 private slots:
    // Stores both fixture scripts as finished runs, then reads them back. Romaji is read as the
    // last run and kana as the best run, so a single stored run must serve both sources.
    void initTestCase() {
        QVERIFY(root_.isValid());
        // QFINDTESTDATA finds each fixture next to the test source or binary, so the suite does
        // not depend on the working directory.
        for (const char* script : {"fixtures/romaji_3_33.txt", "fixtures/kana_1_18.txt"}) {
            QString error;
            const bool stored =
                stored_runs::StoreScriptRun(QFINDTESTDATA(script), root_.path(), &error);
            QVERIFY2(stored, qPrintable(error));
        }
        gRomaji33 = views::ReadDetailRun(root_.path(), kRomaji33, DetailSource::LastRun);
        gKana18 = views::ReadDetailRun(root_.path(), kKana18, DetailSource::BestRun);
        // These counts fix the list sizes asserted later: 38 romaji rows and 14 kana rows.
        QCOMPARE(gRomaji33.StrokeCount, 38);
        QCOMPARE(gKana18.StrokeCount, 14);
    }

    // Each row is an index into the keystroke list and the text expected there: the display
    // character, or a full-width blank for later keys of that character, then the key, a muda or
    // miss mark, and the interval in seconds to three decimals.
    void romajiKeystrokeList_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::newRow("first key stands under its character") << 0 << "財  z      0.300";
        QTest::newRow("later keys under the blank") << 1 << "　  a      0.200";
        // Rows 5 to 7 trace さん typed as nnk: the first n shows no mark, the second is waste, and
        // k, the first key of 権, stands under that character.
        QTest::newRow("first n of nn, no longer completing") << 5 << "　  n      0.200";
        QTest::newRow("doubled n is waste") << 6 << "　  n muda 0.150";
        QTest::newRow("doubled n completed the character") << 7 << "権  k      0.200";
        QTest::newRow("comma") << 12 << "、  ,      0.200";
        QTest::newRow("extra h is waste") << 23 << "　  h muda 0.180";
        // The missed key r is listed under て with its 0.350 s interval, which is the whole of
        // MissSeconds checked in romajiFiguresAndMarks.
        QTest::newRow("miss on the first key of a character") << 25 << "て  r miss 0.350";
        QTest::newRow("key after the miss") << 26 << "　  t      0.200";
        QTest::newRow("last") << 37 << "。  .      0.200";
    }
    // Builds a fresh detail from a copy of the stored run for every data row, so no row depends on
    // another.
    void romajiKeystrokeList() {
        QFETCH(int, line);
        QFETCH(QString, text);
        RecordDetail detail(kRomaji33, DetailSource::LastRun, RomajiRunWithWaste());
        QCOMPARE(detail.View().Keystrokes.size(), 38);
        QCOMPARE(detail.View().Keystrokes[line], text);
    }

    // Worked numbers: the 38 records less the doubled n, the extra h and the missed r leave 35
    // keys. 35 × 60 / 7.78 gives 269.9; 35 × 60 / (7.78 − 0.35) gives 282.6; the difference is the
    // 12.7 loss.
    void romajiFiguresAndMarks() {
        RecordDetail detail(kRomaji33, DetailSource::LastRun, RomajiRunWithWaste());
        QCOMPARE(detail.Caption(), QStringLiteral("第２９条第１項 前回の記録詳細"));
        QCOMPARE(detail.View().Counts.KeyCount, 35);
        // Only the missed interval is charged; waste keys are not.
        QCOMPARE(detail.View().MissSeconds, 0.35);
        const std::vector<bool>& marks = detail.View().MissMarks;
        // Exactly one cell carries a miss mark: index 10, counting 財産権は、これを侵して from 0.
        QCOMPARE(std::count(marks.begin(), marks.end(), true), 1);
        QVERIFY(marks[10]);  // て
        QCOMPARE(detail.Cells()[10].Colour, CellColour::Red);
        QCOMPARE(detail.Cells()[9].Colour, CellColour::Black);
        // The 17 characters fill cells 0 to 16, and cell 17, the first one past the text, is
        // empty.
        QCOMPARE(CellTexts(detail, 18), Chars(QStringLiteral("財産権は、これを侵してはならない。"))
                                            << "");
        // 35 keys in 7.78 s, 0.35 s of them charged to the miss.
        QCOMPARE(detail.Labels().Speed, QStringLiteral("269.9"));
        QCOMPARE(detail.Labels().NoMissSpeed, QStringLiteral("282.6"));
        QCOMPARE(detail.Labels().MissLoss, QStringLiteral("12.7"));
        QCOMPARE(detail.Labels().NoMissGrade, QStringLiteral("B"));
        QCOMPARE(detail.Labels().Top, QStringLiteral("289.2"));  // as stored with the run
        QCOMPARE(detail.Labels().Worst, QStringLiteral("256.4"));
        // The summary keeps three decimals of the same speed; 2.9% is 1 miss over the 35 keys.
        QCOMPARE(detail.SummaryLines(),
                 QStringList{QStringLiteral("第２９条第１項　  269.923 spm   C　 1位   2.9% ms")});
        QCOMPARE(detail.ReplayCaption(), QStringLiteral("Replay(&R)"));
        // Before any replay the moving speed reads 0.0 followed by a trailing space, the same form
        // it takes during a replay.
        QCOMPARE(detail.Labels().MovingSpeed, QStringLiteral("0.0 "));
    }

    // Each key string is matched to the entry in the same position of the kana list; record 0 is
    // an empty start entry and stays empty.
    void kanaKeysBecomeKana_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("kana");
        QTest::newRow("plain and shifted") << QStringList{"", "84", "1090", "1190", "32"}
                                           << QStringList{"", "か", "っ", "。", "　"};
        QTest::newRow("ro reported as 223")
            << QStringList{"", "223", "1223"} << QStringList{"", "ろ", "ろ"};
        // A code with no kana repeats the last kana produced, and before any kana has appeared the
        // entry becomes empty, as the first 2084 shows.
        QTest::newRow("no kana keeps the previous one")
            << QStringList{"", "2084", "71", "2084", "4071", "9999", "abc"}
            << QStringList{"", "", "き", "き", "き", "き", "き"};
    }
    void kanaKeysBecomeKana() {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, kana);
        std::vector<engine::KeystrokeRecord> records;
        for (const QString& key : keys) records.push_back({1000, key, A});
        // Converts the keys in place; no new vector is returned.
        views::TurnKeysIntoKana(records);
        QStringList shown;
        for (const auto& r : records) shown << r.Key;
        QCOMPARE(shown, kana);
    }

    // The record with time 0 stops the conversion: it keeps its code, and so does the record after
    // it even though that one has a normal time.
    void kanaConversionStopsAtZeroTime() {
        std::vector<engine::KeystrokeRecord> records{
            {1000, "", A}, {1100, "84", C}, {0, "85", A}, {1300, "86", C}};
        views::TurnKeysIntoKana(records);
        QCOMPARE(records[1].Key, QStringLiteral("か"));
        QCOMPARE(records[2].Key, QStringLiteral("85"));
        QCOMPARE(records[3].Key, QStringLiteral("86"));
    }

    // Kana record read as the best run; its caption ends in 最高記録詳細 where the last-run caption ends
    // in 前回の記録詳細.
    void kanaKeystrokeList() {
        RecordDetail detail(kKana18, DetailSource::BestRun, KanaRunWithMisses());
        QCOMPARE(detail.Caption(), QStringLiteral("第７条-⑩ 最高記録詳細"));
        const QStringList expected{
            "儀 き      0.400", "　 ゛      0.300", "式 し      0.300", "　 き      0.300",
            "を き miss 0.500", "　 つ miss 0.250", "　 を      0.300", "行 お      0.300",
            "　 こ      0.300", "　 な      0.300", "ふ う      0.300", "こ こ      0.300",
            "と と      0.300", "。 。      0.300",
        };
        QCOMPARE(detail.View().Keystrokes, expected);
        // 0.75 is the sum of the two miss rows, 0.500 and 0.250.
        QCOMPARE(detail.View().MissSeconds, 0.75);
        // Cell 2 is を in 儀式を行ふこと。, the character both misses fell on.
        QVERIFY(detail.View().MissMarks[2]);
        QCOMPARE(detail.Cells()[2].Colour, CellColour::Red);
        // 12 kana keys in 4.45 s; graded on the 19 romaji keys of the same text.
        QCOMPARE(detail.View().Counts.KeyCount, 12);
        QCOMPARE(detail.View().Counts.RomajiKeyCount, 19);
        QCOMPARE(detail.Labels().Speed, QStringLiteral("161.8"));
        QCOMPARE(detail.SummaryLines(),
                 QStringList{QStringLiteral("第７条－⑩　　　  161.798 spm   C　 1位  16.7% ms")});
    }

    // Titles are padded with full-width and half-width spaces to one width, so the speed column
    // lines up; an eight-character title gets only the final half-width space.
    void summaryTitle_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("title");
        // Modes travel through the data table as ints and are cast back to InputMode in
        // summaryTitle.
        const int ro = int(InputMode::Romaji), en = int(InputMode::English);
        QTest::newRow("preamble thru") << ro << 0 << kWholeChapter << "前　文　通し　　 ";
        QTest::newRow("chapter 1 thru") << ro << 1 << kWholeChapter << "第１章　通し　　 ";
        QTest::newRow("chapter 10 thru")
            << int(InputMode::Kana) << 10 << kWholeChapter << "第１０章　通し　 ";
        // Section numbers count from 0 and do not follow article numbers: section 3 of chapter 1
        // is 第４条第１項, and section 9 is an item, 第７条－①.
        QTest::newRow("paragraph") << ro << 1 << 3 << "第４条第１項　　 ";
        QTest::newRow("item") << ro << 1 << 9 << "第７条－①　　　 ";
        QTest::newRow("eight characters") << ro << 11 << 0 << "第１００条第１項 ";
        QTest::newRow("English preamble thru") << en << 0 << kWholeChapter << "Thru Preamble  　";
        QTest::newRow("English chapter 1 thru") << en << 1 << kWholeChapter << "Thru Chapter 1 　";
        QTest::newRow("English chapter 10 thru")
            << en << 10 << kWholeChapter << "Thru Chapter 10　";
        QTest::newRow("English article") << en << 1 << 3 << "Article 4-1    　";
    }
    void summaryTitle() {
        QFETCH(int, mode);
        QFETCH(int, chapter);
        QFETCH(int, section);
        QFETCH(QString, title);
        QCOMPARE(views::SummaryTitle(InputMode(mode), chapter, section), title);
    }

    // Worked numbers: 125 × 60 / 10.5 gives 714.286 spm, and 3 misses over 125 keys give 2.4%.
    void summaryLine_data() {
        QTest::addColumn<float>("seconds");
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("misses");
        QTest::addColumn<QString>("tail");
        // 第１条: 125 romaji keys.
        QTest::newRow("one-digit rank") << 10.5f << 5 << 3 << " 714.286 spm  XS　 5位   2.4% ms";
        QTest::newRow("two-digit rank") << 10.5f << 12 << 0 << " 714.286 spm  XS　12位   0.0% ms";
        // Ranks of 100 and above share the same -- display, keeping the rank field two characters
        // wide.
        QTest::newRow("rank 100 shows --")
            << 10.5f << 100 << 0 << " 714.286 spm  XS　--位   0.0% ms";
        QTest::newRow("raised past 100") << 10.5f << 101 << 0 << " 714.286 spm  XS　--位   0.0% ms";
        // 125 × 60 / 25 is exactly 300.000; a speed sitting on a grade bound gets the lower grade,
        // B.
        QTest::newRow("grade on a bound takes the worse")
            << 25.0f << 1 << 0 << " 300.000 spm   B　 1位   0.0% ms";
        // 125 × 60 / 999.5 gives 7.504 with grade -; 125 misses over 125 keys give 100.0%, which
        // pushes the rate field one character wider.
        QTest::newRow("slow, wide miss rate")
            << 999.5f << 99 << 125 << "   7.504 spm   -　99位  100.0% ms";
        // With zero seconds neither speed nor grade is computed and both show -, while the miss
        // rate still prints as 0.0%.
        QTest::newRow("no time: nothing computed")
            << 0.0f << 3 << 0 << "       - spm   -　 3位   0.0% ms";
    }
    void summaryLine() {
        QFETCH(float, seconds);
        QFETCH(int, rank);
        QFETCH(int, misses);
        QFETCH(QString, tail);
        // Every data row is checked against the same section, the one whose 125 romaji keys the
        // data comments use.
        const auto& info = corpus::LookupSection(InputMode::Romaji, 1, 0);
        QCOMPARE(
            views::SummaryLine(InputMode::Romaji, QStringLiteral("T"), seconds, rank, misses, info),
            QStringLiteral("T") + tail);
    }

    // Stores a flawless English chapter 0 run with 153 ms per key, so every speed is 60000 / 153 =
    // 392.157.
    void englishPreambleChapterRecord() {
        // 8 lines make 5 sections; blocks 5..7 carry no section.
        QString error;
        QVERIFY2(stored_runs::StoreRun(stored_runs::FlawlessEnglishChapterScript(0, 153),
                                       root_.path(), &error),
                 qPrintable(error));
        const RunRange range{InputMode::English, 0, false, kWholeChapter};
        const records::RunFile run =
            views::ReadDetailRun(root_.path(), range, DetailSource::BestRun);
        QCOMPARE(run.Lines.size(), size_t(8));
        QCOMPARE(run.Lines[5].Lap, records::SectionLapResult{});
        RecordDetail detail(range, DetailSource::BestRun, run);
        QCOMPARE(detail.Caption(), QStringLiteral("Preamble 最高記録詳細"));
        const QStringList& lines = detail.SummaryLines();
        QCOMPARE(lines.size(), 7);
        QVERIFY(lines[0].startsWith(QStringLiteral("Thru Preamble  　 392.157 spm  SA　 1位")));
        QCOMPARE(lines[1], QString());
        // A flawless section line: same speed, rank 1 and a 0.0% miss rate.
        QCOMPARE(lines[2], QStringLiteral("Paragraph 1-1  　 392.157 spm  SA　 1位   0.0% ms"));
        QVERIFY(lines[6].startsWith(QStringLiteral("Paragraph 4    　 392.157")));
        QCOMPARE(detail.View().Keystrokes.size(), 1825);
        QCOMPARE(detail.View().Keystrokes[0], QStringLiteral(" W  W      0.153"));
        QCOMPARE(detail.UsedCells(), 300);

        // Section 0 is lines 0 and 1: both in the view, the first in the grid.
        QVERIFY(detail.SelectSummaryLine(2));
        QCOMPARE(detail.View().LineStart.size(), size_t(2));
        QCOMPARE(detail.View().FirstRecord, 1);
        QCOMPARE(detail.View().LastRecord, run.Lines[1].LineEndStrokes);
        QCOMPARE(detail.View().Keystrokes.size(), 469);
        const QString line0 = corpus::GetTextLine(InputMode::English, 0, 0).DisplayText;
        QCOMPARE(detail.Cells()[0].Text, QString(line0[0]));
        QCOMPARE(detail.Cells()[299].Text, QString(line0[299]));
        QCOMPARE(detail.Labels().Speed, QStringLiteral("392.2"));
        // Its replay moves on to the second line, and ends with the first one shown again.
        const QStringList first = CellTexts(detail, 300);
        std::int64_t now = 0;
        detail.StartReplay(now);
        ShowRecords(detail, now, run.Lines[0].LineEndStrokes);
        const QString line1 = corpus::GetTextLine(InputMode::English, 0, 1).DisplayText;
        QCOMPARE(CellTexts(detail, line1.size() + 1), Chars(line1) << QString());
        // The remaining count stops exactly on the view's LastRecord, so this call ends the
        // replay, and the grid goes back to the section's first line.
        ShowRecords(detail, now, run.Lines[1].LineEndStrokes - run.Lines[0].LineEndStrokes);
        QVERIFY(!detail.Replaying());
        QCOMPARE(CellTexts(detail, 300), first);

        // Section 4 is line 7 alone.
        QVERIFY(detail.SelectSummaryLine(6));
        QCOMPARE(detail.View().FirstRecord, run.Lines[6].LineEndStrokes + 1);
        QCOMPARE(detail.View().LastRecord, run.Lines[7].LineEndStrokes);
        QCOMPARE(detail.Cells()[0].Text,
                 QString(corpus::GetTextLine(InputMode::English, 0, 7).DisplayText[0]));

        QVERIFY(!detail.SelectSummaryLine(1));
        QVERIFY(!detail.SelectSummaryLine(7));
        QVERIFY(detail.SelectSummaryLine(0));
        QCOMPARE(detail.View().Keystrokes.size(), 1825);
    }

    // Kana chapter 2 at 150 ms per key, with key 160 late by 600 ms; 160 − 130 makes it key 30 of
    // section 1.
    void sectionViewOfChapterRecord() {
        // Kana chapter 2: section 0 has 130 keys, section 1 68; key 30 of section 1 comes late.
        const records::RunFile run = FlawlessRun(InputMode::Kana, 2, kWholeChapter, 150, 160, 600);
        RecordDetail detail({InputMode::Kana, 2, false, kWholeChapter}, DetailSource::LastRun, run);
        // In the whole-chapter view, Top and Worst come from the run header that FlawlessRun
        // filled; a section view computes its own.
        QCOMPARE(detail.Labels().Top, QStringLiteral("512.3"));  // the header's
        QCOMPARE(detail.Labels().Worst, QStringLiteral("321.7"));
        QVERIFY(detail.SelectSummaryLine(3));
        QCOMPARE(detail.View().FirstRecord, run.Lines[0].LineEndStrokes + 1);
        QCOMPARE(detail.View().LastRecord, run.Lines[1].LineEndStrokes);
        QCOMPARE(detail.View().Keystrokes.size(), 68);
        QCOMPARE(detail.Cells()[0].Text,
                 QString(corpus::GetTextLine(InputMode::Kana, 2, 1).DisplayText[0]));
        // 68 keys in 10.8 s; 14 keys every 150 ms is 400 a minute, with the late key 311.1.
        QCOMPARE(detail.Labels().Speed, QStringLiteral("377.8"));
        QCOMPARE(detail.Labels().Top, QStringLiteral("400.0"));
        QCOMPARE(detail.Labels().Worst, QStringLiteral("311.1"));
        QCOMPARE(detail.Labels().MissLoss, QStringLiteral("0.0"));
        // A section record ignores clicks.
        RecordDetail section(kKana18, DetailSource::LastRun, KanaRunWithMisses());
        QVERIFY(!section.SelectSummaryLine(0));
    }

    void movingSpeedNeedsAFullWindow() {
        // Window of 3 keys, timed from 1000.
        views::ReplaySpeed tracker(3, 1000);
        QCOMPARE(tracker.Add(1100), QString());
        QCOMPARE(tracker.Add(1200), QString());
        QVERIFY(tracker.Speed.TopText().isEmpty() && tracker.Speed.WorstText().isEmpty());
        // 3 × 60000 / 300 gives 600.0.
        QCOMPARE(tracker.Add(1300), QStringLiteral("600.0"));  // 3 keys in 300 ms
        QCOMPARE(tracker.Add(1700), QStringLiteral("300.0"));  // 1100..1700
        // The window is 1200 to 1750, 550 ms, and 3 × 60000 / 550 gives 327.3.
        QCOMPARE(tracker.Add(1750), QStringLiteral("327.3"));
        QCOMPARE(tracker.Speed.TopText(), QStringLiteral("600.0"));
        QCOMPARE(tracker.Speed.WorstText(), QStringLiteral("300.0"));
        // The replay's lowest value starts at 2000.0: a faster value is no lowest one.
        views::ReplaySpeed fast(1, 0);
        // One key in 40 ms gives 60000 / 40 = 1500.0.
        QCOMPARE(fast.Add(40), QStringLiteral("1500.0"));
        QCOMPARE(fast.Speed.WorstText(), QStringLiteral("1500.0"));
    }

    void replayOfASection() {
        RecordDetail detail(kRomaji33, DetailSource::LastRun, RomajiRunWithWaste());
        const QStringList before = CellTexts(detail, 300);
        std::int64_t now = 5000;
        // ToggleReplay on an idle detail starts a replay, and the TS label drops to 0.0 until the
        // replay has computed a moving speed.
        detail.ToggleReplay(now);
        QVERIFY(detail.Replaying());
        QCOMPARE(detail.ReplayCaption(), QStringLiteral("Cancel(R)"));
        QCOMPARE(detail.Labels().Top, QStringLiteral("0.0"));

        // The first record is due 300 ms after the start: not at 300, at 301.
        detail.ReplayTick(now + 300);
        QCOMPARE(detail.Cells()[0].Text, QStringLiteral("財"));
        detail.ReplayTick(now + 301);
        QCOMPARE(detail.Cells()[0].Text, QStringLiteral("z"));
        // During a replay a cell shows the typed key in blue instead of the character.
        QCOMPARE(detail.Cells()[0].Colour, CellColour::Blue);
        // Far behind, still one record per tick.
        detail.ReplayTick(now + 60000);
        QCOMPARE(detail.Cells()[0].Text, QStringLiteral("a"));
        QCOMPARE(detail.Cells()[1].Text, QStringLiteral("産"));
        QCOMPARE(detail.Labels().Speed, QStringLiteral("1.0"));  // 1 key shown in 60 s
        now += 60000;
        ShowRecords(detail, now, 1);  // i completes 財
        QCOMPARE(detail.Cells()[0].Text, QStringLiteral("i"));
        ShowRecords(detail, now, 1);  // s: the previous character back in light grey
        QCOMPARE(detail.Cells()[0].Text, QStringLiteral("財"));
        QCOMPARE(detail.Cells()[0].Colour, CellColour::LightGrey);
        QCOMPARE(detail.Cells()[1].Text, QStringLiteral("s"));
        // By now 7 records are shown: z a i s a n n. The doubled n is the 7th and moves to cell 1;
        // k follows as the 8th.
        ShowRecords(detail, now, 3);  // a, n, doubled n: the doubled n moves on a cell
        QCOMPARE(detail.Cells()[1].Text, QStringLiteral("n"));
        ShowRecords(detail, now, 1);
        QCOMPARE(detail.Cells()[1].Text, QStringLiteral("産"));
        QCOMPARE(detail.Cells()[2].Text, QStringLiteral("k"));
        // 8 + 18 = 26 records shown, and the 26th is keystroke row 25, the miss, so cell 10 is
        // red.
        ShowRecords(detail, now, 18);  // up to the miss on て
        QCOMPARE(detail.Cells()[10].Text, QStringLiteral("r"));
        QCOMPARE(detail.Cells()[10].Colour, CellColour::Red);
        // 20 accepted keys: a moving speed; tracked in TS / WS.
        ShowRecords(detail, now, 1);
        QVERIFY(detail.Labels().MovingSpeed != QStringLiteral("0.0 "));
        QVERIFY(detail.Labels().MovingSpeed.endsWith(QLatin1Char(' ')));
        QVERIFY(detail.Labels().Top != QStringLiteral("0.0"));
        QVERIFY(detail.Labels().Worst != QStringLiteral("0.0"));

        // 27 + 11 = 38, the stroke count, so the replay ends and the grid, the colours and the
        // speed go back to their resting values.
        ShowRecords(detail, now, 11);  // the rest
        QVERIFY(!detail.Replaying());
        QCOMPARE(detail.ReplayCaption(), QStringLiteral("Replay(R)"));
        QCOMPARE(CellTexts(detail, 300), before);
        QCOMPARE(detail.Cells()[10].Colour, CellColour::Red);
        QCOMPARE(detail.Cells()[17].Colour, CellColour::Black);
        QCOMPARE(detail.Labels().Speed, QStringLiteral("269.9"));
        QVERIFY(detail.Labels().Top != QStringLiteral("0.0"));  // kept after the end
    }

    // Cancelling partway through must restore both the cells and every label to what they were
    // before the start.
    void replayCancelRestores() {
        RecordDetail detail(kRomaji33, DetailSource::LastRun, RomajiRunWithWaste());
        const auto cells = detail.Cells();
        const views::DetailLabels labels = detail.Labels();
        std::int64_t now = 0;
        detail.StartReplay(now);
        ShowRecords(detail, now, 30);
        QVERIFY(detail.Labels().MovingSpeed != QStringLiteral("0.0 "));
        detail.ToggleReplay(now);
        QVERIFY(!detail.Replaying());
        QCOMPARE(detail.ReplayCaption(), QStringLiteral("Replay(R)"));
        QVERIFY(detail.Cells() == cells);
        QVERIFY(detail.Labels() == labels);
        // A tick after the cancel changes nothing.
        detail.ReplayTick(now + 100000);
        QVERIFY(detail.Cells() == cells);
    }

    // Default 150 ms kana chapter run: every 14-key window spans 2100 ms, so every moving speed is
    // 400.0.
    void replayOfAChapterThroughALineChange() {
        const records::RunFile run = FlawlessRun(InputMode::Kana, 2, kWholeChapter);
        RecordDetail detail({InputMode::Kana, 2, false, kWholeChapter}, DetailSource::LastRun, run);
        const QStringList line0 = CellTexts(detail, 300);
        const QString line1 = corpus::GetTextLine(InputMode::Kana, 2, 1).DisplayText;
        std::int64_t now = 0;
        detail.StartReplay(now);
        ShowRecords(detail, now, run.Lines[0].LineEndStrokes - 1);
        QCOMPARE(detail.Cells()[0].Colour, CellColour::LightGrey);
        ShowRecords(detail, now, 1);  // completes line 0: the grid moves to line 1
        QCOMPARE(CellTexts(detail, line1.size()), Chars(line1));
        QCOMPARE(detail.Cells()[line1.size()].Text, QString());
        QCOMPARE(detail.Cells()[0].Colour, CellColour::Black);
        ShowRecords(detail, now, 1);
        QCOMPARE(detail.Cells()[0].Colour, CellColour::Blue);
        QCOMPARE(detail.Labels().MovingSpeed, QStringLiteral("400.0 "));

        const int rest = run.Lines[1].LineEndStrokes - run.Lines[0].LineEndStrokes - 1;
        ShowRecords(detail, now, rest - 1);
        QVERIFY(detail.Replaying());
        ShowRecords(detail, now, 1);
        QVERIFY(!detail.Replaying());
        QCOMPARE(CellTexts(detail, 300), line0);  // line 0 again
        // With even intervals, the top and worst moving speeds are both 400.0.
        QCOMPARE(detail.Labels().Top, QStringLiteral("400.0"));
        QCOMPARE(detail.Labels().Worst, QStringLiteral("400.0"));
    }

    void shortSectionShowsNoMovingSpeed() {
        // 12 accepted keys, fewer than the 14 of the kana window.
        RecordDetail detail(kKana18, DetailSource::LastRun, KanaRunWithMisses());
        std::int64_t now = 0;
        detail.StartReplay(now);
        // 13 of the 14 records are shown and the window has never filled, so MovingSpeed stays at
        // its resting value.
        ShowRecords(detail, now, 13);
        QVERIFY(detail.Replaying());
        QCOMPARE(detail.Labels().MovingSpeed, QStringLiteral("0.0 "));
        // The 14th record ends the replay; with no window ever filled, TS stays 0.0.
        ShowRecords(detail, now, 1);
        QVERIFY(!detail.Replaying());
        QCOMPARE(detail.Labels().Top, QStringLiteral("0.0"));
    }

    // Switching to a section while a replay runs must stop the replay and reset its labels.
    void viewSwitchStopsTheReplay() {
        const records::RunFile run = FlawlessRun(InputMode::Romaji, 2, kWholeChapter);
        RecordDetail detail({InputMode::Romaji, 2, false, kWholeChapter}, DetailSource::BestRun,
                            run);
        std::int64_t now = 0;
        detail.StartReplay(now);
        ShowRecords(detail, now, 40);
        QVERIFY(detail.SelectSummaryLine(3));
        QVERIFY(!detail.Replaying());
        QCOMPARE(detail.ReplayCaption(), QStringLiteral("Replay(R)"));
        QCOMPARE(detail.Labels().MovingSpeed, QStringLiteral("0.0 "));
        QCOMPARE(detail.Cells()[0].Text,
                 QString(corpus::GetTextLine(InputMode::Romaji, 2, 1).DisplayText[0]));
        QCOMPARE(detail.Cells()[0].Colour, CellColour::Black);
        // A replay of the section starts at its own first record.
        detail.StartReplay(now);
        ShowRecords(detail, now, 1);
        QCOMPARE(detail.Cells()[0].Text, run.Keystrokes[run.Lines[0].LineEndStrokes + 1].Key);
    }

    // Two ways to damage the file: cut the records to 20, or keep all 38 with those from index 20
    // on value-initialised.
    void damagedFileEndsTheView_data() {
        QTest::addColumn<bool>("zeroed");
        QTest::newRow("file ends early") << false;
        QTest::newRow("records read as zero") << true;
    }
    void damagedFileEndsTheView() {
        // A file shorter than its stroke count: the view ends with the records there are, and
        // so does a replay.
        QFETCH(bool, zeroed);
        records::RunFile run = RomajiRunWithWaste();
        if (zeroed) {
            // Records from index 20 onward are replaced with value-initialised ones, so their time
            // reads 0.
            for (int i = 20; i < static_cast<int>(run.Keystrokes.size()); ++i)
                run.Keystrokes[i] = {};
        } else {
            run.Keystrokes.resize(20);
        }
        RecordDetail detail(kRomaji33, DetailSource::LastRun, run);
        // Both damaged forms end the view at record 19, leaving 19 rows after the start record 0,
        // and the replay stops after 19 ticks.
        QCOMPARE(detail.View().LastRecord, 19);
        QCOMPARE(detail.View().Keystrokes.size(), 19);
        std::int64_t now = 0;
        detail.StartReplay(now);
        ShowRecords(detail, now, 19);
        QVERIFY(!detail.Replaying());
    }
};

// Builds a core application with no GUI, which is all these window-free rows and replays need.
QTEST_GUILESS_MAIN(RecordDetailRowsTest)
#include "record_detail_rows_test.moc"
