// kenpo-export DIR OUT: every record below the program folder DIR (all three input modes) as
// CSV and JSON files in the folder OUT, the same files the program's export writes. Reads only
// files that exist and never creates or changes one below DIR.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "progress/export.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 2) {
        err << "usage: kenpo-export DIR OUT\n"
               "  DIR  the program folder holding Rome, Kana, Engl, ReplayR ...\n"
               "  OUT  the folder the files are written to (romaji/, kana/, english/)\n";
        return 2;
    }
    if (!QFileInfo(args[0]).isDir()) {
        err << "kenpo-export: " << args[0] << ": not a folder\n";
        return 2;
    }
    const progress::ExportResult result = progress::ExportRecords(args[0], args[1]);
    if (!result.ok) {
        err << "kenpo-export: " << result.error << '\n';
        return 1;
    }
    QTextStream out(stdout);
    for (const QString& path : result.written) out << QDir::toNativeSeparators(path) << '\n';
    return 0;
}
