// The fixed-layout windows at a display scale of 2 (QT_SCALE_FACTOR=2, set before the
// application starts): no two visible controls overlap and every label's text fits, in each
// input mode and practice mode of frmMain and in its dialogs.
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "engine/live_status.h"
#include "layout_check.h"
#include "platform/clock.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/miss_limit_warning.h"
#include "views/rank_in/rank_in_dialog.h"
#include "widgets/fonts.h"

namespace {

void CheckLayout(const QWidget& window) {
    QCOMPARE(window.devicePixelRatio(), 2.0);
    const QStringList faults =
        layout_check::OverlappingControls(&window) + layout_check::LabelsTooNarrow(&window);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

}  // namespace

class HiDpiTest : public QObject {
    Q_OBJECT

 private slots:
    void initTestCase() { widgets::InstallFontSubstitutions(); }

    void mainWindow_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("sectionMode");
        for (const char* mode : {"mnuRome", "mnuKana", "mnuEigo"}) {
            QTest::addRow("%s, chapter", mode) << QString::fromLatin1(mode) << false;
            QTest::addRow("%s, sections", mode) << QString::fromLatin1(mode) << true;
        }
    }
    void mainWindow() {
        QFETCH(QString, mode);
        QFETCH(bool, sectionMode);
        QTemporaryDir dir;
        platform::FakeClock clock;
        ui::MainWindow window(ui::MainWindowContext{&clock, dir.path()});
        window.StartUp();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.findChild<QAction*>(mode)->trigger();
        if (sectionMode) window.findChild<QAction*>(QStringLiteral("mnuRenshuu"))->trigger();
        QCOMPARE(window.SectionMode(), sectionMode);
        CheckLayout(window);
    }

    void rankInDialog_data() {
        QTest::addColumn<int>("finishRank");
        QTest::newRow("first") << 0;
        QTest::newRow("fifteenth") << 14;
        QTest::newRow("not entered") << 100;
    }
    void rankInDialog() {
        QFETCH(int, finishRank);
        views::RankInDialog dialog(finishRank);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        CheckLayout(dialog);
    }

    // The checks themselves: a label over another's text and a text wider than its label are
    // found; a panel holding a control and an empty label covered by another are not.
    void checksFindFaults() {
        QWidget window;
        window.resize(400, 200);
        auto label = [&window](const QString& text, QRect r) {
            auto* l = new QLabel(text, &window);
            l->setGeometry(r);
            return l;
        };
        auto* panel = new QFrame(&window);
        panel->setGeometry(0, 100, 400, 100);
        label(QStringLiteral("inside"), QRect(10, 120, 100, 20))->setObjectName("inside");
        label(QString(), QRect(10, 120, 100, 20));
        label(QStringLiteral("left"), QRect(0, 0, 100, 20))->setObjectName("left");
        label(QStringLiteral("right"), QRect(5, 0, 100, 20))->setObjectName("right");
        label(QStringLiteral("a text far too long for its label"), QRect(200, 0, 30, 20))
            ->setObjectName("narrow");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(layout_check::OverlappingControls(&window),
                 QStringList{QStringLiteral("left / right")});
        const QStringList narrow = layout_check::LabelsTooNarrow(&window);
        QCOMPARE(narrow.size(), 1);
        QVERIFY2(narrow[0].startsWith(QStringLiteral("narrow: a text far too long")),
                 qPrintable(narrow[0]));
    }

    void missLimitWarning() {
        QWidget main;
        main.resize(800, 400);
        // The longest message: a limit with a decimal and a three-digit allowance.
        ui::MissLimitWarning warning(engine::MissLimitMessage(12.5f, 185), 1500, &main);
        warning.show();
        QVERIFY(QTest::qWaitForWindowExposed(&warning));
        CheckLayout(warning);
    }
};

int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "hidpi_test.moc"
