// Run completion: places in the tables, section laps, run files, history, the order of the
// window's steps and file writes, failed writes; and the best-records summary.
#include "records/completion.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

#include "faulty_files.h"
#include "platform/font_names.h"
#include "records/best_records.h"
#include "records/record_folders.h"
#include "run_builder.h"

using namespace records;
using corpus::InputMode;
using engine::FinishedRun;
using engine::RunRange;

namespace {

// The day number used as today by every completion unless a test passes another. The tests look
// for it in BestDate, LastDate and the day files.
constexpr std::int32_t kToday = 46023;  // 2026-01-01

// A file that cannot be opened reads as an empty array, so a missing file and an empty one compare
// equal.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Record files below `root` that hold data, relative and sorted.
// The files below `root` (relative paths, sorted); with `nonEmpty` only those holding bytes.
QStringList FilesBelow(const QString& root, bool nonEmpty) {
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Sizes of zero are skipped only when nonEmpty is set. AllFiles keeps them, so it can show
        // that no empty file was left behind.
        if (!nonEmpty || QFileInfo(path).size() > 0) files << QDir(root).relativeFilePath(path);
    }
    // Sorted so that lists compare equal whatever order the directory iterator returns the files
    // in.
    files.sort();
    return files;
}
QStringList NonEmptyFiles(const QString& root) { return FilesBelow(root, true); }
QStringList AllFiles(const QString& root) { return FilesBelow(root, false); }

// Records each UI call as a line in calls, so the tests can check the order. At rank-in and at the
// detail step it also lists the non-empty files, to prove which writes came before each dialog.
class FakeUi : public CompletionUi {
 public:
    explicit FakeUi(QString root) : root_(std::move(root)) {}

    void ShowGoalLamp(bool goalMissed) override {
        calls << (goalMissed ? QStringLiteral("lamp yellow") : QStringLiteral("lamp blue"));
    }
    void MarkBestTimeRow(int row) override { calls << QStringLiteral("red %1").arg(row); }
    void ShowRunResult(const scoring::Grade& grade, const QString& speedText) override {
        // Written as the grade code followed by the speed text in brackets, for example "result J
        // [120.0 ]".
        calls << QStringLiteral("result %1 [%2]").arg(grade.Code, speedText);
    }
    void ShowBestTimes(const BestTimeRows& rows) override {
        calls << QStringLiteral("panel");
        panel = rows;
    }
    void RestoreStatusArea() override { calls << QStringLiteral("status"); }
    void ShowRankIn(int finishRank) override {
        calls << QStringLiteral("rankin %1").arg(finishRank);
        filesAtRankIn = NonEmptyFiles(root_);
    }
    void ShowRunDetail(DetailSource source) override {
        calls << (source == DetailSource::LastRun ? QStringLiteral("detail last")
                                                  : QStringLiteral("detail best"));
        filesAtDetail = NonEmptyFiles(root_);
    }

    QStringList calls;
    BestTimeRows panel;
    QStringList filesAtRankIn;
    QStringList filesAtDetail;

 private:
    QString root_;
};

// Slot k gets times[k] with 1000 + k misses, a marker that shows where each entry ends up after an
// insert. Slots past the list keep their default entry.
RankTable TableOf(const QList<float>& times) {
    RankTable t;
    for (int k = 0; k < times.size(); ++k) t[k] = {times[k], 1000 + k};
    return t;
}

}  // namespace

class CompletionTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // A separate folder per test function and data row, set in init.
    QString root_;

    // Commit returns the write errors, so an empty list means every file was written.
    QStringList Practice(const RunRange& range, float seconds, std::int32_t today) {
        RecordSet set(root_, platform::DiskFiles());
        RecordPractice(set, range, seconds, today);
        return set.Commit();
    }

    // Runs a whole completion the way the main window does: load the range's tables, complete.
    CompletionResult Complete(const FinishedRun& run, FakeUi& ui, std::int32_t today = kToday) {
        // Loads the tables first, as CompleteRun takes them by reference and updates them in
        // place.
        RangeTables tables = LoadRangeTables(root_, run.Range);
        return CompleteRun(run, tables, root_, today, ui, platform::DiskFiles());
    }

 private slots:
    // Runs before each test function and each data row; the data tag is appended to the folder
    // name so rows never share record files.
    void init() {
        QVERIFY(dir_.isValid());
        root_ = dir_.path() + QStringLiteral("/%1").arg(QTest::currentTestFunction());
        if (QTest::currentDataTag()) root_ += QStringLiteral("-") + QTest::currentDataTag();
        QVERIFY(CreateRecordFolders(root_));
    }

    void firstSectionRunEver() {
        const RunRange range{InputMode::Romaji, 3, true, 10};
        FinishedRun run = MakeEvenRun(range, 1, 20000, 40);  // 20 s, 40 keys
        FakeUi ui(root_);
        RangeTables tables = LoadRangeTables(root_, range);
        const CompletionResult result =
            CompleteRun(run, tables, root_, kToday, ui, platform::DiskFiles());

        // An empty table makes this run slot 0 (FinishRank 0) and header rank 1, as the header
        // below shows.
        QCOMPARE(result.FinishRank, 0);
        QVERIFY(result.Saved());
        QCOMPARE(result.Header, (RunHeader{20.0f, 1, 0, 412.3f, 98.7f}));
        // One lap result per section table; index 10 is this run's section.
        QCOMPARE(result.Laps.size(), size_t(52));
        QCOMPARE(result.Laps[10], (SectionLapResult{20.0f, 1, 0}));
        // 20 s for 40 keys: 120 keys a minute, grade value 200 = J.
        QCOMPARE(ui.calls,
                 QStringList({"red 0", "result J [120.0 ]", "panel", "rankin 0", "detail last"}));
        // Row 0 shows the run's 120 keys a minute with two decimals and its grade.
        QCOMPARE(ui.panel[0], (BestTimeRow{"120.00", "J", platform::kPGothicFont}));
        // Slot 1 holds 9999 and slot 2 holds 0: both rows are empty.
        QCOMPARE(ui.panel[1], (BestTimeRow{"-", "-", platform::kPGothicFont}));
        QCOMPARE(ui.panel[2], ui.panel[1]);
        // Every file is in place before the rank-in dialog waits for the user.
        QCOMPARE(ui.filesAtRankIn, ui.filesAtDetail);
        // The best run goes to ReplayR and the last run to Rome/Last, and the history goes to the
        // day file and the totals.
        QCOMPARE(ui.filesAtDetail,
                 QStringList({"ReplayR/3-10.log", "Rome/ChaptJ3.log", "Rome/Last/3-10.log",
                              "Rome/Past/ 10001.log", "Rome/Past/Sogo.log"}));

        // The practice table: slot 0 replaced (the 0 passed over became 9999 and moved down).
        const SectionRankTables practice =
            ReadSectionRankFile(PracticeRankFilePath(root_, InputMode::Romaji, 3));
        // The practice rank file has the same size as a through rank file, 45760 bytes.
        QCOMPARE(FileBytes(PracticeRankFilePath(root_, InputMode::Romaji, 3)).size(), 45760);
        QCOMPARE(practice[10][0], (RankEntry{20.0f, 0}));
        QCOMPARE(practice[10][1], (RankEntry{9999.0f, 0}));
        QCOMPARE(practice[10][2], (RankEntry{0.0f, 0}));
        QCOMPARE(practice[10].BestDate(), kToday);
        // The in-memory tables passed to CompleteRun match what was written to disk.
        QVERIFY(practice[10] == tables.CurrentRankTable);
        QVERIFY(practice == tables.SectionTables);

        // Best and last run: the same 24 bytes, the start record and 40 one-letter records.
        const QByteArray last =
            FileBytes(RunFilePath(root_, InputMode::Romaji, RunFileKind::LastRun, 3, 10));
        QCOMPARE(last.size(), 24 + 7 + 8 * 40);
        // The best-run copy is identical to the last-run file, byte for byte.
        QCOMPARE(FileBytes(RunFilePath(root_, InputMode::Romaji, RunFileKind::BestRun, 3, 10)),
                 last);
        const RunFile stored =
            ReadRunFile(RunFilePath(root_, InputMode::Romaji, RunFileKind::LastRun, 3, 10),
                        RunFileForm::Section());
        QCOMPARE(stored.StrokeCount, 40);
        QVERIFY(stored.Keystrokes == run.KeystrokeLog);

        // History: the first practice day.
        const HistoryTotals totals =
            ReadHistoryTotalsFile(HistoryTotalsFilePath(root_, InputMode::Romaji));
        QCOMPARE(totals.DayCount, 1);
        QCOMPARE(totals.LastDate, kToday);
        QCOMPARE(totals.PracticeSeconds, 20.0f);
        const int x = SectionSlot(3, 10);
        QCOMPARE(x, 41);
        QCOMPARE(totals.Slots[x], (HistoryTotalsSlot{20.0f, 1, 0.0f, 0}));
        const HistoryDay day = ReadHistoryDayFile(HistoryDayFilePath(root_, InputMode::Romaji, 1));
        QCOMPARE(day.Date, kToday);
        QCOMPARE(day.PracticeSeconds, 20.0f);
        QCOMPARE(day.Slots[x], (HistoryDaySlot{20.0f, 20.0f, 1, 0.0f, 0}));
    }

    void placeInTable_data() {
        QTest::addColumn<QList<float>>("times");
        QTest::addColumn<float>("t");
        QTest::addColumn<int>("finishRank");
        QTest::addColumn<int>("headerRank");
        QTest::addColumn<int>("redRow");  // -1: none
        QList<float> ascending;
        for (int k = 1; k <= 100; ++k) ascending << static_cast<float>(k);
        // Header rank is FinishRank + 1, except when the table is full. For example, a 10 s run
        // into {10, 12} goes after the equal 10: FinishRank 1, header rank 2, row 1 red.
        QTest::newRow("equal to the best goes after it")
            << QList<float>{10, 12} << 10.0f << 1 << 2 << 1;
        QTest::newRow("new best") << QList<float>{10, 12} << 9.5f << 0 << 1 << 0;
        // Only slots 0 to 14 mark a row red; slot 15 and later are placed without one.
        QTest::newRow("slot 14 turns row 15 red")
            << ascending.mid(0, 14) << 14.5f << 14 << 15 << 14;
        QTest::newRow("slot 15 is not red") << ascending.mid(0, 15) << 15.5f << 15 << 16 << -1;
        QTest::newRow("slot 99") << ascending.mid(0, 99) << 99.5f << 99 << 100 << -1;
        // A full table of 100 entries leaves no slot for 100.5: FinishRank 100 (not entered) and
        // header rank 100.
        QTest::newRow("full table") << ascending << 100.5f << 100 << 100 << -1;
        // Slots holding 9999 count as empty: 7 s goes straight after 5 into slot 1.
        QTest::newRow("passed-over slot") << QList<float>{5, 9999, 9999} << 7.0f << 1 << 2 << 1;
        // A time of 9999 s never enters, not even an empty table.
        QTest::newRow("9999 s never enters") << QList<float>{} << 9999.0f << 100 << 100 << -1;
    }
    void placeInTable() {
        QFETCH(QList<float>, times);
        QFETCH(float, t);
        QFETCH(int, finishRank);
        QFETCH(int, headerRank);
        QFETCH(int, redRow);
        const RunRange range{InputMode::Kana, 1, true, 7};
        SectionRankTables practice{};
        practice[7] = TableOf(times);
        // A date other than today, to show whether the update touched the table's best date.
        practice[7].SetBestDate(111);
        const QString practicePath = PracticeRankFilePath(root_, InputMode::Kana, 1);
        QVERIFY(WriteSectionRankFile(practicePath, practice).ok);
        const QByteArray before = FileBytes(practicePath);

        // The even run is only a shell: RunSeconds and MissCount are overwritten to control where
        // it lands.
        FinishedRun run = MakeEvenRun(range, 1, 1000, 14);
        run.RunSeconds = t;
        run.MissCount = 3;
        FakeUi ui(root_);
        RangeTables tables = LoadRangeTables(root_, range);
        const CompletionResult result =
            CompleteRun(run, tables, root_, kToday, ui, platform::DiskFiles());

        QCOMPARE(result.FinishRank, finishRank);
        QCOMPARE(result.Header.Rank, headerRank);
        QCOMPARE(ui.calls.contains(QStringLiteral("red %1").arg(redRow)), redRow >= 0);
        // At most one row is turned red per completion.
        QCOMPARE(ui.calls.filter(QStringLiteral("red")).size(), redRow >= 0 ? 1 : 0);
        const bool entered = finishRank != kNotEntered;
        // The best-times panel is shown only when the run entered the table.
        QCOMPARE(ui.calls.contains(QStringLiteral("panel")), entered);
        QCOMPARE(ui.calls.last(), QStringLiteral("detail last"));
        QCOMPARE(result.Laps[7], (SectionLapResult{t, headerRank, 3}));

        const RankTable& table = tables.CurrentRankTable;
        if (entered) {
            const int p = finishRank;
            QCOMPARE(table[p].Seconds, t);
            // Slot 0 takes the run's misses and today's date; a lower slot keeps the misses
            // of the entry pushed down from it.
            QCOMPARE(table[p].Misses, p == 0 ? 3 : (p < times.size() ? 1000 + p : 0));
            QCOMPARE(table.BestDate(), p == 0 ? kToday : 111);
            // The entry that held slot p moves down one slot with its time and its marker of
            // misses unchanged.
            if (p + 1 < kRankSlots && p < times.size()) {
                QCOMPARE(table[p + 1], (RankEntry{times[p], 1000 + p}));
            }
            // Every non-empty slot stays in ascending time order after the insert.
            for (int k = 0; k + 1 < kRankSlots; ++k) {
                if (!IsEmptySlot(table[k + 1].Seconds))
                    QVERIFY(table[k].Seconds <= table[k + 1].Seconds);
            }
            QVERIFY(ReadSectionRankFile(practicePath)[7] == table);
        } else {
            // No rank file is written for a section run that did not enter.
            QCOMPARE(FileBytes(practicePath), before);
        }
        // The last run and the history are written either way; the best run only for a new best.
        QVERIFY(ui.filesAtDetail.contains(QStringLiteral("Kana/Last/1-7.log")));
        QVERIFY(ui.filesAtDetail.contains(QStringLiteral("Kana/Past/Sogo.log")));
        QCOMPARE(ui.filesAtDetail.contains(QStringLiteral("ReplayK/1-7.log")), finishRank == 0);
    }

    void goalLampAndStatusArea_data() {
        QTest::addColumn<bool>("driven");
        QTest::addColumn<float>("best");
        QTest::addColumn<double>("pace");
        QTest::addColumn<int>("lowerDisplayMode");
        QTest::addColumn<QStringList>("calls");
        // 40 keys in 20 s: the goal time is pace x 40.
        QTest::newRow("goal missed") << true << 30.0f << 0.4 << 0
                                     << QStringList{"lamp yellow", "red 0",    "result J [120.0 ]",
                                                    "panel",       "rankin 0", "detail last"};
        QTest::newRow("goal kept") << true << 30.0f << 0.5 << 0
                                   << QStringList{"lamp blue", "red 0",    "result J [120.0 ]",
                                                  "panel",     "rankin 0", "detail last"};
        QTest::newRow("no goal") << false << 30.0f << 0.4 << 0
                                 << QStringList{"red 0", "result J [120.0 ]", "panel", "rankin 0",
                                                "detail last"};
        // A stored best of 0 shows no lamp at all, even with goal lamps driven.
        QTest::newRow("no best") << true << 0.0f << 0.4 << 0
                                 << QStringList{"red 0", "result J [120.0 ]", "panel", "rankin 0",
                                                "detail last"};
        // A 20 s run behind the 10 s best lands in slot 1. Lower display mode 2 adds the
        // status-area call between the panel and rank-in.
        QTest::newRow("status area, not entered")
            << false << 10.0f << 0.4 << 2
            << QStringList{"red 1",  "result J [120.0 ]", "panel",
                           "status", "rankin 1",          "detail last"};
    }
    void goalLampAndStatusArea() {
        QFETCH(bool, driven);
        QFETCH(float, best);
        QFETCH(double, pace);
        QFETCH(int, lowerDisplayMode);
        QFETCH(QStringList, calls);
        const RunRange range{InputMode::Romaji, 2, true, 0};
        SectionRankTables practice{};
        // Only slot 0 is filled, with the row's best time and no misses.
        practice[0][0] = {best, 0};
        QVERIFY(
            WriteSectionRankFile(PracticeRankFilePath(root_, InputMode::Romaji, 2), practice).ok);
        FinishedRun run = MakeEvenRun(range, 1, 20000, 40);
        run.GoalLampsDriven = driven;
        run.TargetPace = pace;
        run.LowerDisplayMode = lowerDisplayMode;
        FakeUi ui(root_);
        Complete(run, ui);
        QCOMPARE(ui.calls, calls);
    }

    void chapterRunThatDoesNotEnterStillCountsItsLaps() {
        const RunRange range{InputMode::Romaji, 0, false, corpus::kWholeChapter};
        // A first run of 5 x 10 s becomes the best, with every lap rank 1.
        FakeUi first(root_);
        // The first chapter run fills an empty table: FinishRank 0 and every lap rank 1.
        QCOMPARE(Complete(MakeEvenRun(range, 5, 10000), first).FinishRank, 0);
        const QString bestPath =
            RunFilePath(root_, InputMode::Romaji, RunFileKind::BestRun, 0, corpus::kWholeChapter);
        const QByteArray bestBefore = FileBytes(bestPath);
        // A 20-byte header, 16 bytes for each of the 5 lines, 7 bytes, then 8 bytes for each of
        // the 50 keystrokes.
        QCOMPARE(bestBefore.size(), 20 + 16 * 5 + 7 + 8 * 50);

        // A full chapter table of faster runs: the next run cannot enter.
        ChapterRankTables chapters =
            ReadChapterRankFile(ChapterRankFilePath(root_, InputMode::Romaji));
        // Every slot at 1 s, so no real run can enter the chapter table.
        for (int k = 0; k < kRankSlots; ++k) chapters[0][k] = {1.0f, 0};
        QVERIFY(WriteChapterRankFile(ChapterRankFilePath(root_, InputMode::Romaji), chapters).ok);
        const QByteArray chapterFile = FileBytes(ChapterRankFilePath(root_, InputMode::Romaji));
        const QString throughPath = ThroughRankFilePath(root_, InputMode::Romaji, 0);
        const QByteArray throughBefore = FileBytes(throughPath);

        // Laps 9, 11, 10 (equal to the best: after it), 12 and 10.5 s, with misses.
        const FinishedRun run = MakeRun(
            range, {{10, 9000, 1}, {10, 11000, 0}, {10, 10000, 2}, {10, 12000, 0}, {10, 10500, 1}});
        FakeUi ui(root_);
        const CompletionResult result = Complete(run, ui);
        QCOMPARE(result.FinishRank, kNotEntered);
        QCOMPARE(result.Header.Rank, 100);
        // No red row and no panel, because the run did not enter. The speed is 50 keys in 52.5 s,
        // which is 57.14 a minute, shown as 57.1.
        QCOMPARE(ui.calls, QStringList({"result - [57.1 ]", "rankin 100", "detail last"}));
        // Each lap is ranked against the through table: 9 s beats the 10 s best (rank 1); 11, 10
        // (equal to the best, so after it), 12 and 10.5 all come second.
        QCOMPARE(result.Laps,
                 (std::vector<SectionLapResult>{
                     {9.0f, 1, 1}, {11.0f, 2, 0}, {10.0f, 2, 2}, {12.0f, 2, 0}, {10.5f, 2, 1}}));
        // The through file is written before the rank-in dialog; the chapter file not at all.
        QVERIFY(ui.filesAtRankIn.contains(QStringLiteral("Rome/ChaptT0.log")));
        QVERIFY(FileBytes(throughPath) != throughBefore);
        QCOMPARE(FileBytes(ChapterRankFilePath(root_, InputMode::Romaji)), chapterFile);
        const SectionRankTables through = ReadSectionRankFile(throughPath);
        // In section 0, the new 9 s lap with 1 miss moves in front of the stored 10 s entry with
        // none.
        QCOMPARE(through[0][0], (RankEntry{9.0f, 1}));
        QCOMPARE(through[0][1], (RankEntry{10.0f, 0}));
        QCOMPARE(through[2][0], (RankEntry{10.0f, 0}));
        QCOMPARE(through[2][1], (RankEntry{10.0f, 2}));  // a through table writes the misses
        QCOMPARE(through[2].BestDate(), kToday);

        // The best run's lap ranks are raised where this run's laps came in front of them;
        // its header and keystrokes stay as they were.
        const QByteArray bestAfter = FileBytes(bestPath);
        // Only bytes 20 to 100 may differ, the five 16-byte line blocks that hold the lap ranks.
        QCOMPARE(bestAfter.size(), bestBefore.size());
        QCOMPARE(bestAfter.left(20), bestBefore.left(20));
        QCOMPARE(bestAfter.mid(100), bestBefore.mid(100));
        const RunFile best = ReadRunFileHead(bestPath, RunFileForm::Chapter(InputMode::Romaji, 0));
        QList<int> ranks;
        for (const LineBlock& b : best.Lines) ranks << b.Lap.Rank;
        // Only the first lap of the stored best was passed, by the 9 s lap, so its rank goes from
        // 1 to 2; the others stay 1.
        QCOMPARE(ranks, QList<int>({2, 1, 1, 1, 1}));

        // The last run holds this run, rank 100, with its laps.
        const RunFile last = ReadRunFile(
            RunFilePath(root_, InputMode::Romaji, RunFileKind::LastRun, 0, corpus::kWholeChapter),
            RunFileForm::Chapter(InputMode::Romaji, 0));
        QCOMPARE(last.Header.Rank, 100);
        QCOMPARE(last.Lines[4], (LineBlock{54, {10.5f, 2, 1}}));
        QVERIFY(last.Keystrokes == run.KeystrokeLog);
        const HistoryTotals totals =
            ReadHistoryTotalsFile(HistoryTotalsFilePath(root_, InputMode::Romaji));
        // The history counts both runs of chapter 0, whether or not they entered.
        QCOMPARE(totals.Slots[0].Runs, 2);
        QCOMPARE(totals.DayCount, 1);
    }

    void lapRanksOfTheBestRunMayPassOneHundred() {
        const RunRange range{InputMode::Romaji, 9, false, corpus::kWholeChapter};
        RunFile best;
        best.Header = {50.0f, 1, 0, 0.0f, 0.0f};
        // Stored lap ranks of 100 and 37, to see whether a rank can pass 100.
        best.Lines = {{10, {25.0f, 100, 0}}, {20, {25.0f, 37, 0}}};
        const QString bestPath =
            RunFilePath(root_, InputMode::Romaji, RunFileKind::BestRun, 9, corpus::kWholeChapter);
        QVERIFY(platform::WriteFromStart(
                    bestPath, EncodeRunFile(best, RunFileForm::Chapter(InputMode::Romaji, 9)))
                    .ok);
        const std::vector<SectionLapResult> laps = {{30.0f, 100, 0}, {20.0f, 38, 0}};
        RecordSet set(root_, platform::DiskFiles());
        UpdateBestLapRanks(set, range, laps);
        QVERIFY(set.Commit().isEmpty());
        const RunFile after = ReadRunFileHead(bestPath, RunFileForm::Chapter(InputMode::Romaji, 9));
        // A lap ranked 100 against the stored 100 pushes it to 101, with no cap; a lap ranked 38
        // is behind 37 and leaves it.
        QCOMPARE(after.Lines[0].Lap.Rank, 101);
        QCOMPARE(after.Lines[1].Lap.Rank, 37);
        // Nothing happens for a section range.
        const QByteArray bytes = FileBytes(bestPath);
        // A section range has no per-lap ranks in a best run file, so the file must stay byte for
        // byte.
        UpdateBestLapRanks(set, RunRange{InputMode::Romaji, 9, true, 0}, laps);
        QVERIFY(set.Commit().isEmpty());
        QCOMPARE(FileBytes(bestPath), bytes);
    }

    void splitTouchesOnlyTheChaptersSections_data() {
        QTest::addColumn<int>("chapter");
        // Chapters with different section counts, to check that sections past a chapter's count
        // stay untouched.
        for (int c : {0, 2, 8, 9, 10, 11}) QTest::addRow("chapter %d", c) << c;
    }
    void splitTouchesOnlyTheChaptersSections() {
        QFETCH(int, chapter);
        const RunRange range{InputMode::Kana, chapter, false, corpus::kWholeChapter};
        SectionRankTables through{};
        // Section 0 holds a 3 s entry with 1000 misses, dated 111; every other section is empty.
        through[0] = TableOf({3.0f});
        through[0].SetBestDate(111);
        // Every line takes 3 s: section 0 equals its best, the other sections get their first.
        const FinishedRun run = MakeRun(
            range,
            std::vector<LinePlan>(static_cast<size_t>(SectionCountOf(chapter)), {10, 3000, 1}));
        // SplitChapterRun places each lap into the through tables it is given, in place.
        const std::vector<SectionLapResult> laps = SplitChapterRun(run, through, kToday);
        QCOMPARE(static_cast<int>(laps.size()), SectionCountOf(chapter));

        // An equal lap goes after the best, whose date stays; the 0 it passed became 9999.
        QCOMPARE(laps[0], (SectionLapResult{3.0f, 2, 1}));
        QCOMPARE(through[0][0], (RankEntry{3.0f, 1000}));
        QCOMPARE(through[0][1], (RankEntry{3.0f, 1}));
        QCOMPARE(through[0][2], (RankEntry{9999.0f, 0}));
        QCOMPARE(through[0][3], (RankEntry{0.0f, 0}));
        QCOMPARE(through[0].BestDate(), 111);
        // Sections the chapter has get their first entry and today's date; the rest stay default
        // with date 0.
        for (int s = 1; s < kSectionTables; ++s) {
            const bool ownSection = s < SectionCountOf(chapter);
            QCOMPARE(through[s][0], ownSection ? (RankEntry{3.0f, 1}) : RankEntry{});
            QCOMPARE(through[s].BestDate(), ownSection ? kToday : 0);
            if (ownSection) QCOMPARE(laps[s], (SectionLapResult{3.0f, 1, 1}));
        }
    }

    void englishPreambleMergesLinesIntoSections() {
        const RunRange range{InputMode::English, 0, false, corpus::kWholeChapter};
        // Eight lines of 1..8 s; sections 0..2 are two lines each, 3 and 4 one line.
        std::vector<LinePlan> lines;
        const int misses[] = {1, 0, 2, 0, 0, 1, 0, 3};
        // Line i takes (i + 1) s, with the misses from the table above.
        for (int i = 0; i < 8; ++i) lines.push_back({10, 1000 * (i + 1), misses[i]});
        const FinishedRun run = MakeRun(range, lines);
        FakeUi ui(root_);
        const CompletionResult result = Complete(run, ui);
        QCOMPARE(result.FinishRank, 0);
        QCOMPARE(ui.filesAtRankIn, ui.filesAtDetail);
        QCOMPARE(result.Laps,
                 (std::vector<SectionLapResult>{
                     {3.0f, 1, 1}, {7.0f, 1, 2}, {11.0f, 1, 1}, {7.0f, 1, 0}, {8.0f, 1, 3}}));

        const QString bestPath =
            RunFilePath(root_, InputMode::English, RunFileKind::BestRun, 0, corpus::kWholeChapter);
        const RunFile best = ReadRunFile(bestPath, RunFileForm::Chapter(InputMode::English, 0));
        // The best run keeps a block for all 8 lines even though only 5 sections exist.
        QCOMPARE(best.Lines.size(), size_t(8));
        QCOMPARE(best.Lines[4].Lap, (SectionLapResult{8.0f, 1, 3}));
        for (int j = 5; j < 8; ++j) {
            QCOMPARE(best.Lines[j].Lap, SectionLapResult{});  // no section: zero lap fields
            QCOMPARE(best.Lines[j].LineEndStrokes, run.LineEndStrokes[j]);
        }
        QCOMPARE(FileBytes(bestPath).size(), 20 + 16 * 8 + 7 + 8 * (80 + 7));

        const QString throughPath = ThroughRankFilePath(root_, InputMode::English, 0);
        QCOMPARE(FileBytes(throughPath).size(), 45760);
        const SectionRankTables through = ReadSectionRankFile(throughPath);
        QCOMPARE(through[0][0], (RankEntry{3.0f, 1}));
        QCOMPARE(through[4][0], (RankEntry{8.0f, 3}));
        for (int s = 5; s < kSectionTables; ++s) QVERIFY(through[s] == RankTable{});
        // The chapter entry is the whole run: 1+2+…+8 = 36 s with 1+2+1+3 = 7 misses.
        QCOMPARE(ReadChapterRankFile(ChapterRankFilePath(root_, InputMode::English))[0][0],
                 (RankEntry{36.0f, 7}));
    }

    void historyOverDays() {
        const RunRange chapter{InputMode::Romaji, 1, false, corpus::kWholeChapter};
        const RunRange section{InputMode::Romaji, 1, true, 4};
        const QString totalsPath = HistoryTotalsFilePath(root_, InputMode::Romaji);
        auto dayFile = [&](int n) {
            return ReadHistoryDayFile(HistoryDayFilePath(root_, InputMode::Romaji, n));
        };
        // Day 1: two finished runs of a section and one interrupted whole-chapter run.
        QVERIFY(Practice(section, 30.0f, kToday).isEmpty());
        QVERIFY(Practice(section, 25.0f, kToday).isEmpty());
        QVERIFY(RecordInterruption(root_, chapter, 4.5f, kToday, platform::DiskFiles()).isEmpty());
        HistoryTotals totals = ReadHistoryTotalsFile(totalsPath);
        QCOMPARE(totals.DayCount, 1);
        // 30 + 25 s of finished runs; the 4.5 s of the interruption goes to LostSeconds, not to
        // practice time.
        QCOMPARE(totals.PracticeSeconds, 55.0f);
        QCOMPARE(totals.Interruptions, 1);
        QCOMPARE(totals.LostSeconds, 4.5f);
        const int x = SectionSlot(1, 4);
        QCOMPARE(totals.Slots[x], (HistoryTotalsSlot{55.0f, 2, 0.0f, 0}));
        QCOMPARE(totals.Slots[6], (HistoryTotalsSlot{0.0f, 0, 4.5f, 1}));
        HistoryDay day = dayFile(1);
        QCOMPARE(day.Date, kToday);
        QCOMPARE(day.PracticeSeconds, 55.0f);
        QCOMPARE(day.Interruptions, 1);
        QCOMPARE(day.LostSeconds, 4.5f);
        QCOMPARE(day.Slots[x], (HistoryDaySlot{25.0f, 55.0f, 2, 0.0f, 0}));
        QCOMPARE(day.Slots[6], (HistoryDaySlot{0.0f, 0.0f, 0, 4.5f, 1}));

        // Day 2 starts a new day file; the totals go on.
        QVERIFY(Practice(section, 40.0f, kToday + 1).isEmpty());
        totals = ReadHistoryTotalsFile(totalsPath);
        QCOMPARE(totals.DayCount, 2);
        QCOMPARE(totals.LastDate, kToday + 1);
        QCOMPARE(totals.PracticeSeconds, 95.0f);
        QCOMPARE(totals.Slots[x], (HistoryTotalsSlot{95.0f, 3, 0.0f, 0}));
        QVERIFY(dayFile(1) == day);
        day = dayFile(2);
        QCOMPARE(day.Date, kToday + 1);
        QCOMPARE(day.Slots[x], (HistoryDaySlot{40.0f, 40.0f, 1, 0.0f, 0}));

        // An interruption on a new day opens the day with it; other modes keep their own files.
        QVERIFY(
            RecordInterruption(root_, chapter, 2.0f, kToday + 5, platform::DiskFiles()).isEmpty());
        QCOMPARE(ReadHistoryTotalsFile(totalsPath).DayCount, 3);
        QCOMPARE(dayFile(3).Interruptions, 1);
        QCOMPARE(dayFile(3).Slots[6], (HistoryDaySlot{0.0f, 0.0f, 0, 2.0f, 1}));
        // Only Romaji runs were recorded, so no Kana totals file exists.
        QVERIFY(!QFileInfo::exists(HistoryTotalsFilePath(root_, InputMode::Kana)));
    }

    // A negative day count (a damaged "Sogo.log") starts the history over at day file 1 instead
    // of naming a day file that cannot exist.
    void negativeDayCountStartsAtTheFirstDay() {
        const RunRange section{InputMode::Romaji, 1, true, 4};
        const QString totalsPath = HistoryTotalsFilePath(root_, InputMode::Romaji);
        HistoryTotals damaged;
        // The damaged day count is written into the totals file before the next practice.
        damaged.DayCount = -1232602647;
        damaged.LastDate = kToday;
        QVERIFY(WriteHistoryTotalsFile(totalsPath, damaged).ok);
        QVERIFY(Practice(section, 30.0f, kToday).isEmpty());
        QCOMPARE(ReadHistoryTotalsFile(totalsPath).DayCount, 1);
        QCOMPARE(QDir(HistoryFolder(root_, InputMode::Romaji)).entryList(QDir::Files),
                 (QStringList{" 10001.log", "Sogo.log"}));
    }

    void failedWritesAreReportedAndKeepTheOldFiles() {
        const RunRange range{InputMode::Romaji, 2, false, corpus::kWholeChapter};
        FakeUi first(root_);
        QVERIFY(Complete(MakeEvenRun(range, 2, 20000), first).Saved());
        QMap<QString, QByteArray> before;
        // The contents of every file the first completion wrote, to check later that the failed
        // completion left them alone.
        for (const QString& file : first.filesAtDetail)
            before[file] = FileBytes(root_ + "/" + file);

        // The folders cannot be written: every step fails.
        FakeUi ui(root_);
        // Every write through these files fails with EACCES.
        FaultyFiles readOnly(1, FaultyFiles::Fault::Fail, EACCES);
        RangeTables tables = LoadRangeTables(root_, range);
        const CompletionResult result =
            CompleteRun(MakeEvenRun(range, 2, 10000), tables, root_, kToday, ui, readOnly);
        // The run is still placed and shown; the file that could not be written is named with
        // the system's reason, and no file has changed.
        QCOMPARE(result.FinishRank, 0);
        QCOMPARE(ui.calls.last(), QStringLiteral("detail last"));
        // Exactly one error is reported, for the chapter rank file, with the system's message for
        // EACCES.
        QCOMPARE(result.WriteErrors,
                 QStringList{ChapterRankFilePath(root_, InputMode::Romaji) + ": " +
                             QString::fromLocal8Bit(std::strerror(EACCES))});
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            QCOMPARE(FileBytes(root_ + "/" + it.key()), it.value());
        }
        // No new non-empty file appeared, and none of the old ones changed.
        QCOMPARE(NonEmptyFiles(root_), first.filesAtDetail);
    }

    // Reading never creates a record file: a save that fails on a new installation leaves no
    // file behind, not even an empty one.
    void failedSaveCreatesNoFile() {
        const RunRange range{InputMode::Romaji, 2, false, corpus::kWholeChapter};
        FaultyFiles readOnly(1, FaultyFiles::Fault::Fail, EACCES);
        FakeUi ui(root_);
        RangeTables tables = LoadRangeTables(root_, range);
        const CompletionResult result =
            CompleteRun(MakeEvenRun(range, 2, 10000), tables, root_, kToday, ui, readOnly);
        QVERIFY(!result.WriteErrors.isEmpty());
        // An interruption written through the failing files also reports errors.
        QVERIFY(!RecordInterruption(root_, range, 2.0f, kToday, readOnly).isEmpty());
        // AllFiles counts empty files too, so this shows that nothing at all was created.
        QCOMPARE(AllFiles(root_), QStringList());
    }

    // A save writes what each file's layout holds: a tail beyond it (a damaged or foreign file)
    // is dropped, and the lap-rank update of the stored best run keeps its keystroke records
    // byte for byte.
    void saveDropsTailsThatBelongToNoRecord() {
        const RunRange range{InputMode::Romaji, 2, false, corpus::kWholeChapter};
        FakeUi first(root_);
        QVERIFY(Complete(MakeEvenRun(range, 2, 10000), first).Saved());
        const QString bestPath =
            RunFilePath(root_, InputMode::Romaji, RunFileKind::BestRun, 2, corpus::kWholeChapter);
        const QByteArray best = FileBytes(bestPath);
        // Each file with the size its layout holds; the best run keeps its own current size.
        const QList<std::pair<QString, qsizetype>> files = {
            {ChapterRankFilePath(root_, InputMode::Romaji), kRankTableBytes * kChapterTables},
            {ThroughRankFilePath(root_, InputMode::Romaji, 2), kRankTableBytes * kSectionTables},
            {HistoryTotalsFilePath(root_, InputMode::Romaji), kHistoryTotalsBytes},
            {HistoryDayFilePath(root_, InputMode::Romaji, 1), kHistoryDayBytes},
            {bestPath, best.size()}};
        for (const auto& [path, size] : files) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::Append));
            // One MiB of junk is appended after each layout, as a foreign tail.
            QVERIFY(f.write(QByteArray(1 << 20, 'j')) == 1 << 20);
        }
        FakeUi ui(root_);  // a slower run: second place, the best run's lap ranks updated
        QVERIFY(Complete(MakeEvenRun(range, 2, 20000), ui).Saved());
        // After the save, each file is back to its layout size, and the appended tail is gone.
        for (const auto& [path, size] : files) QCOMPARE(FileBytes(path).size(), size);
        // The slower run passed none of the best run's laps, so the best run's bytes, tail
        // dropped, are unchanged.
        QCOMPARE(FileBytes(bestPath), best);  // its laps were not passed: the ranks stay
    }

    void bestRecordsOfANewInstallation() {
        // Loading from an empty folder gives default entries and dates of 0 for every chapter.
        const BestRecords best = LoadBestRecords(root_, InputMode::Kana);
        QCOMPARE(best.RankFolder, root_ + "/Kana");
        QCOMPARE(best.ChapterRankFileName, root_ + "/Kana/TimeK.log");
        for (int c = 0; c < kChapterTables; ++c) {
            QCOMPARE(best.ChapterBest[c], RankEntry{});
            QCOMPARE(best.ChapterBestDate[c], 0);
        }
        // Loading creates no file.
        QCOMPARE(AllFiles(root_), QStringList());
    }

    void bestRecordsFollowTheRuns() {
        // A whole-chapter run of chapter 8 (no section practice), and a section run of 5-3.
        FakeUi ui(root_);
        // Chapter 8's laps add up to 4+5+6+7+8 = 30 s with 3 misses, dated three days before
        // today.
        Complete(
            MakeRun({InputMode::Romaji, 8, false, corpus::kWholeChapter},
                    {{10, 4000, 0}, {10, 5000, 2}, {10, 6000, 0}, {10, 7000, 0}, {10, 8000, 1}}),
            ui, kToday - 3);
        Complete(MakeEvenRun({InputMode::Romaji, 5, true, 3}, 1, 12500), ui);
        // A through table whose slot 0 holds 9999.
        SectionRankTables through7{};
        through7[2][0].Seconds = 9999.0f;
        QVERIFY(
            WriteSectionRankFile(ThroughRankFilePath(root_, InputMode::Romaji, 7), through7).ok);

        const BestRecords best = LoadBestRecords(root_, InputMode::Romaji);
        QCOMPARE(best.ChapterBest[8], (RankEntry{30.0f, 3}));
        QCOMPARE(best.ChapterBestDate[8], kToday - 3);
        // The through best is indexed by section first and chapter second: section 1 of chapter 8
        // is the 5 s lap with 2 misses.
        QCOMPARE(best.ThroughBest[1][8], (RankEntry{5.0f, 2}));
        QCOMPARE(best.ThroughBestDate[4][8], kToday - 3);
        // The whole-chapter run wrote no practice table, so section 1 of chapter 8 has no practice
        // best.
        QCOMPARE(best.PracticeBest[1][8], RankEntry{});
        QCOMPARE(best.PracticeBest[3][5], (RankEntry{12.5f, 0}));
        QCOMPARE(best.PracticeBestDate[3][5], kToday);
        // A stored 9999 is read back as it stands, not turned into an empty entry.
        QCOMPARE(best.ThroughBest[2][7].Seconds, 9999.0f);
        // Chapter 5 had only a section run, so it has no chapter best.
        QCOMPARE(best.ChapterBest[5], RankEntry{});

        // The other mode has nothing of these runs.
        const BestRecords english = LoadBestRecords(root_, InputMode::English);
        QCOMPARE(english.ChapterBest[8], RankEntry{});
        QCOMPARE(english.PracticeBest[3][5], RankEntry{});
    }

    void layoutCountsMatchTheCorpus() {
        // The record layout's section and line counts must agree with the corpus for every chapter
        // and mode.
        for (int c = 0; c < kChapterTables; ++c) {
            QCOMPARE(SectionCountOf(c), corpus::SectionCount(c));
            for (InputMode mode : {InputMode::Romaji, InputMode::Kana, InputMode::English}) {
                QCOMPARE(ChapterLineCount(mode, c), corpus::LineCount(mode, c));
            }
        }
    }

    // Completion and interruption over damaged record files: counts at their largest value,
    // NaN times, random bytes. Nothing may crash or overflow, and every write still succeeds.
    void completionOverDamagedFiles_data() {
        QTest::addColumn<QByteArray>("pattern");
        QTest::newRow("largest counts, NaN times") << QByteArray("\xFF\xFF\xFF\x7F", 4);
        QTest::newRow("all ones") << QByteArray("\xFF", 1);
        // Seeded with 7, so the random pattern is the same on every run.
        QByteArray random(4096, Qt::Uninitialized);
        QRandomGenerator rng(7);
        for (char& c : random) c = static_cast<char>(rng.bounded(256));
        QTest::newRow("random") << random;
    }
    void completionOverDamagedFiles() {
        QFETCH(QByteArray, pattern);
        const RunRange chapter{InputMode::Romaji, 3, false, corpus::kWholeChapter};
        const RunRange section{InputMode::Romaji, 3, true, 51};
        QByteArray junk;
        while (junk.size() < 50000) junk += pattern;
        // The totals are decoded from the same junk, to find which day file the damaged day count
        // points to, so that file is damaged too.
        const HistoryTotals damaged = [&] {
            platform::BinaryReader r(junk);
            return DecodeHistoryTotals(r);
        }();
        const QStringList paths = {
            ChapterRankFilePath(root_, InputMode::Romaji),
            ThroughRankFilePath(root_, InputMode::Romaji, 3),
            PracticeRankFilePath(root_, InputMode::Romaji, 3),
            RunFilePath(root_, InputMode::Romaji, RunFileKind::BestRun, 3, 99),
            RunFilePath(root_, InputMode::Romaji, RunFileKind::LastRun, 3, 99),
            RunFilePath(root_, InputMode::Romaji, RunFileKind::BestRun, 3, 51),
            HistoryTotalsFilePath(root_, InputMode::Romaji),
            HistoryDayFilePath(root_, InputMode::Romaji, damaged.DayCount),
        };
        // Every file the completions below read is overwritten with at least 50000 bytes of the
        // pattern.
        for (const QString& path : paths) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(junk);
        }
        FakeUi ui(root_);
        // A whole-chapter run of 52 lines at 2 s each, then a run of section 51. Both must save
        // over the damaged files.
        QVERIFY(Complete(MakeEvenRun(chapter, 52, 2000), ui).Saved());
        QVERIFY(Complete(MakeEvenRun(section, 1, 2000), ui).Saved());
        QVERIFY(RecordInterruption(root_, section, 1.0f, kToday, platform::DiskFiles()).isEmpty());
        // Both completions reached the detail step.
        QCOMPARE(ui.calls.filter(QStringLiteral("detail")).size(), 2);
        // Loading the best records over the damaged files must not crash; the result is not
        // checked.
        LoadBestRecords(root_, InputMode::Romaji);
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(CompletionTest)
#include "completion_test.moc"
