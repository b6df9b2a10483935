// The export of a record store: best.csv, history.csv and runs.json of every input mode, parsed
// back and compared with the runs that made the store.
#include "progress/export.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "progress_store.h"
#include "read_only_folder.h"
#include "records/record_files.h"
#include "scoring/scoring.h"

using corpus::InputMode;
using namespace progress;

namespace {

using Rows = QList<QStringList>;

// RFC 4180 reading: quoted fields may hold commas, doubled quotes and line breaks.
Rows ParseCsv(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes);
    Rows rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside quotes stands for one quote character, and the index skips
            // the second one so it does not close the field. For example, "say ""hi""" reads back
            // as say "hi".
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                // A lone quote ends the quoted part but not the field. Any text after it is
                // appended unquoted until a comma or CR LF.
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            // A quote opens quoting wherever it appears, not only at the start of a field. The
            // quote itself is never stored.
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // This closes a last row that had no CR LF. After a trailing CR LF both row and field are
    // empty, so no empty row is added, and an empty buffer gives no rows at all.
    if (!field.isEmpty() || !row.isEmpty()) rows << (row << field);
    return rows;
}

// An unopenable file gives an empty array. A missing export file then fails the later comparisons
// instead of stopping the test.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList FilesBelow(const QString& root) {
    QStringList files;
    // Hidden files are listed too, so any leftover file shows up. Sorting makes two listings
    // comparable with QCOMPARE.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    files.sort();
    return files;
}

// The rows of one range (and table) of a best.csv.
Rows RowsOf(const Rows& csv, const QString& range, const QString& table) {
    Rows out;
    // QStringList::value gives an empty string past the end of a row, so a short row never matches
    // a non-empty range.
    for (const QStringList& r : csv)
        if (r.value(0) == range && r.value(1) == table) out << r;
    return out;
}

// On a parse failure the document is null and object() is empty, so every key read from a bad file
// is undefined.
QJsonObject Json(const QString& path) { return QJsonDocument::fromJson(FileBytes(path)).object(); }

// The row checks index into this order: 2 rank, 3 seconds, 4 misses, 5 date, 6 speed, 7 grade.
const QStringList kBestHeader = {"range",  "table", "rank",  "seconds",
                                 "misses", "date",  "speed", "grade"};
// The history checks read 2 practice_seconds, 3 runs, 4 interruptions, 5 lost_seconds and 6
// best_seconds.
const QStringList kHistoryHeader = {"date",          "range",        "practice_seconds", "runs",
                                    "interruptions", "lost_seconds", "best_seconds"};

}  // namespace

// Every slot works in its own subfolder of one temporary folder, so stores and outputs from
// earlier slots stay in place without clashing.
class ExportTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString Out(const QString& name) { return dir_.filePath(name); }

 private slots:
    void playedStore() {
        const progress_store::Store s = progress_store::Build(dir_.filePath("played"));
        QVERIFY2(s.ok, qPrintable(s.romaji.error + s.english.error));
        // The store is listed before the export so the test can show that exporting leaves the
        // store's files exactly as they were.
        const QStringList before = FilesBelow(s.root);
        const ExportResult result = ExportRecords(s.root, Out("played-out"));
        QVERIFY2(result.ok, qPrintable(result.error));
        // Nine files fit three files in each of the three mode folders read below.
        QCOMPARE(result.written.size(), 9);
        QCOMPARE(FilesBelow(s.root), before);  // reading created nothing

        // best.csv: the three romaji runs of 1-10 in time order. Only the best keeps its
        // misses; a date is known for the best and for the day-B run (that day's best).
        const Rows best = ParseCsv(FileBytes(Out("played-out/romaji/best.csv")));
        QCOMPARE(best.value(0), kBestHeader);
        const QList<QStringList> runs = s.romaji.Records("run");
        QCOMPARE(runs.size(), 3);
        const Rows practice = RowsOf(best, "1-10", "practice");
        QCOMPARE(practice.size(), 3);
        // Run 1, typed without a miss, is fastest. Run 2, typed with a slower step in the store
        // script, comes last.
        const int order[] = {1, 0, 2};  // run index at rank 1, 2, 3
        const QString dates[] = {"2026-01-01", "", "2026-01-03"};
        const int keyCount = corpus::LookupSection(InputMode::Romaji, 1, 10).KeyCount;
        for (int k = 0; k < 3; ++k) {
            const QStringList& row = practice[k];
            QCOMPARE(row[2], QString::number(k + 1));
            // The seconds are compared as floats rather than as text, so the exported value must
            // read back as the run file's float.
            QCOMPARE(row[3].toFloat(), runs[order[k]][1].toFloat());
            QCOMPARE(row[4], k == 0 ? QStringLiteral("0") : QString());
            QCOMPARE(row[5], dates[k]);
            // Speed is recomputed from the section's key count and the row's own seconds, then
            // printed with three decimals.
            QCOMPARE(row[6], QString::number(scoring::Speed(keyCount, row[3].toFloat()), 'f', 3));
            QVERIFY(!row[7].isEmpty());
        }
        QCOMPARE(best.size(), 4);  // no other romaji table holds anything

        const Rows englishBest = ParseCsv(FileBytes(Out("played-out/english/best.csv")));
        const Rows chapter = RowsOf(englishBest, "9-T", "chapter");
        QCOMPARE(chapter.size(), 1);
        QCOMPARE(chapter[0][4], QStringLiteral("1"));
        QCOMPARE(chapter[0][5], QStringLiteral("2026-01-01"));
        QCOMPARE(RowsOf(englishBest, "9-0", "through").size(), 1);
        QCOMPARE(RowsOf(englishBest, "9-1", "through").size(), 1);

        // history.csv: day A with two runs, day B with one run and the abandoned one.
        const Rows history = ParseCsv(FileBytes(Out("played-out/romaji/history.csv")));
        QCOMPARE(history.value(0), kHistoryHeader);
        // The rows are the header and four more. Each day gives an "all" row followed by its 1-10
        // row.
        QCOMPARE(history.size(), 5);
        QCOMPARE(history[1].mid(0, 2), (QStringList{"2026-01-01", "all"}));
        QCOMPARE(history[1][3], QStringLiteral("2"));
        // Day A's 1-10 row repeats the "all" row's practice seconds, since all of that day's
        // practice was in 1-10.
        QCOMPARE(history[2].mid(0, 4), (QStringList{"2026-01-01", "1-10", history[1][2], "2"}));
        QCOMPARE(history[2][6].toFloat(), runs[1][1].toFloat());
        // Day B counts one run and one interruption, the Esc. Its practice seconds are compared
        // with themselves, so their value goes unchecked.
        QCOMPARE(history[3].mid(0, 5), (QStringList{"2026-01-03", "all", history[3][2], "1", "1"}));
        QCOMPARE(history[3][5].toFloat(), 2.5f);
        QCOMPARE(history[4][6].toFloat(), runs[2][1].toFloat());

        // runs.json: the best run (the second) and the last run (the third) with every record.
        const QJsonObject json = Json(Out("played-out/romaji/runs.json"));
        const QString jsonText = QString::fromUtf8(FileBytes(Out("played-out/romaji/runs.json")));
        // A digit, a point and then eight or more digits would show a float printed after widening
        // to double.
        static const QRegularExpression longNumber(QStringLiteral("\\d\\.\\d{8}"));
        QVERIFY2(!jsonText.contains(longNumber), "a single-precision value printed widened");
        QCOMPARE(json["mode"].toString(), QStringLiteral("romaji"));
        const QJsonArray stored = json["runs"].toArray();
        QCOMPARE(stored.size(), 2);
        const QStringList logs = s.romaji.lines;
        for (int i = 0; i < 2; ++i) {
            const QJsonObject run = stored[i].toObject();
            QCOMPARE(run["range"].toString(), QStringLiteral("1-10"));
            QCOMPARE(run["chapter"].toInt(), 1);
            QCOMPARE(run["section"].toInt(), 10);
            QCOMPARE(run["kind"].toString(),
                     i == 0 ? QStringLiteral("best") : QStringLiteral("last"));
            const int played = i == 0 ? 1 : 2;
            // The run file's single-precision seconds, to the millisecond, not widened.
            const double seconds = std::round(double(runs[played][1].toFloat()) * 1000) / 1000;
            QCOMPARE(run["seconds"].toDouble(), seconds);
            // kRomajiMissAt gives the first and third runs one miss each and the second run none.
            QCOMPARE(run["misses"].toInt(), played == 2 ? 1 : 0);
            // The printed log of that run: the "log" lines after the previous run's "run" line.
            const qsizetype end = logs.indexOf(runs[played].join(u'\t'));
            const qsizetype begin = logs.lastIndexOf(runs[played - 1].join(u'\t'), end) + 1;
            QList<QStringList> printed;
            for (qsizetype l = begin; l < end; ++l)
                if (logs[l].startsWith(QLatin1String("log\t"))) printed << logs[l].split(u'\t');
            const QJsonArray records = run["records"].toArray();
            // The first log line of the slice serves as the start time, not as a record. This
            // gives one record fewer, and every time_ms is measured from it.
            QCOMPARE(records.size(), printed.size() - 1);
            const int go = printed[0][2].toInt();
            const QStringList kinds = {"accepted", "completed", "missed", "extra", "ignored"};
            for (qsizetype r = 0; r < records.size(); ++r) {
                const QJsonObject rec = records[r].toObject();
                const QStringList& p = printed[r + 1];
                QCOMPARE(rec["time_ms"].toInt(), p[2].toInt() - go);
                // The log writes the space key as the word space, while the JSON holds the
                // character itself.
                QCOMPARE(rec["key"].toString(), p[3] == u"space" ? QStringLiteral(" ") : p[3]);
                // The log's kind number indexes this list, so the list's order must follow the
                // export's numbering of kinds.
                QCOMPARE(rec["kind"].toString(), kinds[p[4].toInt()]);
            }
        }
        const QJsonObject english = Json(Out("played-out/english/runs.json"));
        QCOMPARE(english["runs"].toArray().size(), 2);
        // The English run covers the whole chapter, so section is null rather than a number.
        QVERIFY(english["runs"][0]["section"].isNull());

        // Kana: nothing stored, header rows only.
        QCOMPARE(ParseCsv(FileBytes(Out("played-out/kana/best.csv"))), Rows{kBestHeader});
        QCOMPARE(ParseCsv(FileBytes(Out("played-out/kana/history.csv"))), Rows{kHistoryHeader});
        QCOMPARE(Json(Out("played-out/kana/runs.json"))["runs"].toArray().size(), 0);
    }

    void emptyStore() {
        const QString root = dir_.filePath("empty");
        QVERIFY(QDir().mkpath(root));
        // The root holds no record folders, yet every mode still exports header-only files and an
        // empty runs array, and nothing is created under the root.
        const ExportResult result = ExportRecords(root, Out("empty-out"));
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(FilesBelow(root), QStringList());
        for (InputMode mode : kAllModes) {
            const QString folder = Out("empty-out/" + ExportFolderName(mode));
            QCOMPARE(ParseCsv(FileBytes(folder + "/best.csv")), Rows{kBestHeader});
            QCOMPARE(ParseCsv(FileBytes(folder + "/history.csv")), Rows{kHistoryHeader});
            const QJsonObject json = Json(folder + "/runs.json");
            // ExportFolderName names both the mode's subfolder and the mode string inside
            // runs.json.
            QCOMPARE(json["mode"].toString(), ExportFolderName(mode));
            QVERIFY(json["runs"].isArray());
            QCOMPARE(json["runs"].toArray().size(), 0);
        }
    }

    void damagedStore() {
        const progress_store::Store s = progress_store::Build(dir_.filePath("damaged"));
        QVERIFY(s.ok);
        using namespace records;
        auto overwrite = [](const QString& path, const QByteArray& bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        };
        // A best run cut inside its records, a practice file of 0xFF bytes (NaN times), a
        // totals file claiming two billion days, a day file cut after its date, a stray file.
        const QString bestRun = RunFilePath(s.root, InputMode::Romaji, RunFileKind::BestRun, 1, 10);
        const QByteArray full = FileBytes(bestRun);
        overwrite(bestRun, full.left(24 + 7 + 8 * 10 + 3));
        overwrite(PracticeRankFilePath(s.root, InputMode::Romaji, 1), QByteArray(20000, '\xff'));
        QByteArray totals = FileBytes(HistoryTotalsFilePath(s.root, InputMode::Romaji));
        totals.replace(0, 4, QByteArray("\xff\xff\xff\x7f", 4));
        overwrite(HistoryTotalsFilePath(s.root, InputMode::Romaji), totals);
        overwrite(HistoryDayFilePath(s.root, InputMode::Romaji, 2),
                  FileBytes(HistoryDayFilePath(s.root, InputMode::Romaji, 2)).left(4));
        // The stray file's name begins with a space. The export must succeed with it present.
        overwrite(HistoryFolder(s.root, InputMode::Romaji) + "/ junk.log", "junk");

        const ExportResult result = ExportRecords(s.root, Out("damaged-out"));
        QVERIFY2(result.ok, qPrintable(result.error));
        const Rows best = ParseCsv(FileBytes(Out("damaged-out/romaji/best.csv")));
        QCOMPARE(best, Rows{kBestHeader});  // NaN is no time
        const Rows history = ParseCsv(FileBytes(Out("damaged-out/romaji/history.csv")));
        QCOMPARE(history.size(), 4);  // day B has its date only: one "all" row
        // Day B's "all" row holds only zeros and an empty best_seconds, and day B has no 1-10 row.
        QCOMPARE(history[3], (QStringList{"2026-01-03", "all", "0", "0", "0", "0", ""}));
        const QJsonArray runs = Json(Out("damaged-out/romaji/runs.json"))["runs"].toArray();
        QCOMPARE(runs.size(), 2);
        // The records the file still holds (ten whole ones and the start of the eleventh).
        const RunFile cut = ReadRunFile(bestRun, RunFileForm::Section());
        QCOMPARE(runs[0]["records"].toArray().size(), qsizetype(cut.Keystrokes.size()) - 1);
        // This bound keeps the check above from passing on a file that was not really cut.
        QVERIFY(cut.Keystrokes.size() < 13);
    }

    void unwritableFolder() {
        const QString root = dir_.filePath("ro-store");
        QVERIFY(QDir().mkpath(root));
        const QString out = Out("ro-out");
        QVERIFY(QDir().mkpath(out + "/romaji"));
        ReadOnlyFolder lock(out + "/romaji");
        // Where the folder cannot be made read-only, the failure path cannot be tested and the
        // slot is skipped.
        if (!lock.Usable()) QSKIP("the folder cannot be made read-only here");
        const ExportResult result = ExportRecords(root, out);
        QVERIFY(!result.ok);
        // The error must name the file that could not be written.
        QVERIFY2(result.error.contains("best.csv"), qPrintable(result.error));
        // The precreated romaji folder does not count here, because FilesBelow lists files only.
        QCOMPARE(FilesBelow(out), QStringList());  // no partial file, no temporary file
    }

    void csvQuoting_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QByteArray>("line");
        // Each row pairs the fields with the exact bytes CsvLine must give, CR LF included. A
        // field is quoted only when it holds a comma, a quote or a line break, as the plain and
        // 第1章 cases show.
        QTest::newRow("plain") << QStringList{"1-10", "", "2.5"} << QByteArray("1-10,,2.5\r\n");
        QTest::newRow("comma") << QStringList{"a,b", "c"} << QByteArray("\"a,b\",c\r\n");
        QTest::newRow("quote") << QStringList{"say \"hi\""} << QByteArray("\"say \"\"hi\"\"\"\r\n");
        QTest::newRow("line break")
            << QStringList{"a\r\nb", "第1章"} << QByteArray("\"a\r\nb\",第1章\r\n");
    }
    void csvQuoting() {
        QFETCH(QStringList, fields);
        QFETCH(QByteArray, line);
        QCOMPARE(CsvLine(fields), line);
        // This checks the reverse direction: parsing the written line restores the fields.
        // Consecutive commas keep the empty middle field of the plain row.
        QCOMPARE(ParseCsv(line), Rows{fields});
    }
};

QTEST_GUILESS_MAIN(ExportTest)
#include "export_test.moc"
