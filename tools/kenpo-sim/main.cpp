// kenpo-sim: replays a run script on standard input through the real run controller with a
// virtual clock and prints what happened on standard output (see tools/README.md).

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "script_player.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (app.arguments().size() > 1) {
        err << "usage: kenpo-sim < script\n";
        return 2;
    }
    sim::ScriptPlayer player([&out](const QString& line) { out << line << '\n'; });
    QTextStream in(stdin);
    QString error;
    const bool ok = player.Play(in.readAll(), &error);
    out.flush();
    if (!ok) {
        err << error << '\n';
        return 2;
    }
    return 0;
}
