#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/binary_file.h"

namespace reference {

// The reading texts of the articles (`ReferenceText`): the Constitution laid out for a
// fixed-pitch display of 80 columns, per language and chapter (0 = preamble, 1..11). They are
// never typed; the program only writes them to the printout file for the user's viewer.
enum class Language { Japanese = 0, English = 1 };

constexpr int kChapterCount = 12;
// The chapter value of the full printout ("全　文").
constexpr int kFullPrintout = -1;

// The lines of one chapter block, blank lines included (no blank line first or last). Read once
// from the built-in resource ":/reference/"; an unknown chapter gives an empty list.
const QStringList& ReferenceBlock(Language language, int chapter);

// Problems found while reading the built-in texts (empty when they are sound).
const QStringList& ReferenceProblems();

// Columns a line takes on a fixed-pitch display: a character of two bytes in code page 932
// (full-width) takes two, every other one.
int DisplayColumns(const QString& line);

// The lines of a printout: `kFullPrintout` gives the title, the Japanese blocks and the English
// blocks of every chapter; a chapter 0..11 gives its Japanese block, a blank line and its English
// block. Any other value gives no lines.
QStringList PrintoutLines(int chapter);

// The bytes of a text file of the program: code page 932, every line ending in CR LF.
QByteArray EncodeTextFile(const QStringList& lines);

// The printout file in the program folder.
inline constexpr char16_t kPrintoutFileName[] = u"Temp.txt";
QString PrintoutPath(const QString& programFolder);

// Replaces the file at `path` with the printout of `chapter` (atomically; a failure is returned).
platform::WriteResult WritePrintout(const QString& path, int chapter);

}  // namespace reference
