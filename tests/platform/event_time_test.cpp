// Key times from the key events: the window system's stamps mapped onto the program's clock.
#include <QtTest>

#include "platform/event_time.h"

class EventTimeTest : public QObject {
    Q_OBJECT

 private slots:
    // Each event: "stamp/now"; the expected times on the program's clock.
    void map_data() {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QList<qint64>>("times");
        QTest::newRow("handled at once") << "5000/100 5150/250 5300/400"
                                         << QList<qint64>{100, 250, 400};
        // Busy for 300 ms: the keys typed meanwhile keep their intervals.
        QTest::newRow("handled late")
            << "5000/100 5150/250 5300/700 5450/701 5600/702 5750/850"
            << QList<qint64>{100, 250, 400, 550, 700, 850};
        // The first event was itself late: a later prompt one corrects the offset.
        QTest::newRow("offset learnt from the promptest event")
            << "5000/130 5150/250 5300/400" << QList<qint64>{130, 250, 400};
        QTest::newRow("no stamp: the clock") << "0/100 0/180 5000/300 0/310"
                                             << QList<qint64>{100, 180, 300, 310};
        QTest::newRow("never before an earlier key")
            << "5000/100 0/400 5200/401" << QList<qint64>{100, 400, 400};
        QTest::newRow("a new clock") << "5000/100 5150/250 90000/300 90100/400"
                                     << QList<qint64>{100, 250, 300, 400};
    }
    void map() {
        QFETCH(QString, events);
        QFETCH(QList<qint64>, times);
        platform::EventTimeMap map;
        QList<qint64> out;
        for (const QString& e : events.split(u' ')) {
            const QStringList f = e.split(u'/');
            out << map.Map(f[0].toULongLong(), f[1].toLongLong());
        }
        QCOMPARE(out, times);
    }

    // A key pressed before "GO!" but handled after it is timed at "GO!".
    void floor() {
        platform::EventTimeMap map;
        QCOMPARE(map.Map(5000, 100), 100);
        map.SetFloor(1000);
        QCOMPARE(map.Map(5850, 1010), 1000);
        QCOMPARE(map.Map(5950, 1050), 1050);
    }
};

QTEST_GUILESS_MAIN(EventTimeTest)
#include "event_time_test.moc"
