// kenpo-print: writes what the program writes or copies, from the command line.
//
//   kenpo-print full OUT     the full printout of the articles ("全　文"), as "Temp.txt" would be
//   kenpo-print CH OUT       the printout of chapter CH (0 = preamble, 1..11)
//   kenpo-print entry DIR MODE NAME   the ranking entry text of a record folder (F9's clipboard)
//
// Each subcommand is one entry of kCommands below. Exit status: 0 done, 1 the output could not
// be written, 2 a bad command line.
#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>

#include "ranking/entry_summary.h"
#include "records/best_records.h"
#include "reference/reference_text.h"

namespace {

struct Command {
    const char* usage;
    // Takes the arguments after the program name; true when it recognised them (it may still
    // return a non-zero `status` when the work failed).
    std::function<bool(const QStringList& args, int& status)> run;
};

int WritePrintout(int chapter, const QString& out) {
    if (!reference::ReferenceProblems().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(reference::ReferenceProblems().join(u'\n')));
        return 1;
    }
    const platform::WriteResult result = reference::WritePrintout(out, chapter);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(result.error));
        return 1;
    }
    return 0;
}

bool Printout(const QStringList& args, int& status) {
    if (args.size() != 2) return false;
    int chapter = reference::kFullPrintout;
    if (args[0] != u"full") {
        bool ok = false;
        chapter = args[0].toInt(&ok);
        if (!ok || chapter < 0 || chapter >= reference::kChapterCount) return false;
    }
    status = WritePrintout(chapter, args[1]);
    return true;
}

// kenpo-print entry DIR MODE NAME: the ranking entry of the records below the program folder DIR
// in MODE, with the entry name NAME, as F9 puts it on the clipboard (UTF-8, CR LF between the
// lines, one LF after the check value). Fewer than twelve whole-chapter records (F9 would show
// frmMsg): a message on stderr and status 1. Missing rank files read as empty, as in the
// program (none is created).
bool Entry(const QStringList& args, int& status) {
    if (args.size() != 4 || args[0] != u"entry") return false;
    const QString modeArg = args[2].toLower();
    corpus::InputMode mode;
    if (modeArg == u"0" || modeArg == u"romaji") {
        mode = corpus::InputMode::Romaji;
    } else if (modeArg == u"1" || modeArg == u"kana") {
        mode = corpus::InputMode::Kana;
    } else if (modeArg == u"2" || modeArg == u"english") {
        mode = corpus::InputMode::English;
    } else {
        return false;
    }
    const QString root = QFileInfo(args[1]).absoluteFilePath();
    status = 1;
    if (!QFileInfo(root).isDir()) {
        std::fprintf(stderr, "kenpo-print: %s is not a folder\n", qPrintable(root));
    } else if (!ranking::HasAllChapterRecords(root, mode)) {
        std::fprintf(stderr, "kenpo-print: not every chapter has a whole-chapter record\n");
    } else {
        const ranking::EntrySummary summary = ranking::BuildEntrySummary(
            ranking::ComputeEntryFigures(records::LoadBestRecords(root, mode)), args[3]);
        std::fputs((summary.ClipboardText() + u'\n').toUtf8().constData(), stdout);
        status = 0;
    }
    return true;
}

const Command kCommands[] = {
    {"kenpo-print full|CH OUT   printout of all articles (full) or of chapter CH 0..11", Printout},
    {"kenpo-print entry DIR MODE NAME   ranking entry of the records below DIR (MODE 0/romaji, "
     "1/kana, 2/english)",
     Entry},
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (const Command& command : kCommands) {
        int status = 0;
        if (command.run(args, status)) return status;
    }
    std::fprintf(stderr, "usage:\n");
    for (const Command& command : kCommands) std::fprintf(stderr, "  %s\n", command.usage);
    return 2;
}
