// The settings file: its 440 lines, the value forms, carrying reserved fields, damaged files,
// and the start-up rules that use the settings.
#include "settings/settings_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "engine/run_controller.h"
#include "platform/cp932.h"

using namespace settings;
using corpus::InputMode;

namespace {

// Splits writer output back into its lines. The empty piece after the final line end is dropped,
// and each line loses its last byte. That byte is the CR only because text from SettingsText ends
// every line in CRLF. For example "0\r\n#FALSE#\r\n" gives ["0", "#FALSE#"].
QList<QByteArray> Lines(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& l : lines) l.chop(1);  // the CR
    return lines;
}

// Undoes Lines by putting CRLF after every line, the last one included, so Join(Lines(t)) gives
// back t for writer output.
QByteArray Join(const QList<QByteArray>& lines) {
    QByteArray text;
    for (const QByteArray& l : lines) text += l + "\r\n";
    return text;
}

// Every field away from its fresh value, reserved ones included.
SettingsFile Busy() {
    SettingsFile s;
    s.LastChapter = 11;
    s.WindowTop = 1230;
    s.WindowLeft = -45;
    s.LowerDisplayMode = 9;
    s.Reserved1 = true;
    s.MissSoundOff = true;
    s.Reserved2 = true;
    s.EntryName = QStringLiteral("ほしかぜ太郎 ①");
    s.IndicatorStep[0] = {1.5f, 3.9f, 0.1f, 2.0f};
    s.IndicatorStep[1] = {0.2f, 4.0f, 0.7f, 1.3f};
    s.IndicatorStep[2] = {0.3f, 0.0f, 1.9f, 0.4f};
    s.GoalLevel = {5, 1, 3};
    s.GoalSet = {true, false, true};
    s.MissRateLimit = 12.5f;
    s.Spelling = {1, 1, 1, 2, 1, 1};
    s.CountdownSetting = 200;
    s.Reserved3 = true;
    s.MissLimitInitialized = true;
    s.Reserved4 = true;
    s.Reserved5 = false;
    s.Reserved6 = true;
    s.LastInputMode = 2;
    s.LastSectionMode = true;
    s.LastSectionIndex = 4;  // chapter 11 has sections 0..4
    for (int i = 0; i < kExtraSlotCount - 2; ++i)
        s.ReservedNumbers[i] = (i % 2 ? -1 : 1) * i * 1000;
    for (int i = 0; i < kExtraSlotCount; ++i) s.ReservedTexts[i] = QByteArray::number(i * 7);
    s.ReservedNumbers[197] = std::numeric_limits<std::int32_t>::min();
    s.ReservedTexts[0] = QByteArray("\x91\xE6\x82\x50\x8F\xF0");  // 第１条
    s.ReservedTexts[5] = QByteArray("\x81");                      // not valid Shift-JIS
    s.ReservedTexts[6] = QByteArray("a\"b, c");
    s.ReservedTexts[199] = QByteArray();
    return s;
}

}  // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT

 private slots:
    void freshFile() {
        const QByteArray text = SettingsText(SettingsFile{});
        QVERIFY(text.endsWith("\r\n"));
        QCOMPARE(text.count("\r\n"), kFieldCount);
        QCOMPARE(text.count('\n'), kFieldCount);
        const QList<QByteArray> lines = Lines(text);
        QList<QByteArray> expected;
        expected << "0"
                 << "0"
                 << "0"
                 << "0"
                 << "#FALSE#"
                 << "#FALSE#"
                 << "#FALSE#"
                 << "\"\"";
        for (int i = 9; i <= 23; ++i) expected << "0";
        for (int i = 24; i <= 26; ++i) expected << "#FALSE#";
        expected << "0";  // 27
        for (int i = 28; i <= 32; ++i) expected << "0";
        for (int i = 33; i <= 37; ++i) expected << "#FALSE#";
        expected << "0"
                 << "#FALSE#"
                 << "0";  // 38-40
        for (int i = 0; i < kExtraSlotCount; ++i)
            expected << "0"
                     << "\"\"";
        QCOMPARE(lines, expected);
    }

    void fieldPositions() {
        // A file laid out by hand: each value must land in the field of its line.
        QList<QByteArray> lines = Lines(SettingsText(SettingsFile{}));
        // Takes the 1-based line number as it would appear in the file.
        auto set = [&](int lineNo, const char* v) { lines[lineNo - 1] = v; };
        set(1, "7");
        set(2, "2000");
        set(3, "-300");
        set(4, "1");
        set(6, "#TRUE#");
        // The name is stored as Shift-JIS bytes between double quotes.
        lines[7] = "\"" + platform::Cp932::Encode(QStringLiteral("名前")) + "\"";
        set(9, "1.5");
        set(16, "1.2");
        set(20, ".5");
        set(22, "4");
        set(25, "#TRUE#");
        set(27, ".5");
        set(28, "1");
        set(31, "2");
        set(32, "7");
        set(34, "#TRUE#");
        set(38, "1");
        set(39, "#TRUE#");
        set(40, "10");
        set(41, "1");
        set(42, "\"slot 0\"");
        set(43, "1");
        set(45, "-12345");
        set(439, "99");
        set(440, "\"last\"");
        // Every one of the 440 lines is present and legal, so all count as found and none as
        // unusable.
        const ParsedSettings p = ParseSettings(Join(lines));
        QCOMPARE(p.FieldsFound, kFieldCount);
        QCOMPARE(p.UnusableFields, 0);
        const SettingsFile& s = p.Settings;
        QCOMPARE(s.LastChapter, 7);
        QCOMPARE(s.WindowTop, 2000);
        QCOMPARE(s.WindowLeft, -300);
        QCOMPARE(s.LowerDisplayMode, 1);
        QVERIFY(s.MissSoundOff && !s.Reserved1 && !s.Reserved2);
        QCOMPARE(s.EntryName, QStringLiteral("名前"));
        QCOMPARE(s.IndicatorStep[0].ChapterStepAhead, 1.5f);
        QCOMPARE(s.IndicatorStep[1].SectionStepBehind, 1.2f);
        QCOMPARE(s.IndicatorStep[2].SectionStepBehind, 0.5f);
        QCOMPARE(s.GoalLevel[1], 4);
        QCOMPARE(s.GoalSet[1], true);
        QCOMPARE(s.MissRateLimit, 0.5f);
        QCOMPARE(s.Spelling, (corpus::RomajiSpelling{1, 0, 0, 2, 1, 1}));
        QCOMPARE(s.CountdownSetting, 7);
        QVERIFY(s.MissLimitInitialized && !s.Reserved3);
        QCOMPARE(s.LastInputMode, 1);
        QCOMPARE(s.LastSectionMode, true);
        // Section 10 is accepted for chapter 7, unlike the out-of-range cases in
        // sectionOutsideTheChapterIsClamped.
        QCOMPARE(s.LastSectionIndex, 10);
        QCOMPARE(s.ReservedTexts[0], QByteArray("slot 0"));
        QCOMPARE(s.ReservedNumbers[0], -12345);
        QCOMPARE(s.ReservedNumbers[197], 99);
        QCOMPARE(s.ReservedTexts[199], QByteArray("last"));
    }

    // Every field, reserved fields and all 200 extra slots included, survives a write and a
    // read, and the text of a read file is written back byte for byte.
    void roundTripCarriesEverything() {
        const SettingsFile busy = Busy();
        const QByteArray text = SettingsText(busy);
        // Reading the writer's own text must find nothing unusable and give back an equal struct.
        // Writing that struct again must give the same bytes.
        const ParsedSettings p = ParseSettings(text);
        QCOMPARE(p.UnusableFields, 0);
        QVERIFY(p.Settings == busy);
        QCOMPARE(SettingsText(p.Settings), text);
        const QList<QByteArray> lines = Lines(text);
        QCOMPARE(lines[4], QByteArray("#TRUE#"));   // Reserved1
        QCOMPARE(lines[32], QByteArray("#TRUE#"));  // Reserved3
        QCOMPARE(lines[36], QByteArray("#TRUE#"));  // Reserved6
        QCOMPARE(lines[31], QByteArray("200"));     // CountdownSetting
        // Reserved texts are carried as raw bytes, so a lone lead byte is written back inside
        // quotes unchanged.
        QCOMPARE(lines[41 + 2 * 5], QByteArray("\"\x81\""));
        // A quote and a comma inside a reserved text are written as they are. The reader takes
        // what lies between the line's outer quotes, as entryNameWithDoubleQuote also checks.
        QCOMPARE(lines[41 + 2 * 6], QByteArray("\"a\"b, c\""));
        QCOMPARE(lines[438], QByteArray("-2147483648"));
    }

    // A Single is written in the shortest form that reads back to the same float. That is why 0.1f
    // gives "0.1" and one third needs eight digits. Minus zero is written "0", and 1e-7 is written
    // without an exponent.
    void singleForms_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("whole") << 25.0f << QByteArray("25");
        QTest::newRow("half") << 2.5f << QByteArray("2.5");
        QTest::newRow("below one") << 0.5f << QByteArray("0.5");
        QTest::newRow("tenth") << 0.1f << QByteArray("0.1");
        QTest::newRow("24.9") << 24.9f << QByteArray("24.9");
        QTest::newRow("third") << 1.0f / 3 << QByteArray("0.33333334");
        QTest::newRow("zero") << 0.0f << QByteArray("0");
        QTest::newRow("minus zero") << -0.0f << QByteArray("0");
        QTest::newRow("tiny") << 1e-7f << QByteArray("0.0000001");
    }
    void singleForms() {
        QFETCH(float, value);
        QFETCH(QByteArray, text);
        SettingsFile s;
        s.MissRateLimit = value;
        const QList<QByteArray> lines = Lines(SettingsText(s));
        QCOMPARE(lines[26], text);
        s.MissLimitInitialized = true;
        const ParsedSettings p = ParseSettings(SettingsText(s));
        // Only values inside 0 to 25 are compared after reading, because the miss limit takes no
        // others.
        if (value >= 0 && value <= 25) QCOMPARE(p.Settings.MissRateLimit, value);
    }

    void valueFormsAccepted_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<float>("value");
        QTest::newRow(".5") << QByteArray(".5") << 0.5f;
        QTest::newRow("blanks") << QByteArray(" 2.5 ") << 2.5f;
        QTest::newRow("integer") << QByteArray("3") << 3.0f;
        QTest::newRow("trailing point") << QByteArray("4.") << 4.0f;
    }
    void valueFormsAccepted() {
        QFETCH(QByteArray, line);
        QFETCH(float, value);
        QList<QByteArray> lines = Lines(SettingsText(SettingsFile{}));
        lines[8] = line;  // ChapterStepAhead of romaji
        const ParsedSettings p = ParseSettings(Join(lines));
        QCOMPARE(p.UnusableFields, 0);
        QCOMPARE(p.Settings.IndicatorStep[0].ChapterStepAhead, value);
    }

    // A value that does not fit its field's type or what the program can use takes the fresh
    // value; the fields around it are read as usual.
    void unusableFields_data() {
        // Each row puts one bad line into Busy's file. Examples are chapter 12 past 11, a byte
        // outside 0..255, a point in a long, and one past int32's maximum. Flags are accepted only
        // as #TRUE#/#FALSE# and texts only with both quotes. Steps 4.5 and 2.5 go past Busy's 4.0
        // and 2.0, which read back. The other rows cover a goal level past 5, spelling values past
        // each entry's range, input mode past 2, an empty line and an unquoted reserved text.
        QTest::addColumn<int>("lineNo");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("chapter 12") << 1 << QByteArray("12");
        QTest::newRow("byte 256") << 4 << QByteArray("256");
        QTest::newRow("byte negative") << 4 << QByteArray("-1");
        QTest::newRow("long with point") << 2 << QByteArray("12.5");
        QTest::newRow("long overflow") << 3 << QByteArray("2147483648");
        QTest::newRow("bool word") << 6 << QByteArray("TRUE");
        QTest::newRow("bool number") << 7 << QByteArray("1");
        QTest::newRow("text unquoted") << 8 << QByteArray("name");
        QTest::newRow("text half quoted") << 8 << QByteArray("\"name");
        QTest::newRow("step too big") << 9 << QByteArray("4.5");
        QTest::newRow("section step too big") << 11 << QByteArray("2.5");
        QTest::newRow("step negative") << 10 << QByteArray("-1");
        QTest::newRow("step not a number") << 12 << QByteArray("nan");
        QTest::newRow("step infinite") << 13 << QByteArray("inf");
        QTest::newRow("step exponent overflow") << 14 << QByteArray("1e50");
        QTest::newRow("goal level 6") << 21 << QByteArray("6");
        QTest::newRow("cha spelling 3") << 31 << QByteArray("3");
        QTest::newRow("ji spelling 2") << 28 << QByteArray("2");
        QTest::newRow("input mode 3") << 38 << QByteArray("3");
        QTest::newRow("n spelling 2") << 41 << QByteArray("2");
        QTest::newRow("empty number") << 40 << QByteArray("");
        QTest::newRow("reserved text") << 44 << QByteArray("x");
    }
    // A section the chapter does not have reads as the first section, so that no run file of a
    // range that does not exist is ever named.
    void sectionOutsideTheChapterIsClamped_data() {
        QTest::addColumn<QByteArray>("chapter");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<int>("expected");
        QTest::newRow("smallest long") << QByteArray("2") << QByteArray("-2147483648") << 0;
        QTest::newRow("52 in chapter 6") << QByteArray("6") << QByteArray("52") << 0;
        QTest::newRow("last of chapter 3") << QByteArray("3") << QByteArray("51") << 51;
    }
    void sectionOutsideTheChapterIsClamped() {
        QFETCH(QByteArray, chapter);
        QFETCH(QByteArray, section);
        QFETCH(int, expected);
        QList<QByteArray> lines = Lines(SettingsText(SettingsFile{}));
        lines[0] = chapter;
        lines[39] = section;
        const ParsedSettings p = ParseSettings(Join(lines));
        QCOMPARE(p.Settings.LastSectionIndex, expected);
        // A clamped section counts as one unusable field, and a kept one counts as none.
        QCOMPARE(p.UnusableFields, expected == 0 ? 1 : 0);
    }

    void unusableFields() {
        QFETCH(int, lineNo);
        QFETCH(QByteArray, line);
        const SettingsFile busy = Busy();
        QList<QByteArray> lines = Lines(SettingsText(busy));
        // Swaps in the bad line at its 1-based position.
        lines[lineNo - 1] = line;
        const ParsedSettings p = ParseSettings(Join(lines));
        QCOMPARE(p.UnusableFields, 1);
        // Only that field went back to its fresh value.
        QList<QByteArray> fresh = Lines(SettingsText(SettingsFile{}));
        QList<QByteArray> expected = Lines(SettingsText(busy));
        expected[lineNo - 1] = fresh[lineNo - 1];
        // Compares whole rewritten files, so any neighbour that also changed would show up as a
        // second differing line.
        QCOMPARE(Lines(SettingsText(p.Settings)), expected);
    }

    void unusableMissLimitComesBackAsDefault() {
        SettingsFile s = Busy();
        QList<QByteArray> lines = Lines(SettingsText(s));
        lines[26] = "30";
        ParsedSettings p = ParseSettings(Join(lines));
        QCOMPARE(p.Settings.MissRateLimit, 0.0f);
        // An unusable limit also clears MissLimitInitialized, even though Busy's file has it
        // #TRUE#. That is why PutDefaultMissLimit then puts 25.
        QCOMPARE(p.Settings.MissLimitInitialized, false);
        PutDefaultMissLimit(p.Settings);
        QCOMPARE(p.Settings.MissRateLimit, 25.0f);
    }

    // Keeps only the first keep lines of Busy's file. Row 241 ends on a reserved number line, so
    // that slot's text is missing. Row 439 drops only the last text.
    void shortFiles_data() {
        QTest::addColumn<int>("keep");
        QTest::newRow("empty") << 0;
        QTest::newRow("one line") << 1;
        QTest::newRow("up to the name") << 8;
        QTest::newRow("up to the limit") << 27;
        QTest::newRow("no extra slots") << 40;
        QTest::newRow("half the slots") << 241;
        QTest::newRow("all but one") << 439;
    }
    void shortFiles() {
        QFETCH(int, keep);
        const SettingsFile busy = Busy();
        const QList<QByteArray> all = Lines(SettingsText(busy));
        const ParsedSettings p = ParseSettings(Join(all.mid(0, keep)));
        // Missing lines are not found, but ParseSettings does not count them as unusable. They
        // take fresh values, as the rewritten file shows.
        QCOMPARE(p.FieldsFound, keep);
        QCOMPARE(p.UnusableFields, 0);
        QList<QByteArray> expected = all.mid(0, keep);
        expected += Lines(SettingsText(SettingsFile{})).mid(keep);
        QCOMPARE(Lines(SettingsText(p.Settings)), expected);
    }

    void lineEndsAndExtraLines() {
        const SettingsFile busy = Busy();
        QByteArray text = SettingsText(busy);
        // Bare LF line ends (a file edited elsewhere), no final line end, lines beyond 440.
        QByteArray lf = text;
        lf.replace("\r\n", "\n");
        // Removes the final LF, so the last line has no line end at all.
        lf.chop(1);
        QVERIFY(ParseSettings(lf).Settings == busy);
        QVERIFY(ParseSettings(text + "junk\r\n\"more\"\r\n").Settings == busy);
    }

    void garbageNeverStopsTheProgram() {
        // The fixed seed makes every run see the same bytes.
        QRandomGenerator rng(20240601);
        const QByteArray valid = SettingsText(Busy());
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes;
            // Even rounds use 0 to 5999 random bytes. Odd rounds overwrite 1 to 39 bytes of Busy's
            // text and then cut it at any length from 0 to its full size.
            if (round % 2 == 0) {
                bytes.resize(rng.bounded(0, 6000));
                for (char& c : bytes) c = static_cast<char>(rng.bounded(256));
            } else {
                bytes = valid;
                for (int k = rng.bounded(1, 40); k > 0; --k) {
                    bytes[rng.bounded(static_cast<int>(bytes.size()))] =
                        static_cast<char>(rng.bounded(256));
                }
                bytes.truncate(rng.bounded(static_cast<int>(bytes.size()) + 1));
            }
            const ParsedSettings p = ParseSettings(bytes);
            // Whatever is read stays inside the field ranges checked below.
            QVERIFY(p.FieldsFound <= kFieldCount);
            const SettingsFile& s = p.Settings;
            QVERIFY(s.LastChapter <= 11 && s.LastInputMode <= 2);
            QVERIFY(s.MissRateLimit >= 0 && s.MissRateLimit <= 25);
            for (auto level : s.GoalLevel) QVERIFY(level <= 5);
            // What was read is written as a complete file that reads back unchanged.
            const QByteArray again = SettingsText(s);
            // Rewriting what was read must give a complete 440-line file that reads with nothing
            // unusable and rewrites to the same bytes.
            QCOMPARE(again.count("\r\n"), kFieldCount);
            const ParsedSettings back = ParseSettings(again);
            QCOMPARE(back.UnusableFields, 0);
            QCOMPARE(SettingsText(back.Settings), again);
        }
    }

    void entryNameWithDoubleQuote() {
        SettingsFile s = Busy();
        // The name holds ASCII double quotes and a CR LF, and either would break the one-line
        // quoted field.
        s.EntryName = QStringLiteral("\"Hoshi\" 風\r\n");
        const QByteArray text = SettingsText(s);
        const QList<QByteArray> lines = Lines(text);
        QCOMPARE(lines.size(), kFieldCount);
        // Written with the full-width quotation mark (Shift-JIS FA 57), no line break inside.
        QCOMPARE(lines[7], QByteArray("\"\xFA\x57Hoshi\xFA\x57 \x95\x97  \""));
        const ParsedSettings p = ParseSettings(text);
        QCOMPARE(p.UnusableFields, 0);
        // The CR and the LF each come back as a space, and the quotes come back full width.
        QCOMPARE(p.Settings.EntryName, QStringLiteral("＂Hoshi＂ 風  "));
        // Nothing after the name moved.
        SettingsFile expected = s;
        expected.EntryName = p.Settings.EntryName;
        QVERIFY(p.Settings == expected);

        // A file whose name holds a plain double quote is still read field by field.
        QList<QByteArray> raw = lines;
        // A file with a plain quote inside the name is read between the line's outer quotes,
        // giving a"b. The steps after it keep their places.
        raw[7] = "\"a\"b\"";
        const ParsedSettings q = ParseSettings(Join(raw));
        QCOMPARE(q.Settings.EntryName, QStringLiteral("a\"b"));
        QCOMPARE(q.Settings.IndicatorStep, s.IndicatorStep);
    }

    void firstStartCreatesTheFile() {
        QTemporaryDir dir;
        // With no file in the folder, LoadSettings writes ComHK.hkz with the fresh text and marks
        // it Created.
        LoadResult r = LoadSettings(dir.path());
        QVERIFY(r.Created);
        QVERIFY(r.Write.ok);
        QFile file(dir.filePath(QStringLiteral("ComHK.hkz")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), SettingsText(SettingsFile{}));

        // The start-up rules on a fresh file: centred, romaji chapter 0 whole chapter, three
        // second countdown, sound on, whole lower line, limit 25, romaji steps only.
        SettingsFile& s = r.Settings;
        // A stored top of 0 means the window is centred.
        QVERIFY(PlaceWindow(s.WindowTop, s.WindowLeft, 15360, 11520, 9600, 7200).Centred);
        QCOMPARE(s.LastInputMode, 0);
        QCOMPARE(s.LastChapter, 0);
        QCOMPARE(s.LastSectionMode, false);
        // Countdown setting 0 gives a length of 4.
        QCOMPARE(engine::CountdownLengthOf(s.CountdownSetting), 4);
        QCOMPARE(s.MissSoundOff, false);
        QCOMPARE(LowerDisplayItem(s.LowerDisplayMode), 0);
        // Default steps go only to the mode in use, romaji here. The other two modes stay at zero.
        PutDefaultIndicatorSteps(s, static_cast<InputMode>(s.LastInputMode));
        PutDefaultMissLimit(s);
        QCOMPARE(s.MissRateLimit, 25.0f);
        QCOMPARE(s.IndicatorStep[0], (IndicatorSteps{1.0f, 2.0f, 0.5f, 1.0f}));
        QCOMPARE(s.IndicatorStep[1], IndicatorSteps{});
        QCOMPARE(s.IndicatorStep[2], IndicatorSteps{});
    }

    void zeroLimitKeptAcrossRestarts() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ComHK.hkz"));
        LoadResult first = LoadSettingsFrom(path);
        // The first PutDefaultMissLimit sets MissLimitInitialized. After that a limit of 0 is a
        // user choice.
        PutDefaultMissLimit(first.Settings);
        first.Settings.MissRateLimit = 0.0f;  // set by the user
        QVERIFY(SaveSettingsTo(path, first.Settings).ok);

        LoadResult second = LoadSettingsFrom(path);
        QVERIFY(!second.Created);
        QCOMPARE(second.UnusableFields, 0);
        // The flag comes back from the file, so PutDefaultMissLimit leaves the 0 as it is. It goes
        // by the flag, not by the zero value.
        PutDefaultMissLimit(second.Settings);
        QCOMPARE(second.Settings.MissRateLimit, 0.0f);
        QVERIFY(second.Settings == first.Settings);
    }

    void saveReplacesAReadOnlyFileAndReportsFailure() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ComHK.hkz"));
        QVERIFY(SaveSettingsTo(path, SettingsFile{}).ok);
        // Makes the file read-only. The next save must still replace it.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
        const SettingsFile busy = Busy();
        QVERIFY(SaveSettingsTo(path, busy).ok);
        QVERIFY(LoadSettingsFrom(path).Settings == busy);

        const platform::WriteResult failed =
            SaveSettingsTo(dir.filePath(QStringLiteral("no such folder/ComHK.hkz")), busy);
        QVERIFY(!failed.ok);
        QVERIFY(!failed.error.isEmpty());
    }

    void shortFileOnDiskIsFilled() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ComHK.hkz"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Two lines, 9 bytes in all.
        file.write("3\r\n1500\r\n");
        file.close();
        const LoadResult r = LoadSettingsFrom(path);
        QVERIFY(!r.Created);
        // LoadSettingsFrom counts the 438 missing lines as unusable. ParseSettings in shortFiles
        // does not count them.
        QCOMPARE(r.UnusableFields, kFieldCount - 2);
        QCOMPARE(r.Settings.LastChapter, 3);
        QCOMPARE(r.Settings.WindowTop, 1500);
        QCOMPARE(r.Settings.WindowLeft, 0);
        // The file itself is left for the save at exit.
        QCOMPARE(QFileInfo(path).size(), 9);
    }

    // Centring gives left (15360-9600)/2 = 2880 and top (11520-7200)/2 = 2160. The stored position
    // is kept when top is above 0 and at most 480 above the screen's bottom edge. Left may be at
    // most 480 before the right edge. At least 1020 twips of the window must show on the left: a
    // left of 1020-9600 = -8580 is kept, and one twip less is centred.
    void windowPosition_data() {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("left");
        QTest::addColumn<bool>("centred");
        // Screen 15360 x 11520 twips, window 9600 x 7200.
        QTest::newRow("stored") << 1500 << 900 << false;
        QTest::newRow("top 0") << 0 << 900 << true;
        QTest::newRow("top negative") << -15 << 900 << true;
        QTest::newRow("top at the limit") << 11520 - 480 << 900 << false;
        QTest::newRow("top below the screen") << 11520 - 479 << 900 << true;
        QTest::newRow("left at the limit") << 1500 << 15360 - 480 << false;
        QTest::newRow("left off the right") << 1500 << 15360 - 479 << true;
        QTest::newRow("1020 twips visible") << 1500 << 1020 - 9600 << false;
        QTest::newRow("1019 twips visible") << 1500 << 1020 - 9600 - 1 << true;
    }
    void windowPosition() {
        QFETCH(int, top);
        QFETCH(int, left);
        QFETCH(bool, centred);
        const WindowPlacement p = PlaceWindow(top, left, 15360, 11520, 9600, 7200);
        QCOMPARE(p.Centred, centred);
        if (centred) {
            QCOMPARE(p.Left, (15360 - 9600) / 2);
            QCOMPARE(p.Top, (11520 - 7200) / 2);
        } else {
            QCOMPARE(p.Left, left);
            QCOMPARE(p.Top, top);
        }
    }

    // A window that the stored-position rule keeps is moved fully onto the available area.
    void keepOnScreen_data() {
        // The window is moved, not resized. 1500+830 passes 1920, so x becomes 1090, and 900+500
        // passes 1040, so y becomes 540. A window larger than the area is pinned to the area's
        // top-left.
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QPoint>("placed");
        const QRect area(0, 0, 1920, 1040);
        QTest::newRow("inside") << QRect(100, 50, 830, 500) << QPoint(100, 50);
        QTest::newRow("right part off") << QRect(1500, 50, 830, 500) << QPoint(1090, 50);
        QTest::newRow("bottom part off") << QRect(100, 900, 830, 500) << QPoint(100, 540);
        QTest::newRow("left part off") << QRect(-300, 50, 830, 500) << QPoint(0, 50);
        QTest::newRow("both off") << QRect(1800, 1000, 830, 500) << QPoint(1090, 540);
        QTest::newRow("larger than the area") << QRect(50, 50, 2000, 1200) << QPoint(0, 0);
    }
    void keepOnScreen() {
        QFETCH(QRect, window);
        QFETCH(QPoint, placed);
        QCOMPARE(KeepOnScreen(window, QRect(0, 0, 1920, 1040)), placed);
        // A second monitor left of the first: the area's own origin counts.
        QCOMPARE(KeepOnScreen(window.translated(-1920, 0), QRect(-1920, 0, 1920, 1040)),
                 placed - QPoint(1920, 0));
    }

    // CountdownLengthOf gives 4, 3 and 2 for settings 0 to 2, and 1 for every setting from 3 on.
    // CountdownItem stops at 3. LowerDisplayItem keeps 0 and 1 and maps the rest to 2.
    void countdownAndLowerDisplay_data() {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("item");
        QTest::newRow("three seconds") << 0 << 4 << 0;
        QTest::newRow("two") << 1 << 3 << 1;
        QTest::newRow("one") << 2 << 2 << 2;
        QTest::newRow("at once") << 3 << 1 << 3;
        QTest::newRow("7 as at once") << 7 << 1 << 3;
        QTest::newRow("255") << 255 << 1 << 3;
    }
    void countdownAndLowerDisplay() {
        QFETCH(int, setting);
        QFETCH(int, count);
        QFETCH(int, item);
        QCOMPARE(engine::CountdownLengthOf(setting), count);
        QCOMPARE(CountdownItem(setting), item);
        QCOMPARE(LowerDisplayItem(setting), setting <= 1 ? setting : 2);
    }

    void indicatorDefaultsPerMode() {
        SettingsFile s;
        s.IndicatorStep[1] = {0.0f, 3.5f, 0.0f, 0.3f};
        // Only the Kana steps that are zero take defaults, 1.0 and 0.5. The 3.5 and 0.3 already
        // set are kept.
        PutDefaultIndicatorSteps(s, InputMode::Kana);
        QCOMPARE(s.IndicatorStep[1], (IndicatorSteps{1.0f, 3.5f, 0.5f, 0.3f}));
        QCOMPARE(s.IndicatorStep[0], IndicatorSteps{});
        QCOMPARE(s.IndicatorStep[2], IndicatorSteps{});
        // false picks the chapter pair, the first two steps, and true picks the section pair, the
        // last two.
        const StepPair chapter = RunSteps(s.IndicatorStep[1], false);
        const StepPair section = RunSteps(s.IndicatorStep[1], true);
        QCOMPARE(chapter.Ahead, 1.0f);
        QCOMPARE(chapter.Behind, 3.5f);
        QCOMPARE(section.Ahead, 0.5f);
        QCOMPARE(section.Behind, 0.3f);
    }
};

QTEST_APPLESS_MAIN(SettingsFileTest)
#include "settings_file_test.moc"
