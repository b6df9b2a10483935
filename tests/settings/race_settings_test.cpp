// The small file of the race option beside the settings file.

#include "settings/race_settings.h"

#include <QTemporaryDir>
#include <QtTest>

using settings::RaceSettings;

class RaceSettingsTest : public QObject {
    Q_OBJECT

 private slots:
    void parse_data();
    void parse();
    void writeAndReadBack();
};

// Each row pairs the bytes of a file with the three flags read from it, written as 0 or 1 in the
// order Romaji, Kana, English. Empty input reads as all off. Keys under a section other than
// [RaceOwnBest] are skipped, and keys and values may carry blanks and any letter case. Values such
// as 1 or yes, a line without "=", and bytes that are not text all read as off.
void RaceSettingsTest::parse_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");  // R K E as 0/1
    QTest::newRow("empty or missing") << QByteArray() << "000";
    QTest::newRow("as written")
        << QByteArray("[RaceOwnBest]\r\nRomaji=true\r\nKana=false\r\nEnglish=true\r\n") << "101";
    QTest::newRow("LF, blanks, case") << QByteArray("[RaceOwnBest]\n Kana = TRUE \n") << "010";
    QTest::newRow("other section")
        << QByteArray("[Other]\nRomaji=true\n[RaceOwnBest]\nEnglish=true\n") << "001";
    QTest::newRow("junk values") << QByteArray(
                                        "[RaceOwnBest]\nRomaji=1\nKana\nEnglish=yes\n\xff\xfe")
                                 << "000";
}

void RaceSettingsTest::parse() {
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    const RaceSettings race = settings::ParseRaceSettings(text);
    QString got;
    // Builds the flag string in array order, so {true, false, true} becomes "101".
    for (bool on : race.RaceOwnBest) got += on ? u'1' : u'0';
    QCOMPARE(got, expected);
}

void RaceSettingsTest::writeAndReadBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath(settings::kRaceSettingsFileName);
    // A missing file reads as the default settings.
    QCOMPARE(settings::ReadRaceSettings(path), RaceSettings{});
    QVERIFY(!QFile::exists(path));  // reading creates nothing
    RaceSettings race;
    race.RaceOwnBest = {false, true, false};
    // The write must give these exact bytes: one section line, then the three keys in fixed order,
    // each line ending in CRLF.
    QVERIFY(settings::WriteRaceSettings(path, race).ok);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(),
             QByteArray("[RaceOwnBest]\r\nRomaji=false\r\nKana=true\r\nEnglish=false\r\n"));
    QCOMPARE(settings::ReadRaceSettings(path), race);
}

QTEST_GUILESS_MAIN(RaceSettingsTest)
#include "race_settings_test.moc"
