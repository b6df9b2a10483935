// kenpo-sim: replays a run script on standard input through the real run controller with a
// virtual clock and prints what happened on standard output (see tools/README.md). With
// --records DIR the runs are also stored in the record files below DIR.

#include <QCoreApplication>
#include <QDate>
#include <QTextStream>
#include <cstdio>
#include <memory>

#include "records/record_files.h"
#include "records/record_folders.h"
#include "records_player.h"
#include "script_player.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    const bool records = args.size() == 2 && args[0] == QLatin1String("--records");
    if (!args.isEmpty() && !records) {
        err << "usage: kenpo-sim [--records DIR] < script\n";
        return 2;
    }
    auto writer = [&out](const QString& line) { out << line << '\n'; };
    std::unique_ptr<sim::ScriptPlayer> player;
    if (records) {
        QStringList recovery;
        if (!records::CreateRecordFolders(args[1], nullptr, &recovery)) {
            err << "kenpo-sim: cannot create the record folders below " << args[1] << '\n';
            return 1;
        }
        for (const QString& text : recovery) err << "kenpo-sim: " << text << '\n';
        err.flush();
        player = std::make_unique<sim::RecordsPlayer>(writer, args[1],
                                                      records::DayNumber(QDate::currentDate()));
    } else {
        player = std::make_unique<sim::ScriptPlayer>(writer);
    }
    QTextStream in(stdin);
    QString error;
    const bool ok = player->Play(in.readAll(), &error);
    out.flush();
    if (!ok) {
        err << error << '\n';
        return 2;
    }
    return 0;
}
