/*
 * Display options (colour scheme, miss underline, miss volume and text size) are checked three
 * ways. Each combination must survive a save and load through a temporary folder. Damaged file
 * text must fall back field by field to the defaults. Every text pair of the high-contrast and
 * dark schemes must reach its contrast floor. Loading reads the same bytes ParseDisplayOptions
 * reads, so each damaged row is checked both directly and through the disk.
 */
#include "settings/display_options.h"
#include "settings/text_size.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using settings::ColourSchemeId;
using settings::DisplayOptions;

// Registers DisplayOptions so a data column can hold it and QCOMPARE can show it.
Q_DECLARE_METATYPE(DisplayOptions)

class DisplayOptionsTest : public QObject {
    Q_OBJECT

 private slots:
    void RoundTripThroughTheDisk();
    void DamagedValuesTakeTheirDefaults_data();
    void DamagedValuesTakeTheirDefaults();
    void HighContrastReachesSevenToOneEverywhere();
    void DarkReachesAaEverywhere();
};

// With no file the load returns DisplayOptions{}. Each save overwrites the same file, and the
// underline is set opposite to the scheme's default so a dropped field would show.
void DisplayOptionsTest::RoundTripThroughTheDisk() {
    QTemporaryDir dir;
    // No file: the defaults, which are the program's look without the options.
    QCOMPARE(settings::LoadDisplayOptions(platform::DiskFiles(), dir.path()), DisplayOptions{});
    for (ColourSchemeId scheme : settings::kColourSchemes) {
        // 0 and 100 are the ends of the accepted volume range; 101 and -1 are refused below.
        for (int volume : {0, 1, 70, 100}) {
            for (int size : settings::kTextSizes) {
                const DisplayOptions options{scheme, !settings::UnderlineByDefault(scheme),
                                             volume, size};
                QVERIFY(
                    settings::SaveDisplayOptions(platform::DiskFiles(), dir.path(), options).ok);
                QCOMPARE(settings::LoadDisplayOptions(platform::DiskFiles(), dir.path()), options);
            }
        }
    }
}

// Each line is judged on its own: a bad value leaves just its field at the default (Standard
// scheme, no underline, volume 70), good lines are kept, and blanks around key and value are
// trimmed.
void DisplayOptionsTest::DamagedValuesTakeTheirDefaults_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<DisplayOptions>("expected");
    const DisplayOptions defaults;
    QTest::newRow("empty") << QByteArray() << defaults;
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\x81=\x9f\n=\n\n", 9) << defaults;
    // Only 1 counts as an underline value, so yes is as unknown as neon and 101.
    QTest::newRow("unknown values")
        << QByteArray("Scheme=neon\nUnderlineMisses=yes\nMissVolume=101\n") << defaults;
    QTest::newRow("negative volume") << QByteArray("MissVolume=-1") << defaults;
    // A text size the dialog does not offer is damage too: the window keeps its normal size.
    QTest::newRow("text size between the offered ones") << QByteArray("TextSize=175") << defaults;
    QTest::newRow("text size not a number") << QByteArray("TextSize=150%") << defaults;
    QTest::newRow("text size zero") << QByteArray("TextSize=0") << defaults;
    // 200 is an offered size and survives beside the damaged scheme line; the trailing CR LF is
    // stripped.
    QTest::newRow("text size beside damage")
        << QByteArray("Scheme=neon\nTextSize=200\r\n")
        << DisplayOptions{ColourSchemeId::Standard, false, 70, 200};
    // Good lines survive beside damaged ones, CR LF and blanks included.
    QTest::newRow("one good line among damage")
        << QByteArray("MissVolume=1x0\r\n\r\nScheme = dark \r\nUnderlineMisses=\r\nxx")
        << DisplayOptions{ColourSchemeId::Dark, false, 70};
    // A last line cut off mid-key is dropped without losing the lines before it.
    QTest::newRow("cut short") << QByteArray("Scheme=high-contrast\nUnderlineMisses=1\nMissVol")
                               << DisplayOptions{ColourSchemeId::HighContrast, true, 70};
    // Zero is a valid volume, not damage.
    QTest::newRow("silent") << QByteArray("MissVolume=0\n")
                            << DisplayOptions{ColourSchemeId::Standard, false, 0};
}

// The raw bytes go to DisplayOptionsPath, so LoadDisplayOptions must reach the same result from
// the file.
void DisplayOptionsTest::DamagedValuesTakeTheirDefaults() {
    QFETCH(QByteArray, text);
    QFETCH(DisplayOptions, expected);
    QCOMPARE(settings::ParseDisplayOptions(text), expected);
    // The same through the disk.
    QTemporaryDir dir;
    QFile file(settings::DisplayOptionsPath(dir.path()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QCOMPARE(settings::LoadDisplayOptions(platform::DiskFiles(), dir.path()), expected);
}

namespace {

// Fails at the first pair of the scheme below the floor, naming the pair, the scheme caption and
// the ratio to two decimals.
void CheckContrast(ColourSchemeId id, double floor) {
    const settings::ColourScheme& scheme = settings::SchemeOf(id);
    for (const settings::ColourPair& pair : settings::TextPairs(scheme)) {
        const double ratio = settings::ContrastRatio(pair.Foreground, pair.Background);
        if (ratio < floor) {
            QFAIL(qPrintable(QStringLiteral("%1 in %2: %3:1 < %4:1")
                                 .arg(QLatin1String(pair.What), settings::SchemeCaption(id))
                                 .arg(ratio, 0, 'f', 2)
                                 .arg(floor)));
        }
    }
}

}  // namespace

void DisplayOptionsTest::HighContrastReachesSevenToOneEverywhere() {
    // The formula itself, on the known ends and a known middle value.
    QCOMPARE(settings::ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0);
    QCOMPARE(settings::ContrastRatio({255, 255, 255}, {255, 255, 255}), 1.0);
    QVERIFY(qAbs(settings::ContrastRatio({0x76, 0x76, 0x76}, {255, 255, 255}) - 4.54) < 0.01);
    CheckContrast(ColourSchemeId::HighContrast, 7.0);
}

// Dark is held to 4.5:1, a lower floor than the 7:1 asked of high contrast.
void DisplayOptionsTest::DarkReachesAaEverywhere() { CheckContrast(ColourSchemeId::Dark, 4.5); }

// Only a QCoreApplication is created; no widgets are shown.
QTEST_GUILESS_MAIN(DisplayOptionsTest)
#include "display_options_test.moc"
