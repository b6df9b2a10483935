// The fixed-layout windows at a display scale of 2 (QT_SCALE_FACTOR=2, set before the
// application starts; HK_SCALE_FACTOR chooses another, ctest runs 1.5 too): no two visible
// controls overlap and every label's text and every option's caption fits, in each input mode
// and practice mode of frmMain, in its dialogs and in the result windows.
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "corpus/corpus.h"
#include "engine/live_status.h"
#include "layout_check.h"
#include "platform/clock.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/miss_limit_warning.h"
#include "views/goal_dialog/goal_dialog.h"
#include "views/rank_in/rank_in_dialog.h"
#include "views/results_list/results_list.h"
#include "widgets/fonts.h"

namespace {

double ScaleFactor() {
    const QByteArray chosen = qgetenv("HK_SCALE_FACTOR");
    return chosen.isEmpty() ? 2.0 : chosen.toDouble();
}

void CheckLayout(const QWidget& window) {
    QCOMPARE(window.devicePixelRatio(), ScaleFactor());
    const QString faults = layout_check::Faults(&window);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

// Records of every chapter and section of `mode` at `speed` keys per minute (0: none): a speed
// near 1000 gives the longest figures the lists, boxes and value cells show.
records::BestRecords FullRecords(corpus::InputMode mode, double speed) {
    records::BestRecords best;
    best.Mode = mode;
    auto seconds = [mode, speed](int chapter, int section) {
        const int keys = corpus::LookupSection(mode, chapter, section).KeyCount;
        return speed > 0 ? static_cast<float>(keys * 60.0 / speed) : 0.0f;
    };
    for (int c = 0; c < corpus::kChapterCount; ++c) {
        best.ChapterBest[c].Seconds = seconds(c, corpus::kWholeChapter);
        best.ChapterBestDate[c] = 20000;
        for (int s = 0; s < corpus::SectionCount(c); ++s) {
            best.PracticeBest[s][c].Seconds = seconds(c, s);
            best.PracticeBestDate[s][c] = 20000;
        }
    }
    return best;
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
        auto* wrapped = label(QStringLiteral("BestMode"), QRect(200, 40, 18, 40));
        wrapped->setObjectName("wrapped");
        wrapped->setWordWrap(true);
        auto* option = new QRadioButton(QStringLiteral("自己ベストより２つ上のレベル"), &window);
        option->setObjectName("option");
        option->setGeometry(200, 140, 60, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList cut = layout_check::CaptionsCut(&window);
        QCOMPARE(cut.size(), 2);
        QVERIFY2(cut[0].startsWith(QStringLiteral("wrapped: BestMode")), qPrintable(cut[0]));
        QVERIFY2(cut[1].startsWith(QStringLiteral("option: ")), qPrintable(cut[1]));
        QCOMPARE(layout_check::OverlappingControls(&window),
                 QStringList{QStringLiteral("left / right")});
        const QStringList narrow = layout_check::LabelsTooNarrow(&window);
        QCOMPARE(narrow.size(), 1);
        QVERIFY2(narrow[0].startsWith(QStringLiteral("narrow: a text far too long")),
                 qPrintable(narrow[0]));
    }

    // The result windows and the goal dialog with records (long figures) and without (dashes).
    void resultWindows_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("speed");
        for (int m = 0; m < 3; ++m) {
            QTest::addRow("mode %d, no records", m) << m << 0.0;
            QTest::addRow("mode %d, fast records", m) << m << 987.654;
        }
    }
    void resultWindows() {
        QFETCH(int, mode);
        QFETCH(double, speed);
        const auto inputMode = static_cast<corpus::InputMode>(mode);
        const records::BestRecords best = FullRecords(inputMode, speed);
        views::ResultsListWindow list(best);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        CheckLayout(list);
        views::GoalDialog goal(views::GoalChoice{}, inputMode, best);
        goal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&goal));
        CheckLayout(goal);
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
    qputenv("QT_SCALE_FACTOR", QByteArray::number(ScaleFactor()));
    QApplication app(argc, argv);
    HiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "hidpi_test.moc"
