// kenpo-print: writes what the program writes or copies, from the command line.
//
//   kenpo-print full OUT     the full printout of the articles ("全　文"), as "Temp.txt" would be
//   kenpo-print CH OUT       the printout of chapter CH (0 = preamble, 1..11)
//
// Each subcommand is one entry of kCommands below. Exit status: 0 done, 1 the output could not
// be written, 2 a bad command line.
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>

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

const Command kCommands[] = {
    {"kenpo-print full|CH OUT   printout of all articles (full) or of chapter CH 0..11", Printout},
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
