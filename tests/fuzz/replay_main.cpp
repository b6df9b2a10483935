// Replays the seed corpus and every crash ever found of each fuzz target through its entry
// function, with the normal compiler and sanitizers: tests/fuzz/corpus/<target>/ and
// tests/fuzz/crashes/<target>/ (HK_FUZZ_DIR). A fault fails the test like any other.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "fuzz_targets.h"

class FuzzReplayTest : public QObject {
    Q_OBJECT

 private slots:
    void replay_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("path");
        const QDir root(QStringLiteral(HK_FUZZ_DIR));
        for (int t = 0; t < static_cast<int>(std::size(fuzz::kTargets)); ++t) {
            const QString name =
                QString::fromLatin1(fuzz::kTargets[t].Name.data(), fuzz::kTargets[t].Name.size());
            int seeds = 0;
            for (const char* kind : {"corpus", "crashes"}) {
                const QDir dir(root.filePath(QStringLiteral("%1/%2").arg(kind, name)));
                for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
                    QTest::newRow(qPrintable(QStringLiteral("%1/%2/%3").arg(kind, name, file)))
                        << t << dir.filePath(file);
                    if (QLatin1String(kind) == QLatin1String("corpus")) ++seeds;
                }
            }
            QVERIFY2(seeds > 0, qPrintable(name + QStringLiteral(" has no seed corpus")));
        }
    }
    void replay() {
        QFETCH(int, target);
        QFETCH(QString, path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(fuzz::kTargets[target].Run(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                            static_cast<std::size_t>(bytes.size())),
                 0);
    }
};

QTEST_GUILESS_MAIN(FuzzReplayTest)
#include "replay_main.moc"
