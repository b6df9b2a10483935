#include "settings/text_size.h"

#include <QtTest>

using settings::GrowingWindow;

class TextSizeTest : public QObject {
    Q_OBJECT

 private slots:
    void RectsGrowByTheirEdges_data();
    void RectsGrowByTheirEdges();
    void TouchingControlsStayTouching();
    void SizesThatDoNotFitAreRefusedWithTheReason_data();
    void SizesThatDoNotFitAreRefusedWithTheReason();
};

void TextSizeTest::RectsGrowByTheirEdges_data() {
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QRect>("expected");
    // 100 % leaves every rectangle as it is: the normal size is today's look, pixel for pixel.
    QTest::newRow("100 % unchanged") << QRect(23, 60, 620, 142) << 100 << QRect(23, 60, 620, 142);
    QTest::newRow("100 % off screen") << QRect(-133, -133, 17, 17) << 100
                                      << QRect(-133, -133, 17, 17);
    QTest::newRow("125 %") << QRect(23, 60, 620, 142) << 125 << QRect(29, 75, 775, 178);
    // Edges 23 -> 34.5 -> 35 and 643 -> 964.5 -> 965: the width is what is left between them.
    QTest::newRow("150 % halves round up") << QRect(23, 60, 620, 142) << 150
                                           << QRect(35, 90, 930, 213);
    QTest::newRow("200 %") << QRect(23, 60, 620, 142) << 200 << QRect(46, 120, 1240, 284);
    QTest::newRow("one pixel bar at 125 %") << QRect(16, 22, 628, 1) << 125
                                            << QRect(20, 28, 785, 1);
    QTest::newRow("negative edges round away from zero") << QRect(-133, -133, 17, 17) << 150
                                                         << QRect(-200, -200, 26, 26);
}

void TextSizeTest::RectsGrowByTheirEdges() {
    QFETCH(QRect, rect);
    QFETCH(int, percent);
    QFETCH(QRect, expected);
    QCOMPARE(settings::ScaledRect(rect, percent), expected);
}

void TextSizeTest::TouchingControlsStayTouching() {
    // A row of 17-pixel cells and a column of 18-pixel lines, as the practice lines lay them.
    for (int percent : settings::kTextSizes) {
        for (int i = 0; i < 60; ++i) {
            const QRect a = settings::ScaledRect(QRect(23 + 17 * i, 60, 17, 18), percent);
            const QRect b = settings::ScaledRect(QRect(23 + 17 * (i + 1), 60 + 18, 17, 18),
                                                 percent);
            QCOMPARE(a.right() + 1, b.left());
            QCOMPARE(a.bottom() + 1, b.top());
        }
    }
}

void TextSizeTest::SizesThatDoNotFitAreRefusedWithTheReason_data() {
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QString>("fitting");
    QTest::addColumn<QString>("firstReason");
    // The practice window (830 x 313 plus 2 x 51 of frame, title and menu bar) and the record
    // detail (660 x 460 plus 2 x 30) on the screens people have, less a task bar.
    QTest::newRow("1920 x 1080") << QSize(1920, 1040) << "100 125 150 200" << QString();
    QTest::newRow("1680 x 1050")
        << QSize(1680, 1010) << "100 125 150 200" << QString();
    QTest::newRow("1600 x 900") << QSize(1600, 860) << "100 125 150"
                                << "練習画面 が画面に収まりません（1662×677 に対して画面は 1600×860）";
    // Wide enough for the practice window at 200 %, too low for the record detail.
    QTest::newRow("1920 x 960 less a tall panel")
        << QSize(1920, 940) << "100 125 150"
        << "記録詳細 が画面に収まりません（1322×950 に対して画面は 1920×940）";
    QTest::newRow("1366 x 768") << QSize(1366, 728) << "100 125 150"
                                << "練習画面 が画面に収まりません（1662×677 に対して画面は 1366×728）";
    // 125 % of the practice window is 1040 wide with its frame.
    QTest::newRow("1024 x 768") << QSize(1024, 719) << "100"
                                << "練習画面 が画面に収まりません（1040×442 に対して画面は 1024×719）";
    // The normal size is always offered, even where it does not fit today.
    QTest::newRow("800 x 600") << QSize(800, 560) << "100"
                               << "練習画面 が画面に収まりません（1040×442 に対して画面は 800×560）";
}

void TextSizeTest::SizesThatDoNotFitAreRefusedWithTheReason() {
    QFETCH(QSize, available);
    QFETCH(QString, fitting);
    QFETCH(QString, firstReason);
    const std::vector<GrowingWindow> windows = {
        {QStringLiteral("練習画面"), QSize(830, 313), QSize(2, 51)},
        {QStringLiteral("記録詳細"), QSize(660, 460), QSize(2, 30)},
    };
    const std::vector<settings::TextSizeChoice> choices =
        settings::TextSizeChoices(windows, available);
    QCOMPARE(choices.size(), settings::kTextSizes.size());
    QStringList fits;
    QString reason;
    for (const settings::TextSizeChoice& c : choices) {
        QCOMPARE(c.Fits, c.Reason.isEmpty());
        if (c.Fits) fits << QString::number(c.Percent);
        if (!c.Fits && reason.isEmpty()) reason = c.Reason;
    }
    QCOMPARE(fits.join(u' '), fitting);
    QCOMPARE(reason, firstReason);
    // A size kept from a larger screen shrinks to the largest that fits here.
    QCOMPARE(settings::FittingTextSize(choices, 200), fits.last().toInt());
    QCOMPARE(settings::FittingTextSize(choices, 125), fitting == "100" ? 100 : 125);
    QCOMPARE(settings::FittingTextSize(choices, 100), 100);
}

QTEST_GUILESS_MAIN(TextSizeTest)
#include "text_size_test.moc"
