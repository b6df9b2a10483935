// The reading texts of the articles and the printout file written from them.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "platform/cp932.h"
#include "platform/program_folder.h"
#include "records/read_only_folder.h"
#include "reference/reference_text.h"

using reference::Language;

namespace {

// Lines in each Japanese block, indexed by chapter from 0 (the preamble) to 11. blocks() checks
// each block's size against it, and the printout tests add these up: the twelve sum to 548.
constexpr int kJapaneseLines[reference::kChapterCount] = {24, 43, 8,  148, 112, 59,
                                                          52, 38, 19, 8,   16,  21};
// Lines in each English block, indexed the same way. The twelve sum to 674, which fixes where the
// English half of the full printout starts.
constexpr int kEnglishLines[reference::kChapterCount] = {31, 53, 9,  181, 143, 70,
                                                         62, 46, 21, 10,  19,  29};
// Article headings per chapter; the preamble has none. 8+1+31+24+11+7+9+4+1+3+4 = 103, the count
// that headings() expects when it numbers the articles across chapters.
constexpr int kArticles[reference::kChapterCount] = {0, 8, 1, 31, 24, 11, 7, 9, 4, 1, 3, 4};

// A leading ideographic space marks an indented line. blocks() uses it to tell a new heading or
// paragraph from the wrapped rest of the line before.
const QString kIdeographicSpace = QStringLiteral("　");

// Gives an empty array when the file cannot be opened, so a missing file shows up as a failed
// comparison instead of a crash.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class ReferenceTest : public QObject {
    Q_OBJECT

 private slots:
    // Runs before every other slot. ReferenceProblems() is called a second time only to list each
    // reported problem, one per line, in the failure message.
    void initTestCase() {
        QVERIFY2(reference::ReferenceProblems().isEmpty(),
                 qPrintable(reference::ReferenceProblems().join(u'\n')));
    }

    // Makes 24 rows. The int 0 stands for Japanese and 1 for English; blocks() casts it straight
    // to Language, so the order of that enum matters here.
    void blocks_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("chapter");
        for (int chapter = 0; chapter < reference::kChapterCount; ++chapter) {
            QTest::addRow("ja %d", chapter) << 0 << chapter;
            QTest::addRow("en %d", chapter) << 1 << chapter;
        }
    }
    // Size, shape and column limits of every block.
    void blocks() {
        QFETCH(int, language);
        QFETCH(int, chapter);
        const bool japanese = language == 0;
        const QStringList& block = reference::ReferenceBlock(Language(language), chapter);
        QCOMPARE(block.size(), japanese ? kJapaneseLines[chapter] : kEnglishLines[chapter]);
        QVERIFY(block.front().startsWith(QStringLiteral("◆　")));
        QVERIFY(block[1].isEmpty());
        QVERIFY(!block.back().isEmpty());

        int headings = 0;
        for (int i = 0; i < block.size(); ++i) {
            const QString& line = block[i];
            // All the width limits below are measured with DisplayColumns, not with the string's
            // length.
            const int columns = reference::DisplayColumns(line);
            // Every character has its place in code page 932.
            QCOMPARE(platform::Cp932::Decode(platform::Cp932::Encode(line)), line);
            if (japanese) {
                // 80 columns; only a closing "、" or "。" may hang beyond, up to 82.
                QVERIFY2(columns <= 80 ||
                             (columns <= 82 && (line.endsWith(u'、') || line.endsWith(u'。'))),
                         qPrintable(line));
                // Both punctuation marks may only hang at the end of a line, never open one.
                QVERIFY2(!line.startsWith(u'、') && !line.startsWith(u'。'), qPrintable(line));
            } else {
                QVERIFY2(columns <= 82, qPrintable(line));
                // A wrapped line keeps its blank at the end; the text never ends a line with two.
                const bool continues = i + 1 < block.size() && !block[i + 1].isEmpty() &&
                                       !block[i + 1].startsWith(kIdeographicSpace) &&
                                       !block[i + 1].at(0).isDigit();
                if (continues) QVERIFY2(line.endsWith(u' '), qPrintable(line));
                QVERIFY2(!line.endsWith(QStringLiteral("  ")), qPrintable(line));
            }
            // A non-empty line right after a blank one must be a heading. In the preamble it only
            // has to be indented.
            if (i > 0 && !line.isEmpty() && block[i - 1].isEmpty()) {
                // After a blank line: an article's heading (the preamble has none).
                if (chapter > 0) {
                    // The Japanese heading has full-width digits and a bracketed caption; the
                    // English one has only the ASCII article number.
                    const QRegularExpression heading(
                        japanese ? QStringLiteral("^　第[０-９]+条 \\[[^\\]]+\\]$")
                                 : QStringLiteral("^　Article [0-9]+$"));
                    QVERIFY2(heading.match(line).hasMatch(), qPrintable(line));
                    ++headings;
                } else {
                    QVERIFY(line.startsWith(kIdeographicSpace));
                }
            }
        }
        // The headings found must match kArticles exactly, so no article can lose the blank line
        // before it.
        if (chapter > 0) QCOMPARE(headings, kArticles[chapter]);
    }

    // The article headings name the articles 1 to 103 in order, each with its own caption.
    void headings() {
        // Holds the text after '[' of each Japanese heading. After duplicates are removed there
        // must still be 103, so no two captions repeat.
        QStringList captions;
        int article = 0;
        for (int chapter = 1; chapter < reference::kChapterCount; ++chapter) {
            const QStringList& ja = reference::ReferenceBlock(Language::Japanese, chapter);
            const QStringList& en = reference::ReferenceBlock(Language::English, chapter);
            // Counts with the same "条 [" mark the loop below uses, so the numbering walks exactly
            // kArticles[chapter] lines in this chapter.
            QCOMPARE(ja.filter(QStringLiteral("条 [")).size(), kArticles[chapter]);
            for (const QString& line : ja) {
                if (!line.contains(QStringLiteral("条 ["))) continue;
                ++article;
                QString number = QString::number(article);
                // Moves each ASCII digit to full width by offset: article 12 becomes "１２", as '1'
                // - '0' + '０' = '１'.
                for (QChar& c : number) c = QChar(c.unicode() - u'0' + u'０');
                QVERIFY2(line.startsWith(QStringLiteral("　第%1条 [").arg(number)),
                         qPrintable(line));
                captions << line.section(u'[', 1);
                QVERIFY(en.contains(QStringLiteral("　Article %1").arg(article)));
            }
        }
        QCOMPARE(article, 103);
        captions.removeDuplicates();
        QCOMPARE(captions.size(), 103);
        QVERIFY(reference::ReferenceBlock(Language::Japanese, 2)
                    .contains(QStringLiteral("　第９条 [戦争の放棄、軍備及び交戦権の否認]")));
    }

    // Paragraph numbers and items as they stand in Articles 4 and 7 (Japanese and English).
    void layoutOfArticles() {
        const QStringList& ja = reference::ReferenceBlock(Language::Japanese, 1);
        const QStringList& en = reference::ReferenceBlock(Language::English, 1);
        QVERIFY(ja.contains(QStringLiteral(
            "1 天皇は、この憲法の定める国事に関する行為のみを行ひ、国政に関する権能を有しない。")));
        QVERIFY(ja.contains(QStringLiteral("　十　儀式を行ふこと。")));
        // QStringList::indexOf with a regular expression needs the whole line to match, so ".*"
        // takes in the rest of item 5.
        const qsizetype item5 = ja.indexOf(QRegularExpression(QStringLiteral("　五　.*")));
        QVERIFY(item5 > 0);
        // The line after item 5 is indented with two ideographic spaces; the line after an item
        // carries that deeper indent.
        QVERIFY(ja[item5 + 1].startsWith(QStringLiteral("　　")));
        QVERIFY(en.contains(QStringLiteral("　(10) Performance of ceremonial functions.")));
        QVERIFY(en.filter(QRegularExpression(QStringLiteral("^1 The Emperor shall perform only")))
                    .size() == 1);
        QCOMPARE(reference::ReferenceBlock(Language::English, 0).front(),
                 QStringLiteral("◆　Preamble"));
        // Chapter 12 is past the last chapter and gives an empty block, not a failure.
        QVERIFY(reference::ReferenceBlock(Language::Japanese, 12).isEmpty());
    }

    void printoutLines_data() {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("lines");
        // 2 title lines + 548 + 11 blank separators + 1 blank + 2 + 674 + 11 = 1249.
        QTest::newRow("full") << reference::kFullPrintout << 1249;
        for (int chapter = 0; chapter < reference::kChapterCount; ++chapter) {
            // A chapter printout is its Japanese block, one blank line, then the English block;
            // chapter 0 gives 24 + 1 + 31 = 56.
            QTest::addRow("chapter %d", chapter)
                << chapter << kJapaneseLines[chapter] + 1 + kEnglishLines[chapter];
        }
        // An unknown chapter gives no lines at all.
        QTest::newRow("unknown") << 12 << 0;
    }
    void printoutLines() {
        QFETCH(int, chapter);
        QFETCH(int, lines);
        QCOMPARE(reference::PrintoutLines(chapter).size(), lines);
    }

    void fullPrintoutOrder() {
        const QStringList lines = reference::PrintoutLines(reference::kFullPrintout);
        QCOMPARE(lines[0], QStringLiteral("　　日本国憲法"));
        QVERIFY(lines[1].isEmpty());
        QCOMPARE(lines[2], QStringLiteral("◆　前文"));
        const qsizetype english = lines.indexOf(QStringLiteral("　　The Constitution of Japan"));
        // Title and blank line (2), the 548 Japanese lines, 11 blanks between the 12 blocks, and
        // one blank before the English title, which lands at index 562.
        QCOMPARE(english, 2 + 548 + 11 + 1);
        QVERIFY(lines[english - 1].isEmpty() && lines[english + 1].isEmpty());
        QCOMPARE(lines[english + 2], QStringLiteral("◆　Preamble"));
        // Nothing follows the last English block; there is no trailing blank line.
        QCOMPARE(lines.back(), reference::ReferenceBlock(Language::English, 11).back());
        const QStringList preamble = reference::PrintoutLines(0);
        // Index 24 is the blank between the 24 Japanese preamble lines and the English block.
        QCOMPARE(preamble[24], QString());
        QCOMPARE(preamble[25], QStringLiteral("◆　Preamble"));
    }

    // "Temp.txt" in code page 932 with CR LF, replaced on every write, decoding back to the lines.
    void writePrintout() {
        // The folder and everything written into it go away when dir leaves scope.
        QTemporaryDir dir;
        const QString path = reference::PrintoutPath(dir.path());
        QCOMPARE(path, QDir(dir.path()).filePath(QStringLiteral("Temp.txt")));
        QVERIFY(reference::WritePrintout(path, reference::kFullPrintout).ok);
        // Writes a second time over the file left by the first write. The count of 1249 below
        // shows it was replaced, not appended to.
        QVERIFY(reference::WritePrintout(path, reference::kFullPrintout).ok);
        const QByteArray full = ReadAll(path);
        QCOMPARE(full.count("\r\n"), 1249);
        // Equal counts of "\n" and "\r\n" mean no line ends with a bare LF.
        QCOMPARE(full.count('\n'), 1249);
        QVERIFY(full.endsWith("\r\n"));
        QStringList decoded = platform::Cp932::Decode(full).split(QStringLiteral("\r\n"));
        // The CR LF after the last line leaves an empty last element when split, which is dropped
        // here.
        decoded.removeLast();
        QCOMPARE(decoded, reference::PrintoutLines(reference::kFullPrintout));
        // The first line's code page 932 bytes, ending in CR LF.
        QVERIFY(full.startsWith(
            QByteArray("\x81\x40\x81\x40\x93\xfa\x96\x7b\x8d\x91\x8c\x9b\x96\x40\r\n")));

        // A shorter printout leaves nothing of the longer one behind.
        QVERIFY(reference::WritePrintout(path, 0).ok);
        // Chapter 0 has 56 lines; any leftover from the 1249-line file would raise this count.
        QCOMPARE(ReadAll(path).count("\r\n"), 56);
    }

    void unwritableFolder() {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("Temp.txt"));
        // Writes chapter 1 first, so there is earlier content to compare against once the write of
        // chapter 2 fails.
        QVERIFY(reference::WritePrintout(path, 1).ok);
        const QByteArray before = ReadAll(path);
        {
            // The braces bound readOnly's lifetime; the final comparison runs after it ends.
            ReadOnlyFolder readOnly(dir.path());
            // Skips the test where the platform cannot make the folder read-only, instead of
            // failing it.
            if (!readOnly.Usable()) QSKIP("the folder cannot be made read-only here");
            const platform::WriteResult result = reference::WritePrintout(path, 2);
            QVERIFY(!result.ok);
            QVERIFY(!result.error.isEmpty());
        }
        // A failed write leaves the earlier file byte for byte as it was.
        QCOMPARE(ReadAll(path), before);
    }
};

QTEST_GUILESS_MAIN(ReferenceTest)
#include "reference_test.moc"
