// The live numbers on a real X server (run under Xvfb by x11_test.sh): the server-side glyph
// copies must show exactly what the widget's own painting of the same text shows, after any
// sequence of refreshes, and grab() must see the number too (it does not see the child window).
#include <QApplication>
#include <QScreen>
#include <QtTest>

#include "platform/font_names.h"
#include "widgets/fonts.h"
#include "widgets/live_number.h"

namespace {

// What the display shows of `window` in `r` (the server's pixels, child windows included).
QImage Shown(QWidget& window, const QRect& r) {
    return window.screen()
        ->grabWindow(window.winId(), r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage Grabbed(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

class LiveNumberX11Test : public QObject {
    Q_OBJECT

 private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        widgets::InstallFontSubstitutions();
    }

    void serverShowsTheText_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<int>("align");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("texts");
        const QFont big = widgets::FontOf(platform::kGothicFont, 15, true);
        const QFont normal = widgets::FontOf(platform::kGothicFont, 12);
        QTest::newRow("average speed") << big << int(Qt::AlignRight) << QString() << QSize(91, 26)
                                       << QStringList{" 0.0 ",  "463.6 ", "463.5 ", "99.9 ",
                                                      "100.0 ", "8.5 ",    "-1.0 ",  "",
                                                      " 0.0 "};
        QTest::newRow("keys") << normal << int(Qt::AlignRight) << QStringLiteral("打")
                              << QSize(115, 22)
                              << QStringList{"0 打", "1 打", "9 打", "10 打", "1479 打", "7 打"};
        QTest::newRow("misses") << normal << int(Qt::AlignLeft) << QString() << QSize(48, 22)
                                << QStringList{"0", "1", "12", "19", "7", "100"};
    }
    void serverShowsTheText() {
        QFETCH(QFont, font);
        QFETCH(int, align);
        QFETCH(QString, extra);
        QFETCH(QSize, size);
        QFETCH(QStringList, texts);
        QWidget window;
        window.resize(400, 200);
        const auto a = static_cast<Qt::Alignment>(align);
        widgets::LiveNumber live(&window, QStringLiteral("live"), font, a, extra);
        widgets::LiveNumber painted(&window, QStringLiteral("painted"), font, a, extra);
        painted.SetServerPaintAllowed(false);
        live.setGeometry(QRect(QPoint(10, 10), size));
        painted.setGeometry(QRect(QPoint(10, 100), size));
        live.SetText(texts.first());
        painted.SetText(texts.first());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY_WITH_TIMEOUT(live.ServerPainted(), 20000);
        QVERIFY(!painted.ServerPainted());
        const QImage blank = [&] {
            painted.SetText(QString());
            return Grabbed(painted);
        }();
        auto check = [&](const QString& text) {
            live.SetText(text);
            painted.SetText(text);
            QCOMPARE(live.text(), text);
            const QImage expected = Grabbed(painted);
            if (!text.trimmed().isEmpty()) QVERIFY2(expected != blank, qPrintable(text));
            // Qt's repaint of the reference reaches the display when its event loop runs.
            QTRY_COMPARE_WITH_TIMEOUT(Shown(window, painted.geometry()), expected, 20000);
            // The server's copies are requests on the same connection as the read-back: no wait.
            QVERIFY2(Shown(window, live.geometry()) == expected, qPrintable(text));
            QVERIFY2(Grabbed(live) == expected, qPrintable(text));
        };
        for (const QString& text : texts) {
            check(text);
            if (QTest::currentTestFailed()) return;
        }
        QVERIFY(live.ServerPainted());
        // A new font and size: a new atlas and a new child window in the new place.
        QFont larger = font;
        larger.setPointSizeF(font.pointSizeF() * 1.5);
        for (widgets::LiveNumber* n : {&live, &painted}) {
            n->setFont(larger);
            n->setGeometry(QRect(n->pos() + QPoint(20, 5), size * 3 / 2));
        }
        QTRY_VERIFY_WITH_TIMEOUT(live.ServerPainted(), 20000);
        check(texts.last());
        if (QTest::currentTestFailed()) return;
        check(texts.first());
    }
};

QTEST_MAIN(LiveNumberX11Test)
#include "live_number_x11_test.moc"
