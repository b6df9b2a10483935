/*
 * Supplies the main window's captions for chapters, input modes, section practice and elapsed
 * time. A fixed table holds, for each chapter, the menu caption and the title in Japanese and
 * English. Every lookup goes through Of, which sends an out-of-range chapter to the preamble
 * entry. The other functions build captions from small rules: the window caption per mode, the
 * section-practice item and its help line, and the elapsed time, which allows for the clock
 * passing midnight.
 */
#include "ui/main_window/chapter_labels.h"

#include <array>

#include "platform/program_name.h"

namespace ui {

namespace {

// Menu captions end in a Qt mnemonic (&A to &L) only in the Japanese entries; titles never carry
// one.
struct ChapterLabels {
    const char16_t* JapaneseMenu;
    const char16_t* JapaneseTitle;
    const char16_t* EnglishMenu;
    const char16_t* EnglishTitle;
};

// Index 0 is the preamble and index n is chapter n, matching the chapter menu order and the
// printout indices.
constexpr std::array<ChapterLabels, corpus::kChapterCount> kChapters{{
    {u"【 前 文 】(&A)", u"【 前 文 】", u"【 Preamble 】", u"【 Preamble 】"},
    {u"【 １章　天皇 】(&B)", u"【 １章　天皇 】", u"【 Chapter 1　THE EMPEROR 】",
     u"【 Chapter 1 】"},
    {u"【 ２章　戦争の放棄 】(&C)", u"【 ２章　戦争の放棄 】",
     u"【 Chapter 2　RENUNCIATION OF WAR 】", u"【 Chapter 2 】"},
    {u"【 ３章　国民の権利及び義務 】(&D)", u"【 ３章 国民の権利及び義務 】",
     u"【 Chapter 3　RIGHTS AND DUTIES OF THE PEOPLE 】", u"【 Chapter 3 】"},
    {u"【 ４章　国会】 (&E)", u"【 ４章　国会 】", u"【 Chapter 4　THE DIET 】 ",
     u"【 Chapter 4 】"},
    {u"【 ５章　内閣 】(&F)", u"【 ５章　内閣 】", u"【 Chapter 5　THE CABINET 】",
     u"【 Chapter 5 】"},
    {u"【 ６章　司法 】(&G)", u"【 ６章　司法 】", u"【 Chapter 6　JUDICIARY 】",
     u"【 Chapter 6 】"},
    {u"【 ７章　財政 】(&H)", u"【 ７章　財政 】", u"【 Chapter 7　FINANCE 】", u"【 Chapter 7 】"},
    {u"【 ８章　地方自治 】(&I)", u"【 ８章　地方自治 】",
     u"【 Chapter 8　LOCAL SELF-GOVERNMENT 】", u"【 Chapter 8 】"},
    {u"【 ９章　改正 】(&J)", u"【 ９章　改正 】", u"【 Chapter 9　AMENDMENTS 】",
     u"【 Chapter 9 】"},
    {u"【 １０章　最高法規 】(&K)", u"【 １０章　最高法規 】", u"【 Chapter 10　SUPREME LAW 】",
     u"【 Chapter 10 】"},
    {u"【 １１章　補則 】(&L)", u"【 １１章　補則 】",
     u"【 Chapter 11　SUPPLEMENTARY PROVISIONS 】", u"【 Chapter 11 】"},
}};

const ChapterLabels& Of(int chapter) {
    // For example, -1 or 12 falls back to the preamble, so callers never index past the table.
    if (chapter < 0 || chapter >= corpus::kChapterCount) chapter = 0;
    return kChapters[static_cast<size_t>(chapter)];
}

}  // namespace

QString ChapterMenuCaption(corpus::InputMode mode, int chapter) {
    const auto& c = Of(chapter);
    // Kana and Romaji both take the Japanese captions; only English mode takes the English ones.
    return QString::fromUtf16(mode == corpus::InputMode::English ? c.EnglishMenu : c.JapaneseMenu);
}

QString ChapterTitle(corpus::InputMode mode, int chapter) {
    const auto& c = Of(chapter);
    return QString::fromUtf16(mode == corpus::InputMode::English ? c.EnglishTitle
                                                                 : c.JapaneseTitle);
}

double ChapterTitlePointSize(corpus::InputMode mode, int chapter) {
    // The smaller size applies to chapter 3 in both Japanese modes; everything else, including
    // English chapter 3, is 12 points.
    return mode != corpus::InputMode::English && chapter == 3 ? 11.0 : 12.0;
}

QString WindowCaption(corpus::InputMode mode) {
    switch (mode) {
        case corpus::InputMode::Kana:
            return platform::kProgramCaption + QStringLiteral("  （日本語かな入力）");
        case corpus::InputMode::English:
            return platform::kProgramCaption + QStringLiteral("  （英語入力）");
        case corpus::InputMode::Romaji:
            // Romaji, and any value not listed, falls through to the Romaji caption below.
            break;
    }
    return platform::kProgramCaption + QStringLiteral("  （日本語ローマ字入力）");
}

QString SectionPracticeCaption(int chapter) {
    return chapter == 0 ? QStringLiteral("段落別練習(&N)") : QStringLiteral("条項別練習(&N)");
}

QString ReadyHelpChapterLine(int chapter) {
    QString item = SectionPracticeCaption(chapter);
    // Drops the mnemonic suffix, so "条項別練習(&N)" becomes "条項別練習".
    item.remove(QStringLiteral("(&N)"));
    return QStringLiteral("Ctrl+A～L 章を選ぶ　Ctrl+N ") + item;
}

QString ElapsedCaption(int seconds) {
    const int hours = seconds / 3600;
    // Hours do not wrap and seconds are dropped. For example, 90061 s gives hours 25 and minutes
    // 1501 % 60 = 1, so "25時間 01分". The width of 2 is only a minimum.
    const int minutes = (seconds / 60) % 60;
    return QStringLiteral("%1時間 %2分 経過(&T)  F11")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'));
}

int ElapsedSeconds(int startSecondsSinceMidnight, int nowSecondsSinceMidnight) {
    int s = nowSecondsSinceMidnight - startSecondsSinceMidnight;
    // Adds one day when the clock passed midnight. For example, start 86000 and now 400 give
    // -85600 + 86400 = 800.
    if (s < 0) s += 86400;
    return s;
}

}  // namespace ui
