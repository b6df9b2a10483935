// kenpo-coach DIR MODE: the coach's model of one input mode (weak pairs, their cost, the
// sections ranked by what they would save) from the practice log of the program folder DIR, as
// JSON on stdout. The log is opened as the program opens it (created, filled from the stored
// runs when empty, caught up with the last runs it lacks); sections are read with the spelling
// preferences of DIR's settings file (which is only read).

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

#include "coach/coach_model.h"
#include "coach/run_logging.h"
#include "settings/settings_file.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const auto usage = [&err] {
        err << "usage: kenpo-coach DIR MODE\n"
               "  DIR   the program folder holding Practice.sqlite\n"
               "  MODE  0 or romaji, 1 or kana, 2 or english\n";
        return 2;
    };
    if (args.size() != 2) return usage();
    corpus::InputMode mode;
    const QString m = args[1].toLower();
    if (m == u"0" || m == u"romaji") {
        mode = corpus::InputMode::Romaji;
    } else if (m == u"1" || m == u"kana") {
        mode = corpus::InputMode::Kana;
    } else if (m == u"2" || m == u"english") {
        mode = corpus::InputMode::English;
    } else {
        return usage();
    }
    if (!QFileInfo(args[0]).isDir()) {
        err << "kenpo-coach: " << args[0] << ": not a folder\n";
        return 2;
    }
    corpus::RomajiSpelling spelling;
    QFile settingsFile(args[0] + u'/' + settings::kSettingsFileName);
    if (settingsFile.open(QIODevice::ReadOnly))
        spelling = settings::ParseSettings(settingsFile.readAll()).Settings.Spelling;
    QString notice;
    const auto log = coach::OpenPracticeLog(args[0], QDate::currentDate(), spelling, &notice);
    if (!notice.isEmpty()) err << "kenpo-coach: " << notice << '\n';
    if (!log) return 1;
    const QByteArray json = coach::CoachModelJson(coach::BuildCoachModel(*log, mode, spelling));
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return 0;
}
