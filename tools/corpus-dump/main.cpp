// corpus-dump: prints the practice texts, the section catalogue and the compact labels as
// tab-separated records, or the keys of one loaded run (see tools/README.md).
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "corpus/catalog.h"
#include "corpus/corpus.h"

namespace {

using corpus::InputMode;

// Fields are joined by tabs and ended by LF, then written as raw UTF-8. A field holding a tab or
// newline would split its record.
void Print(const QStringList& fields) {
    const QByteArray line = fields.join(u'\t').toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
}

// Prints three kinds of records in this order: "line" for every text line of every mode and
// chapter, "entry" for each catalogue item, then "label" for the compact labels.
void PrintAll() {
    for (int m = 0; m < 3; ++m) {
        const auto mode = static_cast<InputMode>(m);
        for (int chapter = 0; chapter < corpus::kChapterCount; ++chapter) {
            for (int line = 0; line < corpus::LineCount(mode, chapter); ++line) {
                const corpus::TextLine& t = corpus::GetTextLine(mode, chapter, line);
                Print({QStringLiteral("line"), QString::number(m), QString::number(chapter),
                       QString::number(line), t.DisplayText, t.KeyString, t.AdvanceCodes});
            }
        }
    }
    for (int m = 0; m < 3; ++m) {
        const auto mode = static_cast<InputMode>(m);
        for (int chapter = 0; chapter < corpus::kChapterCount; ++chapter) {
            // The whole chapter comes before sections 0 to SectionCount-1, so a chapter with 3
            // sections gives 4 entry records.
            std::vector<int> sections{corpus::kWholeChapter};
            for (int s = 0; s < corpus::SectionCount(chapter); ++s) sections.push_back(s);
            for (int s : sections) {
                const corpus::SectionInfo& e = corpus::LookupSection(mode, chapter, s);
                // The last field is empty in English mode, since RomajiKeyCount is printed only
                // for romaji and kana.
                Print({QStringLiteral("entry"), QString::number(m), QString::number(chapter),
                       QString::number(s), e.ShortTitle, e.ListTitle, e.EntryPrefix,
                       QString::number(e.KeyCount),
                       mode == InputMode::English ? QString() : QString::number(e.RomajiKeyCount)});
            }
        }
    }
    // Labels are printed for groups 0 and 2 only.
    for (int group : {0, 2}) {
        for (int chapter = 0; chapter < corpus::kChapterCount; ++chapter) {
            for (int s = 0; s < corpus::SectionCount(chapter); ++s) {
                Print({QStringLiteral("label"), QString::number(group), QString::number(chapter),
                       QString::number(s), corpus::LookupCompactLabel(group, chapter, s)});
            }
        }
    }
}

// args holds the nine values after --load: mode, chapter and section, then the six spellings in
// the order JI FU SHA CHA N KA. It returns false for a non-integer value, a mode outside 0..2, a
// chapter out of range, or a section that is neither kWholeChapter nor 0..SectionCount-1. The
// spelling values are not range-checked.
bool PrintLoaded(const QStringList& args) {
    int v[9];
    for (int i = 0; i < 9; ++i) {
        bool ok = false;
        // value() gives an empty string past the end, and that fails toInt, so a short list is
        // refused.
        v[i] = args.value(i).toInt(&ok);
        if (!ok) return false;
    }
    if (v[0] < 0 || v[0] > 2 || v[1] < 0 || v[1] >= corpus::kChapterCount) return false;
    if (v[2] != corpus::kWholeChapter && (v[2] < 0 || v[2] >= corpus::SectionCount(v[1]))) {
        return false;
    }
    corpus::RomajiSpelling spelling;
    spelling.JiSpelling = v[3];
    spelling.FuSpelling = v[4];
    spelling.ShaSpelling = v[5];
    spelling.ChaSpelling = v[6];
    spelling.NSpelling = v[7];
    spelling.KaSpelling = v[8];
    corpus::RunText run;
    const auto mode = static_cast<InputMode>(v[0]);
    if (v[2] == corpus::kWholeChapter) {
        corpus::LoadChapterRun(mode, v[1], spelling, run);
    } else {
        corpus::LoadSectionRun(mode, v[1], v[2], spelling, run);
    }
    // Both strings are cut to the length of KeyChars minus kTrailingKeys.
    const qsizetype keys = run.KeyChars.size() - corpus::kTrailingKeys;
    Print({QStringLiteral("keys"), run.KeyChars.left(keys)});
    Print({QStringLiteral("codes"), run.KeyCodes.left(keys)});
    return true;
}

// The rows of the stored key counts (src/corpus/section_counts.cpp), counted from the texts.
void PrintCountTable() {
    // Emits C++ initializer rows: a "// Chapter N" line, then {Romaji, Kana, English} items. Items
    // wrap before a line would pass 100 columns, and width starts at 3 for the indent. For
    // example, at width 95 the item " {12, 34, 56}," (14 chars) gives 109, so it starts a new line
    // at 3 and ends at 17.
    for (int chapter = 0; chapter < corpus::kChapterCount; ++chapter) {
        QString line = QStringLiteral("    // Chapter %1\n   ").arg(chapter);
        int width = 3;
        for (int s = 0; s < corpus::SectionCount(chapter); ++s) {
            const corpus::SectionKeys k = corpus::CountSectionKeys(chapter, s);
            const QString item =
                QStringLiteral(" {%1, %2, %3},").arg(k.Romaji).arg(k.Kana).arg(k.English);
            if (width + item.size() > 100) {
                line += QStringLiteral("\n   ");
                width = 3;
            }
            line += item;
            width += static_cast<int>(item.size());
        }
        std::fputs(qPrintable(line + u'\n'), stdout);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    // Data problems are reported before any command runs. They affect only the final status (1
    // instead of 0); usage errors and a refused --load still return 2.
    const QStringList problems = corpus::DataProblems();
    for (const QString& p : problems) std::fprintf(stderr, "%s\n", qPrintable(p));
    if (args.isEmpty()) {
        PrintAll();
    } else if (args.size() == 1 && args[0] == u"--count-table") {
        PrintCountTable();
    } else if (args.size() == 10 && args[0] == u"--load") {
        if (!PrintLoaded(args.mid(1))) {
            std::fprintf(stderr, "corpus-dump: no such mode, chapter or section\n");
            return 2;
        }
    } else {
        std::fprintf(stderr,
                     "usage: corpus-dump\n"
                     "       corpus-dump --load MODE CHAPTER SECTION JI FU SHA CHA N KA\n"
                     "       corpus-dump --count-table\n");
        return 2;
    }
    return problems.isEmpty() ? 0 : 1;
}
