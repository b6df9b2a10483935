/*
 * Text and number helpers shared by the result windows. They cover chapter names in the form each
 * input mode shows them, dates built from day numbers, mode titles, the index of a chapter's first
 * section in a flat list of sections, and the mapping from letter keys to chapters. Romaji and
 * kana share one form of chapter names and English has its own.
 */
#include "views/results_common/results_common_rows.h"

#include <QDate>
#include <Qt>
#include <cmath>

#include "records/record_files.h"

namespace views {

namespace {

QString FullWidthNumber(int n) {
    QString s = QString::number(n);
    // For a non-negative n, QString::number yields only ASCII digits, and each is shifted to its
    // full-width form (U+FF10 is full-width zero), so 12 becomes １２.
    for (QChar& c : s) c = QChar(c.unicode() - u'0' + 0xFF10);
    return s;
}

QString DateText(std::int32_t day, const QString& format) {
    return records::DateOfDayNumber(day).toString(format);
}

}  // namespace

bool IsUsableTime(float seconds) {
    // A time counts only when it is finite, positive and not the kEmptySeconds marker, so NaN, 0
    // and negative times all read as no record.
    return std::isfinite(seconds) && seconds > 0.0f && seconds != records::kEmptySeconds;
}

QString ChapterHeading(corpus::InputMode mode, int chapter) {
    QString name;
    if (mode == corpus::InputMode::English) {
        name =
            chapter == 0 ? QStringLiteral("Preamble") : QStringLiteral("Chapter %1").arg(chapter);
    } else {
        name = chapter == 0 ? QStringLiteral("前　文")
                            : QStringLiteral("第%1章").arg(FullWidthNumber(chapter));
    }
    return QStringLiteral("　　　　　　") + name;
}

QString ChapterCellName(corpus::InputMode mode, int chapter) {
    if (mode == corpus::InputMode::English) {
        if (chapter == 0) return QStringLiteral("Preamble");
        return chapter < 10 ? QStringLiteral("Chapter %1").arg(chapter)
                            : QStringLiteral("Chapter%1").arg(chapter);
    }
    if (chapter == 0) return QStringLiteral("前　　文");
    return chapter < 10 ? QStringLiteral("第　%1章").arg(FullWidthNumber(chapter))
                        : QStringLiteral("第%1章").arg(FullWidthNumber(chapter));
}

bool ChapterCellCentred(corpus::InputMode mode, int chapter) {
    return mode != corpus::InputMode::English || chapter == 0;
}

QString ChapterCellFont(corpus::InputMode mode) {
    return mode == corpus::InputMode::English ? kTextFont : kListFont;
}

QString DateDigits(std::int32_t day) { return DateText(day, QStringLiteral("yyMMdd")); }

QString DateWithPoints(std::int32_t day) { return DateText(day, QStringLiteral("yy.MM.dd")); }

QString ModeTitle(corpus::InputMode mode) {
    switch (mode) {
        case corpus::InputMode::Romaji:
            return QStringLiteral("ローマ字");
        case corpus::InputMode::Kana:
            return QStringLiteral("かな");
        case corpus::InputMode::English:
            return QStringLiteral("英語");
    }
    return {};
}

QString CompactLabelOf(corpus::InputMode mode, int chapter, int section) {
    // Romaji and kana both look up with the first argument 0, and English with 2.
    return corpus::LookupCompactLabel(mode == corpus::InputMode::English ? 2 : 0, chapter, section);
}

int FirstSectionIndex(int chapter) {
    int index = 0;
    // Sums the section counts of all earlier chapters. If chapters 0 and 1 have 3 and 5 sections,
    // chapter 2 starts at index 8; chapter 0 always starts at 0.
    for (int c = 0; c < chapter; ++c) index += records::SectionCountOf(c);
    return index;
}

QString ConversionLabel(bool romajiConversion) {
    // While conversion is on, the button offers 戻る to switch it back off.
    return romajiConversion ? QStringLiteral("戻る(R)") : QStringLiteral("R換算(R)");
}

int ChapterOfLetterKey(int key) {
    // Qt's key codes for A through L are consecutive, so A gives 0 and L gives 11; any other key
    // gives -1.
    return key >= Qt::Key_A && key <= Qt::Key_L ? key - Qt::Key_A : -1;
}

}  // namespace views
