/*
 * Loads the Japanese and English reference texts once from the built-in resources and turns them
 * into printout files. ReadLanguage splits a resource into chapter blocks at its "@ N" lines and
 * records any format problem instead of failing. Data keeps both languages in a function-local
 * static, so the first call to ReferenceBlock or ReferenceProblems does all the reading.
 * PrintoutLines joins blocks with blank lines, EncodeTextFile turns them into code page 932 bytes
 * with CR LF, and WritePrintout does both and replaces the file.
 */
#include "reference/reference_text.h"

#include <QFile>

#include "platform/cp932.h"
#include "platform/program_folder.h"

namespace reference {

namespace {

// Blocks is indexed [language][chapter], with the language taken as the Language value (0
// Japanese, 1 English); Problems gathers the messages of both files in reading order.
struct ReferenceData {
    QStringList Blocks[2][kChapterCount];
    QStringList Problems;
};

// A resource file: "@ CHAPTER" begins the block of that chapter; every other line belongs to
// the current block as it is printed.
void ReadLanguage(const QString& path, QStringList (&blocks)[kChapterCount],
                  QStringList& problems) {
    QFile file(path);
    // A resource that cannot be opened adds one problem and leaves every block of that language
    // empty.
    if (!file.open(QIODevice::ReadOnly)) {
        problems << QStringLiteral("%1: cannot be read").arg(path);
        return;
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Drops the empty piece after a final newline, so a file ending in "\n" adds no blank line to
    // the last block.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    int chapter = -1;
    int lineNo = 0;
    for (QString& line : lines) {
        ++lineNo;
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.startsWith(u'@')) {
            bool ok = false;
            const int next = line.mid(1).trimmed().toInt(&ok);
            // Markers must run 0, 1, 2, ... with no gap or repeat: "@ 0" followed by "@ 2" gives
            // next 2 against the expected 1 and stops reading, keeping the blocks read so far.
            if (!ok || next != chapter + 1 || next >= kChapterCount) {
                problems << QStringLiteral("%1:%2: unexpected block \"%3\"")
                                .arg(path)
                                .arg(lineNo)
                                .arg(line);
                return;
            }
            chapter = next;
        } else if (chapter < 0) {
            problems << QStringLiteral("%1:%2: text before the first block").arg(path).arg(lineNo);
            return;
        } else {
            blocks[chapter] << line;
        }
    }
    // A file whose last marker is "@ 10" reports "11 blocks instead of 12".
    if (chapter != kChapterCount - 1) {
        problems << QStringLiteral("%1: %2 blocks instead of %3")
                        .arg(path)
                        .arg(chapter + 1)
                        .arg(kChapterCount);
    }
}

const ReferenceData& Data() {
    // The lambda runs on the first call only; Japanese is read first, so its problems are listed
    // first.
    static const ReferenceData data = [] {
        ReferenceData d;
        ReadLanguage(QStringLiteral(":/reference/ja.txt"), d.Blocks[0], d.Problems);
        ReadLanguage(QStringLiteral(":/reference/en.txt"), d.Blocks[1], d.Problems);
        return d;
    }();
    return data;
}

void AppendBlocks(QStringList& lines, Language language) {
    for (int chapter = 0; chapter < kChapterCount; ++chapter) {
        // Blank lines go between chapters only, never before the first or after the last.
        if (chapter > 0) lines << QString();
        lines << ReferenceBlock(language, chapter);
    }
}

}  // namespace

const QStringList& ReferenceBlock(Language language, int chapter) {
    static const QStringList none;
    // An out-of-range chapter returns a static empty list, so the reference stays valid for the
    // caller.
    if (chapter < 0 || chapter >= kChapterCount) return none;
    return Data().Blocks[static_cast<int>(language)][chapter];
}

const QStringList& ReferenceProblems() { return Data().Problems; }

int DisplayColumns(const QString& line) {
    // The width is the byte count in code page 932, so a line of 40 two-byte characters measures
    // 80 columns.
    return static_cast<int>(platform::Cp932::Encode(line).size());
}

QStringList PrintoutLines(int chapter) {
    QStringList lines;
    if (chapter == kFullPrintout) {
        lines << QStringLiteral("　　日本国憲法") << QString();
        AppendBlocks(lines, Language::Japanese);
        lines << QString() << QStringLiteral("　　The Constitution of Japan") << QString();
        AppendBlocks(lines, Language::English);
    } else if (chapter >= 0 && chapter < kChapterCount) {
        lines << ReferenceBlock(Language::Japanese, chapter) << QString()
              << ReferenceBlock(Language::English, chapter);
    }
    return lines;
}

QByteArray EncodeTextFile(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += platform::Cp932::Encode(line);
        // Every line gets CR LF, including the last; an empty list gives no bytes.
        bytes += "\r\n";
    }
    return bytes;
}

QString PrintoutPath(const QString& programFolder) {
    return platform::FilePathIn(programFolder, QString::fromUtf16(kPrintoutFileName));
}

platform::WriteResult WritePrintout(const QString& path, int chapter) {
    // Any chapter other than kFullPrintout or 0..11 gives no lines, so the file is replaced by
    // empty bytes.
    return platform::ReplaceFile(path, EncodeTextFile(PrintoutLines(chapter)));
}

}  // namespace reference
