// The rank-in dialog: texts and moves by FinishRank, star blinking, sparkles, closing.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "views/rank_in/rank_in_dialog.h"
#include "views/rank_in/rank_in_rows.h"
#include "widgets/twips.h"

using views::RankInViewOf;
using views::StarBlink;

class RankInTest : public QObject {
    Q_OBJECT

 private slots:
    // Each row pairs a zero-based finish rank with its expected view, and label1 is the one-based
    // rank, so 14 shows "15". The pairs 2nd/15th and 16th/99th sit at the edges of their bands.
    void views_data() {
        QTest::addColumn<int>("finishRank");
        QTest::addColumn<QString>("label1");
        QTest::addColumn<bool>("label1Visible");
        QTest::addColumn<QString>("label2");
        QTest::addColumn<QString>("label3");
        QTest::addColumn<bool>("stars");
        QTest::addColumn<QList<int>>("moves");  // hoshi0, hoshi1, label3, label1, label2
        QTest::addColumn<int>("blink");
        QTest::addColumn<bool>("sparkles");
        // Rank 0 hides the number and moves only Label2, 120 twips up. Its stars blink by Timer2,
        // and it is the only row with sparkles.
        QTest::newRow("new record")
            << 0 << "1" << false << "新記録樹立！"
            << "おめでとうございます" << true << QList<int>{0, 0, 0, 0, -120}
            << int(StarBlink::Timer2) << true;
        QTest::newRow("2nd") << 1 << "2" << true << "位にランクイン！"
                             << "おめでとうございます" << true << QList<int>{0, 0, 0, 0, 0}
                             << int(StarBlink::Timer1) << false;
        QTest::newRow("15th") << 14 << "15" << true << "位にランクイン！"
                              << "おめでとうございます" << true << QList<int>{0, 0, 0, 0, 0}
                              << int(StarBlink::Timer1) << false;
        QTest::newRow("16th") << 15 << "16" << true << "位でした。"
                              << "がんばってください" << true << QList<int>{90, -90, 90, 360, 360}
                              << int(StarBlink::None) << false;
        QTest::newRow("99th") << 98 << "99" << true << "位でした。"
                              << "がんばってください" << true << QList<int>{90, -90, 90, 360, 360}
                              << int(StarBlink::None) << false;
        // Finish rank 99 already shows "100" with the not-entered texts, hidden stars and the same
        // moves as rank 100, so the last band begins one rank before 100.
        QTest::newRow("100th is announced as not entered")
            << 99 << "100" << true << "位以下です。"
            << "残念でした。" << false << QList<int>{0, 0, -180, 60, 60} << int(StarBlink::None)
            << false;
        QTest::newRow("not entered") << 100 << "100" << true << "位以下です。"
                                     << "残念でした。" << false << QList<int>{0, 0, -180, 60, 60}
                                     << int(StarBlink::None) << false;
    }
    void views() {
        QFETCH(int, finishRank);
        QFETCH(QString, label1);
        QFETCH(bool, label1Visible);
        QFETCH(QString, label2);
        QFETCH(QString, label3);
        QFETCH(bool, stars);
        QFETCH(QList<int>, moves);
        QFETCH(int, blink);
        QFETCH(bool, sparkles);
        // The whole view is computed from the finish rank alone, so no widget is needed to check
        // it.
        const views::RankInView v = RankInViewOf(finishRank);
        QCOMPARE(v.Label1, label1);
        QCOMPARE(v.Label1Visible, label1Visible);
        QCOMPARE(v.Label2, label2);
        // Label2NewRecord is not in the table because it must hold exactly for rank 0.
        QCOMPARE(v.Label2NewRecord, finishRank == 0);
        QCOMPARE(v.Label3, label3);
        QCOMPARE(v.StarsVisible, stars);
        // The extra parentheses keep the braced list's commas from being read as separate QCOMPARE
        // macro arguments.
        QCOMPARE((QList<int>{v.Hoshi0Move, v.Hoshi1Move, v.Label3Move, v.Label1Move, v.Label2Move}),
                 moves);
        // Blink is compared as int because the table stores the enum that way.
        QCOMPARE(int(v.Blink), blink);
        QCOMPARE(v.Sparkles, sparkles);
    }

    // Colour 0 leads to 15, and from then on 15 and 1 alternate.
    void starColourAlternates() {
        QCOMPARE(views::NextStarColour(0), 15);
        QCOMPARE(views::NextStarColour(15), 1);
        QCOMPARE(views::NextStarColour(1), 15);
    }

    // SparkleState keeps the position in the sequence, so every SparkleTick call advances it.
    void sparkleRays() {
        views::SparkleState s;
        // Six black dots rise from the rank text, one ray to each side.
        for (int tick = 1; tick <= 6; ++tick) {
            const auto p = views::SparkleTick(s);
            QCOMPARE(p.Colour, 0);
            // Tick 1 gives LeftX 945, RightX 2850 and Y 840. Tick 6 gives 795, 3000 and 690.
            QCOMPARE(p.LeftX, 975 - 30 * tick);
            QCOMPARE(p.RightX, 2820 + 30 * tick);
            QCOMPARE(p.Y, 870 - 30 * tick);
        }
        // Then each cycle starts 60 twips further out in the next light colour.
        QList<int> colours;
        QList<int> offsets;
        // Each cycle takes seven ticks: the first is checked, then six more are consumed
        // unchecked.
        for (int cycle = 0; cycle < 8; ++cycle) {
            const auto first = views::SparkleTick(s);
            colours << first.Colour;
            offsets << 975 - first.LeftX;
            QCOMPARE(first.Y, 870);
            // The two rays stay mirrored, the left one as far left of 975 as the right one is
            // right of 2820.
            QCOMPARE(first.RightX - 2820, 975 - first.LeftX);
            for (int i = 0; i < 6; ++i) views::SparkleTick(s);
        }
        // Colours repeat after seven cycles and offsets after four, so cycle 7 comes back to
        // colour 11 with offset 0.
        QCOMPARE(colours, (QList<int>{11, 14, 10, 13, 9, 12, 15, 11}));
        QCOMPARE(offsets, (QList<int>{60, 120, 180, 0, 60, 120, 180, 0}));
    }

    void palette() {
        // Palette indices map to packed 0xRRGGBB values. Index 1's value is the colour the
        // new-record Label2 is checked for below.
        QCOMPARE(views::PaletteRgb(0), 0x000000u);
        QCOMPARE(views::PaletteRgb(1), 0x000080u);
        QCOMPARE(views::PaletteRgb(9), 0x0000FFu);
        QCOMPARE(views::PaletteRgb(15), 0xFFFFFFu);
    }

    // Finish rank 15 is the 16th place, whose row moves Label2 by 360 twips and the first star by
    // 90.
    void dialogShowsTheRank() {
        views::RankInDialog dialog(15);
        QCOMPARE(dialog.objectName(), QStringLiteral("frmDialog"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("ホシカゼ憲法"));
        auto* label1 = dialog.findChild<QLabel*>(QStringLiteral("Label1"));
        auto* label2 = dialog.findChild<QLabel*>(QStringLiteral("Label2"));
        auto* label3 = dialog.findChild<QLabel*>(QStringLiteral("Label3"));
        auto* star0 = dialog.findChild<QLabel*>(QStringLiteral("lblHoshi_0"));
        QVERIFY(label1 && label2 && label3 && star0);
        QCOMPARE(label1->text(), QStringLiteral("16"));
        QCOMPARE(label2->text(), QStringLiteral("位でした。"));
        QCOMPARE(label3->text(), QStringLiteral("がんばってください"));
        // Each expected position is the base in twips plus the row's move, converted by
        // widgets::Px.
        QCOMPARE(label2->x(), widgets::Px(1320 + 360));
        QCOMPARE(star0->x(), widgets::Px(630 + 90));
        // This band has StarBlink::None and no sparkles, so none of the three timers may run.
        for (const char* t : {"Timer1", "Timer2", "Timer3"}) {
            QVERIFY(!dialog.findChild<QTimer*>(QLatin1String(t))->isActive());
        }
    }

    void newRecordBlinksAndSparkles() {
        views::RankInDialog dialog(0);
        // The dialog is shown so that isVisible reports the label's own hiding rather than an
        // unshown parent.
        dialog.show();
        auto* label1 = dialog.findChild<QLabel*>(QStringLiteral("Label1"));
        auto* label2 = dialog.findChild<QLabel*>(QStringLiteral("Label2"));
        QVERIFY(!label1->isVisible());
        QVERIFY(label2->font().bold());
        // The expected colour is PaletteRgb(1) as a QColor.
        QCOMPARE(label2->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
        QVERIFY(dialog.findChild<QTimer*>(QStringLiteral("Timer2"))->isActive());
        QVERIFY(dialog.findChild<QTimer*>(QStringLiteral("Timer3"))->isActive());
        // This waits through the six black sparkle ticks until the first light colour, 11,
        // appears.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Sparkle().Colour == 11, 20000);
        // Star colour 1 is reached only after a step through 15, so this proves Timer2 drives
        // NextStarColour.
        QTRY_COMPARE_WITH_TIMEOUT(dialog.StarColour(), 1, 20000);
        // Accepting must stop every timer, so no tick fires on a closed dialog.
        dialog.accept();
        for (const char* t : {"Timer1", "Timer2", "Timer3"}) {
            QVERIFY(!dialog.findChild<QTimer*>(QLatin1String(t))->isActive());
        }
    }

    void spaceDoesNotCloseButOkDoes() {
        bool openAfterSpace = false;
        views::RankInDialog dialog(3);
        // A zero-delay single shot runs once exec's event loop has started, so the key and mouse
        // events reach the open modal dialog.
        QTimer::singleShot(0, &dialog, [&] {
            auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("Command1"));
            ok->setFocus();
            // Space on the focused OK button must leave the dialog open. Its visibility is
            // recorded before the mouse click closes it.
            QTest::keyClick(ok, Qt::Key_Space);
            openAfterSpace = dialog.isVisible();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        // exec returns only because the mouse click accepted the dialog.
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(openAfterSpace);
        // Rank 3 is in the Timer1 band, so the timer must still exist after exec but be stopped.
        QVERIFY(dialog.findChild<QTimer*>(QStringLiteral("Timer1")) != nullptr);
        QVERIFY(!dialog.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    }
};

QTEST_MAIN(RankInTest)
#include "rank_in_test.moc"
