// Record files: exact layouts and sizes, names, missing and short files, atomic writes, and
// readers that survive any bytes.
#include "records/record_files.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>

#include "faulty_files.h"
#include "file_size_limit.h"
#include "records/best_records.h"
#include "records/run_file.h"
#include "settings/settings_file.h"

using namespace records;
using corpus::InputMode;
using engine::KeystrokeRecord;
using engine::StrokeKind;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares like an empty
// one instead of failing here.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the parent folders first, so a test can place a file in a mode folder no writer has
// created yet; it succeeds only when every byte was written.
bool PutFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Reads a little-endian int32 at a byte offset; callers keep offset + 4 within the array.
std::int32_t Int32At(const QByteArray& b, qsizetype offset) {
    return qFromLittleEndian<std::int32_t>(b.constData() + offset);
}

// Copies the four little-endian bytes into a float with memcpy, so the exact bit pattern that was
// written is the one compared.
float FloatAt(const QByteArray& b, qsizetype offset) {
    std::uint32_t raw = qFromLittleEndian<std::uint32_t>(b.constData() + offset);
    float v;
    std::memcpy(&v, &raw, sizeof v);
    return v;
}

// A table with distinct values in every field, so a shifted field cannot go unnoticed.
RankTable PatternTable(int seed) {
    RankTable t;
    for (int k = 0; k < kRankTableEntries; ++k) {
        // Entry k of table `seed` gets Seconds seed*1000 + k + 0.25 and Misses seed*100000 + k;
        // for example, seed 4 and k 100 give 4100.25 and 400100.
        t[k] = {static_cast<float>(seed * 1000 + k) + 0.25f, seed * 100000 + k};
    }
    return t;
}

// Starts with a start record at tick 5000 with an empty key, then adds `strokes` records 150 ticks
// apart whose keys and kinds cycle through five values, including an empty key and a
// four-character key. For a whole chapter, line j ends after strokes*(j+1)/lines strokes, so the
// last line ends at `strokes`; 600 strokes over 4 lines give 150, 300, 450 and 600. `lines` must
// be positive when wholeChapter is true.
RunFile SampleRun(bool wholeChapter, int lines, int strokes) {
    RunFile f;
    f.Header = {123.5f, 7, 12, 456.7f, 88.1f};
    f.Keystrokes.push_back({5000, QString(), StrokeKind::Accepted});
    const char* keys[] = {"a", "1090", "84", "", ","};
    for (int i = 1; i <= strokes; ++i) {
        f.Keystrokes.push_back(
            {5000 + 150 * i, QString::fromLatin1(keys[i % 5]), static_cast<StrokeKind>(i % 5)});
    }
    // StrokeCount leaves out the start record, so it is one less than Keystrokes.size().
    f.StrokeCount = strokes;
    if (wholeChapter) {
        for (int j = 0; j < lines; ++j) {
            f.Lines.push_back({strokes * (j + 1) / lines, {10.5f + j, j + 1, j * 2}});
        }
    }
    return f;
}

// Each keystroke record takes 7 fixed bytes (tick, key length and kind, as keystrokeRecordBytes
// shows) plus one byte per key character; key "1090" takes 11 bytes.
qsizetype RecordBytes(const RunFile& f) {
    qsizetype n = 0;
    for (const KeystrokeRecord& k : f.Keystrokes) n += 7 + k.Key.size();
    return n;
}

}  // namespace

class RecordFilesTest : public QObject {
    Q_OBJECT

 private slots:
    // A chapter file is 10560 bytes, 880 per table; each entry is 8 bytes (Seconds float, then
    // Misses int32), so entry k of table t starts at 880*t + 8*k.
    void rankFilesRoundTripWithExactLayout() {
        QTemporaryDir dir;
        ChapterRankTables chapters{};
        for (int c = 0; c < kChapterTables; ++c) chapters[c] = PatternTable(c + 1);
        const QString chapterPath = ChapterRankFilePath(dir.path(), InputMode::Romaji);
        QDir().mkpath(QFileInfo(chapterPath).path());
        QVERIFY(WriteChapterRankFile(chapterPath, chapters).ok);
        const QByteArray bytes = FileBytes(chapterPath);
        QCOMPARE(bytes.size(), 10560);
        // Table 3 (seed 4), slot 100: Seconds at 880 * 3 + 800, BestDate (Misses) right after it.
        QCOMPARE(FloatAt(bytes, 880 * 3 + 800), 4100.25f);
        QCOMPARE(Int32At(bytes, 880 * 3 + 804), 400100);
        // Table 11, slot 109 holds the last four bytes of the file (9680 + 872 + 4 = 10556, ending
        // at 10560): the Misses of seed 12, entry 109. This shows there is no padding between or
        // after tables.
        QCOMPARE(Int32At(bytes, 880 * 11 + 8 * 109 + 4), 1200109);
        QVERIFY(ReadChapterRankFile(chapterPath) == chapters);

        SectionRankTables sections{};
        for (int s = 0; s < kSectionTables; ++s) sections[s] = PatternTable(s);
        const QString throughPath = ThroughRankFilePath(dir.path(), InputMode::Romaji, 3);
        QVERIFY(WriteSectionRankFile(throughPath, sections).ok);
        // 45760 / 880 gives 52 tables in the same entry layout as the chapter file.
        QCOMPARE(FileBytes(throughPath).size(), 45760);
        QVERIFY(ReadSectionRankFile(throughPath) == sections);
        // Reading the first tables only leaves the rest zero.
        const SectionRankTables firstTwo = ReadSectionRankFile(throughPath, 2);
        QVERIFY(firstTwo[1] == sections[1]);
        QVERIFY(firstTwo[2] == RankTable{});
    }

    // The totals file is a 20-byte header then 16 bytes per section slot (3124 = 20 + 16*194); the
    // day file is a 16-byte header then 20 bytes per slot (3896 = 16 + 20*194).
    void historyFilesRoundTripWithExactLayout() {
        QTemporaryDir dir;
        HistoryTotals totals;
        totals.DayCount = 2;
        totals.LastDate = 46023;
        totals.PracticeSeconds = 1234.5f;
        totals.Interruptions = 3;
        totals.LostSeconds = 45.25f;
        for (int x = 0; x < kSectionSlotCount; ++x) {
            // Slot x gets x+0.5, x+1, x+0.75 and x+2, so every field of every slot differs and a
            // misplaced offset shows.
            totals.Slots[x] = {x + 0.5f, x + 1, x + 0.75f, x + 2};
        }
        const QString totalsPath = HistoryTotalsFilePath(dir.path(), InputMode::Kana);
        QDir().mkpath(HistoryFolder(dir.path(), InputMode::Kana));
        QVERIFY(WriteHistoryTotalsFile(totalsPath, totals).ok);
        QByteArray bytes = FileBytes(totalsPath);
        QCOMPARE(bytes.size(), 3124);
        // In the header, offset 4 holds LastDate and offset 12 holds Interruptions, matching the
        // values set above.
        QCOMPARE(Int32At(bytes, 4), 46023);
        QCOMPARE(Int32At(bytes, 12), 3);
        // Slot 193 is the last slot: its first float is 193.5, and its last int, at +12, is 193 +
        // 2 = 195, ending exactly at byte 3124.
        QCOMPARE(FloatAt(bytes, 20 + 16 * 193), 193.5f);
        QCOMPARE(Int32At(bytes, 20 + 16 * 193 + 12), 195);
        QVERIFY(ReadHistoryTotalsFile(totalsPath) == totals);

        HistoryDay day;
        day.Date = 46023;
        day.PracticeSeconds = 99.5f;
        day.Interruptions = 1;
        day.LostSeconds = 4.5f;
        for (int x = 0; x < kSectionSlotCount; ++x) {
            day.Slots[x] = {x + 0.125f, x + 0.5f, x + 1, x + 0.75f, x + 2};
        }
        const QString dayPath = HistoryDayFilePath(dir.path(), InputMode::Kana, 1);
        QVERIFY(WriteHistoryDayFile(dayPath, day).ok);
        bytes = FileBytes(dayPath);
        QCOMPARE(bytes.size(), 3896);
        // Interruptions sits at offset 8 of the 16-byte day header.
        QCOMPARE(Int32At(bytes, 8), 1);
        QCOMPARE(FloatAt(bytes, 16 + 20 * 100), 100.125f);
        // This is the fifth field of the last slot, at +16, which ends exactly at byte 3896.
        QCOMPARE(Int32At(bytes, 16 + 20 * 193 + 16), 195);
        QVERIFY(ReadHistoryDayFile(dayPath) == day);
    }

    // `mode` is cast to InputMode. The rows cover a section run, a section run holding only the
    // start record, a long chapter run, and chapter 0 in mode 2.
    void runFileRoundTrip_data() {
        QTest::addColumn<bool>("wholeChapter");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("strokes");
        QTest::newRow("section") << false << 3 << 0 << 40;
        QTest::newRow("section, start record only") << false << 1 << 2 << 0;
        QTest::newRow("romaji chapter 3") << true << 3 << 0 << 600;
        QTest::newRow("English preamble") << true << 0 << 2 << 90;
    }
    void runFileRoundTrip() {
        QFETCH(bool, wholeChapter);
        QFETCH(int, chapter);
        QFETCH(int, mode);
        QFETCH(int, strokes);
        const auto inputMode = static_cast<InputMode>(mode);
        const RunFileForm form =
            wholeChapter ? RunFileForm::Chapter(inputMode, chapter) : RunFileForm::Section();
        const RunFile run = SampleRun(wholeChapter, form.LineBlocks, strokes);
        const QByteArray bytes = EncodeRunFile(run, form);
        // A chapter run stores 16 bytes per line block (the end stroke count plus the line's three
        // fields); a section run stores only a 4-byte stroke count. For example, a section run of
        // 40 strokes is 20 + 4 + its record bytes.
        const qsizetype middle = wholeChapter ? 16 * form.LineBlocks : 4;
        QCOMPARE(bytes.size(), 20 + middle + RecordBytes(run));
        QCOMPARE(FloatAt(bytes, 0), 123.5f);
        QCOMPARE(Int32At(bytes, 4), 7);
        QCOMPARE(FloatAt(bytes, 16), 88.1f);
        // Offset 20 holds the first line's end stroke count in a chapter file, and the total
        // stroke count in a section file.
        QCOMPARE(Int32At(bytes, 20), wholeChapter ? run.Lines[0].LineEndStrokes : strokes);
        // The start record: tick, empty key, kind 0.
        QCOMPARE(bytes.mid(20 + middle, 7), QByteArray("\x88\x13\x00\x00\x00\x00\x00", 7));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("run.log"));
        QVERIFY(platform::WriteFromStart(path, bytes).ok);
        const RunFile back = ReadRunFile(path, form);
        QVERIFY(back == run);
        // The head read fills the header, the lines and the stroke count; its keystroke records
        // are not checked.
        const RunFile head = ReadRunFileHead(path, form);
        QVERIFY(head.Header == run.Header);
        QVERIFY(head.Lines == run.Lines);
        QCOMPARE(head.StrokeCount, strokes);
    }

    // The record-detail menu items: a run file holds a run when its run time is not 0; a missing
    // file (which asking does not create) or a blank header holds none.
    void runFileHoldsRun() {
        QTemporaryDir dir;
        // Last-run files live under the mode folder's Last folder (see fileNames); the path uses
        // the same Kana mode, chapter 4 and section 2 as the range.
        QDir(dir.path()).mkpath(QStringLiteral("Kana/Last"));
        const engine::RunRange range{InputMode::Kana, 4, true, 2};
        const QString path = RunFilePath(dir.path(), range.Mode, RunFileKind::LastRun, 4, 2);
        QVERIFY(!RunFileHoldsRun(dir.path(), range, RunFileKind::LastRun));
        // Asking must not leave a file behind.
        QVERIFY(!QFileInfo::exists(path));
        RunFile run = SampleRun(false, 0, 3);
        QVERIFY(PutFile(path, EncodeRunFile(run, RunFileForm::Section())));
        QVERIFY(RunFileHoldsRun(dir.path(), range, RunFileKind::LastRun));
        // Only the run time is zeroed and the keystrokes stay, so the answer rests on RunSeconds
        // alone.
        run.Header.RunSeconds = 0;
        QVERIFY(PutFile(path, EncodeRunFile(run, RunFileForm::Section())));
        QVERIFY(!RunFileHoldsRun(dir.path(), range, RunFileKind::LastRun));
    }

    // Each record is a little-endian int32 tick, a uint16 key length, the key bytes, then one kind
    // byte. Offset 24 skips the 20-byte header and the 4-byte stroke count, and the expected
    // length is 7 + 11 + 8 = 26.
    void keystrokeRecordBytes() {
        RunFile run;
        run.StrokeCount = 2;
        run.Keystrokes = {{1, QString(), StrokeKind::Accepted},
                          {0x01020304, QStringLiteral("1090"), StrokeKind::Completed},
                          {-1, QStringLiteral("x"), StrokeKind::Ignored}};
        const QByteArray bytes = EncodeRunFile(run, RunFileForm::Section());
        // The tick 0x01020304 appears with its bytes reversed and -1 as four 0xFF bytes; Accepted,
        // Completed and Ignored are stored as 0, 1 and 4.
        QCOMPARE(bytes.mid(24), QByteArray("\x01\x00\x00\x00"
                                           "\x00\x00"
                                           "\x00"
                                           "\x04\x03\x02\x01"
                                           "\x04\x00"
                                           "1090"
                                           "\x01"
                                           "\xFF\xFF\xFF\xFF"
                                           "\x01\x00"
                                           "x"
                                           "\x04",
                                           7 + 11 + 8));
    }

    // WriteFromStart overwrites from offset 0 without shortening the file. After writing 50
    // strokes and then 5, the file keeps the longer size and begins with the shorter encoding. The
    // reader stops at the stored stroke count, so the leftover records never reach the run.
    void shorterRunKeepsStaleTailThatIsNeverRead() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("3-10.log"));
        const RunFileForm form = RunFileForm::Section();
        const QByteArray longer = EncodeRunFile(SampleRun(false, 0, 50), form);
        const RunFile shortRun = SampleRun(false, 0, 5);
        const QByteArray shorter = EncodeRunFile(shortRun, form);
        QVERIFY(platform::WriteFromStart(path, longer).ok);
        QVERIFY(platform::WriteFromStart(path, shorter).ok);
        const QByteArray onDisk = FileBytes(path);
        QCOMPARE(onDisk.size(), longer.size());
        QCOMPARE(onDisk.left(shorter.size()), shorter);
        QVERIFY(ReadRunFile(path, form) == shortRun);
    }

    // Rank files go in a per-mode folder (Rome, Kana, Engl) with a mode letter in the name. Best
    // runs go to a Replay folder at the root, and last runs go under the mode folder's Last.
    // Section 99 gives "-T" in the name; other sections give their own number.
    void fileNames_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        const QString r = QStringLiteral("/p");
        QTest::newRow("chapter R")
            << ChapterRankFilePath(r, InputMode::Romaji) << "/p/Rome/TimeR.log";
        QTest::newRow("chapter K")
            << ChapterRankFilePath(r, InputMode::Kana) << "/p/Kana/TimeK.log";
        QTest::newRow("chapter E")
            << ChapterRankFilePath(r, InputMode::English) << "/p/Engl/TimeE.log";
        QTest::newRow("through") << ThroughRankFilePath(r, InputMode::Romaji, 3)
                                 << "/p/Rome/ChaptT3.log";
        QTest::newRow("practice") << PracticeRankFilePath(r, InputMode::Kana, 11)
                                  << "/p/Kana/ChaptJ11.log";
        QTest::newRow("best chapter")
            << RunFilePath(r, InputMode::Romaji, RunFileKind::BestRun, 3, 99)
            << "/p/ReplayR/3-T.log";
        QTest::newRow("last chapter")
            << RunFilePath(r, InputMode::Kana, RunFileKind::LastRun, 0, 99)
            << "/p/Kana/Last/0-T.log";
        QTest::newRow("best section")
            << RunFilePath(r, InputMode::English, RunFileKind::BestRun, 3, 10)
            << "/p/ReplayE/3-10.log";
        QTest::newRow("last section")
            << RunFilePath(r, InputMode::English, RunFileKind::LastRun, 11, 0)
            << "/p/Engl/Last/11-0.log";
        QTest::newRow("totals") << HistoryTotalsFilePath(r, InputMode::English)
                                << "/p/Engl/Past/Sogo.log";
        // A day file name is a space followed by 10000 plus the day index, so 1 gives " 10001" and
        // 123 gives " 10123".
        QTest::newRow("day") << HistoryDayFilePath(r, InputMode::Romaji, 1)
                             << "/p/Rome/Past/ 10001.log";
        QTest::newRow("day 123") << HistoryDayFilePath(r, InputMode::Kana, 123)
                                 << "/p/Kana/Past/ 10123.log";
    }
    void fileNames() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(path, expected);
    }

    void dayNumbers_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("day");
        QTest::newRow("day zero") << QDate(1899, 12, 30) << 0;
        QTest::newRow("day one") << QDate(1899, 12, 31) << 1;
        QTest::newRow("1900-03-01") << QDate(1900, 3, 1) << 61;
        QTest::newRow("2000-01-01") << QDate(2000, 1, 1) << 36526;
        QTest::newRow("2026-01-01") << QDate(2026, 1, 1) << 46023;
    }
    // Each row is checked in both directions, so DayNumber and DateOfDayNumber must invert each
    // other at that point.
    void dayNumbers() {
        QFETCH(QDate, date);
        QFETCH(int, day);
        QCOMPARE(DayNumber(date), day);
        QCOMPARE(DateOfDayNumber(day), date);
    }

    void sectionSlots() {
        // Block starts and sizes, and every slot maps back to its range.
        const int starts[] = {0, 6, 27, 30, 83, 120, 143, 162, 174, 180, 183, 188};
        // `next` is where the following chapter's block must begin. Each block is one
        // whole-chapter slot followed by SectionCountOf(c) section slots; chapter 0 starts at 0
        // and chapter 1 at 6, so chapter 0 has 5 sections and its last section slot is 5.
        int next = 0;
        for (int c = 0; c < kChapterTables; ++c) {
            QCOMPARE(SectionSlot(c, corpus::kWholeChapter), starts[c]);
            QCOMPARE(next, starts[c]);
            next = starts[c] + 1 + SectionCountOf(c);
            QCOMPARE(SectionSlot(c, SectionCountOf(c) - 1), next - 1);
        }
        // The blocks fill the slot range exactly, with no gap at the end.
        QCOMPARE(next, kSectionSlotCount);
        // Every slot index maps to a chapter and section that map back to the same index, so the
        // mapping is one-to-one over the whole range.
        for (int x = 0; x < kSectionSlotCount; ++x) {
            const SlotRange range = RangeOfSectionSlot(x);
            QCOMPARE(SectionSlot(range.Chapter, range.Section), x);
        }
        // Section 5 of chapter 0 is one past its last section, and chapter 12 is past the last
        // chapter table; both give -1.
        QCOMPARE(SectionSlot(0, 5), -1);
        QCOMPARE(SectionSlot(12, 0), -1);
    }

    void missingFilesReadAsZeroAndAreNotCreated() {
        QTemporaryDir dir;
        // The folders exist, so only the files themselves are absent.
        QDir(dir.path()).mkpath(QStringLiteral("Rome/Past"));
        const QString chapterPath = ChapterRankFilePath(dir.path(), InputMode::Romaji);
        QVERIFY(ReadChapterRankFile(chapterPath) == ChapterRankTables{});
        QVERIFY(!QFileInfo::exists(chapterPath));
        const QString totalsPath = HistoryTotalsFilePath(dir.path(), InputMode::Romaji);
        QVERIFY(ReadHistoryTotalsFile(totalsPath) == HistoryTotals{});
        QVERIFY(!QFileInfo::exists(totalsPath));

        // A short file yields zeros for the part it lacks.
        ChapterRankTables tables{};
        tables[0] = PatternTable(1);
        tables[1] = PatternTable(2);
        // 880 + 12 bytes keep all of table 0, entry 0 of table 1 and the Seconds of entry 1, and
        // cut off that entry's Misses.
        QVERIFY(PutFile(chapterPath, EncodeRankTables(tables).left(880 + 12)));
        const ChapterRankTables back = ReadChapterRankFile(chapterPath);
        QVERIFY(back[0] == tables[0]);
        QCOMPARE(back[1][0], tables[1][0]);
        QCOMPARE(back[1][1].Seconds, tables[1][1].Seconds);
        QCOMPARE(back[1][1].Misses, 0);
        QVERIFY(back[2] == RankTable{});
    }

    void writerClearsReadOnlyFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Sogo.log"));
        // The old file has the right size but all bytes are 0x01, and it is made owner-read-only
        // before the write.
        QVERIFY(PutFile(path, QByteArray(3124, '\x01')));
        QFile::setPermissions(path, QFile::ReadOwner);
        HistoryTotals totals;
        totals.DayCount = 1;
        // The write succeeds despite the read-only bit, and afterwards the file is writable again.
        QVERIFY(WriteHistoryTotalsFile(path, totals).ok);
        QVERIFY(QFileInfo(path).isWritable());
        QVERIFY(ReadHistoryTotalsFile(path) == totals);
    }

    // A disk that fills up during a save (here: the file-size limit below the file's size): the
    // write fails with the system's reason and the old bytes stay; under the limit it succeeds.
    void fullDiskKeepsOldFile_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("limit");
        // Each limit is below the file size named in its row, except the last row, where 10560
        // fits under 16384. For the settings row the outcome follows from comparing the encoded
        // size with the limit below.
        QTest::newRow("Sogo.log 3124") << "Rome/Past/Sogo.log" << 2048;
        QTest::newRow("TimeR.log 10560") << "Rome/TimeR.log" << 4096;
        QTest::newRow("ChaptT3.log 45760") << "Rome/ChaptT3.log" << 8192;
        QTest::newRow("ComHK.hkz") << "ComHK.hkz" << 1024;
        QTest::newRow("TimeR.log fits") << "Rome/TimeR.log" << 16384;
    }
    void fullDiskKeepsOldFile() {
        QFETCH(QString, file);
        QFETCH(int, limit);
        QTemporaryDir dir;
        const QString root = dir.path();
        const QString path = dir.filePath(file);
        ChapterRankTables chapters{};
        chapters[3][0] = {61.5f, 2};
        SectionRankTables sections{};
        sections[7][0] = {12.5f, 1};
        HistoryTotals totals;
        totals.DayCount = 4;
        settings::SettingsFile settings;
        settings.EntryName = QStringLiteral("new");
        // Maps each row's file to its writer and to the bytes that writer should produce; the
        // lambdas capture the path and the data by reference.
        const std::map<QString, std::function<WriteResult()>> writers = {
            {"Rome/Past/Sogo.log", [&] { return WriteHistoryTotalsFile(path, totals); }},
            {"Rome/TimeR.log", [&] { return WriteChapterRankFile(path, chapters); }},
            {"Rome/ChaptT3.log", [&] { return WriteSectionRankFile(path, sections); }},
            {"ComHK.hkz", [&] { return settings::SaveSettingsTo(path, settings); }},
        };
        const std::map<QString, QByteArray> expected = {
            {"Rome/Past/Sogo.log", EncodeHistoryTotals(totals)},
            {"Rome/TimeR.log", EncodeRankTables(chapters)},
            {"Rome/ChaptT3.log", EncodeRankTables(sections)},
            {"ComHK.hkz", settings::SettingsText(settings)},
        };
        const QByteArray newBytes = expected.at(file);
        // The old content has the new size but is all 0x01, so any complete or partial write shows
        // in the comparison.
        const QByteArray old(newBytes.size(), '\x01');
        QVERIFY(PutFile(path, old));

        WriteResult result;
        {
            // The size limit holds only inside this block. It is lifted when `full` leaves scope,
            // before the checks and the later tests run; a limit that cannot be set fails the
            // test.
            FileSizeLimit full(static_cast<rlim_t>(limit));
            QVERIFY(full.Usable());
            result = writers.at(file)();
        }
        const QStringList left = QDir(QFileInfo(path).path()).entryList(QDir::Files);
        QCOMPARE(left, QStringList{QFileInfo(path).fileName()});  // no temporary left behind
        if (newBytes.size() <= limit) {
            QVERIFY2(result.ok, qPrintable(result.error));
            QCOMPARE(FileBytes(path), newBytes);
            return;
        }
        QVERIFY(!result.ok);
        // On failure the error is the path, ": " and the system text for EFBIG.
        QCOMPARE(result.error,
                 QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(EFBIG))));
        QCOMPARE(FileBytes(path), old);
    }

    // A step of the replacement that fails (a read-only folder refuses the temporary, or the
    // rename): the failure names the file and the reason, the old file and nothing else stays.
    void failedReplacementKeepsOldFile_data() {
        QTest::addColumn<int>("failingStep");
        QTest::newRow("temporary") << 1;
        QTest::newRow("rename") << 2;
    }
    void failedReplacementKeepsOldFile() {
        QFETCH(int, failingStep);
        QTemporaryDir dir;
        const QString path = ChapterRankFilePath(dir.path(), InputMode::Romaji);
        ChapterRankTables old{};
        old[0] = PatternTable(1);
        QVERIFY(PutFile(path, EncodeRankTables(old)));
        ChapterRankTables changed = old;
        changed[0][0].Seconds = 1.0f;
        // FaultyFiles fails step 1 (the temporary) or step 2 (the rename) of Replace with EROFS.
        FaultyFiles readOnly(failingStep, FaultyFiles::Fault::Fail, EROFS);
        const WriteResult result = readOnly.Replace(path, EncodeRankTables(changed));
        QVERIFY(!result.ok);
        QCOMPARE(result.error, path + ": " + QString::fromLocal8Bit(std::strerror(EROFS)));
        QCOMPARE(FileBytes(path), EncodeRankTables(old));
        // Hidden files are listed too, so a hidden temporary would also be counted; only the
        // original file may remain.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // Truncated and random files of every kind: readers never crash, never read past the data
    // and never run on after a damaged count.
    void damagedFilesNeverCrashReaders() {
        QTemporaryDir dir;
        const QString root = dir.path();
        QDir(root).mkpath(QStringLiteral("Rome/Past"));
        QDir(root).mkpath(QStringLiteral("Engl"));
        // The fixed seed makes a failing round repeat on every run.
        QRandomGenerator rng(20260101);
        const RunFileForm chapterForm = RunFileForm::Chapter(InputMode::English, 3);
        const QByteArray validRun =
            EncodeRunFile(SampleRun(true, chapterForm.LineBlocks, 300), chapterForm);
        const QString runPath = dir.filePath(QStringLiteral("run.log"));
        const QString chapterPath = ChapterRankFilePath(root, InputMode::English);
        const QString throughPath = ThroughRankFilePath(root, InputMode::English, 3);
        const QString totalsPath = HistoryTotalsFilePath(root, InputMode::Romaji);
        const QString dayPath = HistoryDayFilePath(root, InputMode::Romaji, 1);

        // Reads runPath as every kind of file: as a run file in both forms, head only, and as each
        // rank and history file.
        auto readAll = [&] {
            for (const RunFileForm& form : {chapterForm, RunFileForm::Section()}) {
                const RunFile run = ReadRunFile(runPath, form);
                // Every record takes at least 7 bytes, so more records than file bytes would mean
                // reading past the data or carrying on after a damaged count.
                QVERIFY(run.Keystrokes.size() <= static_cast<size_t>(FileBytes(runPath).size()));
                ReadRunFileHead(runPath, form);
                (void)run.KeystrokeAt(run.StrokeCount);
            }
            ReadChapterRankFile(runPath);
            ReadSectionRankFile(runPath);
            ReadHistoryTotalsFile(runPath);
            ReadHistoryDayFile(runPath);
        };
        // Every truncation of a valid whole-chapter run file.
        for (qsizetype n = 0; n <= validRun.size(); n += (n < 400 ? 1 : 37)) {
            QVERIFY(PutFile(runPath, validRun.left(n)));
            readAll();
        }
        // Random bytes of random lengths, including damaged counts and key lengths.
        for (int round = 0; round < 300; ++round) {
            // Up to 17499 random words, that is up to 69996 bytes.
            std::vector<quint32> words(rng.bounded(0, 17500));
            rng.fillRange(words.data(), static_cast<qsizetype>(words.size()));
            QByteArray junk(reinterpret_cast<const char*>(words.data()),
                            static_cast<qsizetype>(words.size() * sizeof(quint32)));
            // One round in three sets the stroke count to INT32_MAX, the next round sets it to -2,
            // and the third leaves it random.
            if (round % 3 == 0 && junk.size() >= 24) {
                qToLittleEndian<std::int32_t>(INT32_MAX, junk.data() + 20);  // stroke count
            }
            if (round % 3 == 1 && junk.size() >= 24) {
                qToLittleEndian<std::int32_t>(-2, junk.data() + 20);
            }
            QVERIFY(PutFile(runPath, junk));
            readAll();
            for (const QString& path : {chapterPath, throughPath, totalsPath, dayPath}) {
                // Each other file gets a random prefix of the junk, up to 50000 bytes, which falls
                // both short of and beyond the 10560- and 45760-byte full sizes when the junk is
                // long enough.
                QVERIFY(PutFile(path, junk.left(rng.bounded(0, 50000))));
            }
            // LoadBestRecords reads the English record files under root; the Romaji history files
            // are read directly below.
            LoadBestRecords(root, InputMode::English);
            ReadHistoryTotalsFile(totalsPath);
            ReadHistoryDayFile(dayPath);
        }
    }
};

QTEST_GUILESS_MAIN(RecordFilesTest)
#include "record_files_test.moc"
