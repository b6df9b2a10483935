// 練習グラフ, 苦手キー and 記録のエクスポート opened from frmMain's menus over a store typed
// through the records player. With HK_SCREENSHOTS=<folder> the windows are also saved as images
// (the README's pictures are taken so, under Xvfb).
#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "accessibility_walk.h"
#include "app/wiring.h"
#include "platform/clock.h"
#include "platform/program_folder.h"
#include "progress_store.h"
#include "settings/settings_file.h"
#include "ui/main_window/main_window.h"
#include "views/practice_chart/practice_chart_window.h"
#include "views/weak_keys/weak_keys_window.h"
#include "widgets/fonts.h"
#include "widgets/modal.h"
#include "window_test_settings.h"

using corpus::InputMode;

namespace {

// Runs `look` on the first modal window that `open` opens (then closes it).
bool WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& look) {
    bool seen = false;
    widgets::AnswerNextModal([&](QDialog& d) {
        seen = true;
        look(&d);
    });
    open();
    if (!seen) widgets::RequireModalAnswers(false);  // drop the unused answer
    return seen;
}

void Screenshot(QWidget* w, const QString& name) {
    const QString folder = qEnvironmentVariable("HK_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QTest::qWait(200);  // let the charts finish their first layout
    QVERIFY(w->grab().save(QDir(folder).filePath(name)));
}

}  // namespace

class ProgressWindowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<ui::MainWindow> window_;
    progress_store::Store store_;

    void Start(InputMode mode, int chapter, bool sectionMode, int section) {
        settings::SettingsFile s = window_test::RangeSettings(mode, chapter, sectionMode, section);
        s.CountdownSetting = 0;  // the fresh three-second countdown
        QVERIFY(settings::SaveSettingsTo(dir_.filePath("store/ComHK.hkz"), s).ok);
        window_ = std::make_unique<ui::MainWindow>(
            ui::MainWindowContext{&platform::ProgramClock(), dir_.filePath("store")});
        app::WireProgressWindows(window_->Hooks());
        window_->HooksChanged();
        window_->StartUp();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    QAction* Action(const char* name) { return window_->findChild<QAction*>(QLatin1String(name)); }

 private slots:
    void initTestCase() {
        widgets::InstallFontSubstitutions();
        store_ = progress_store::Build(dir_.filePath("store"));
        const progress_store::Store& s = store_;
        QVERIFY(s.ok);
    }
    void cleanup() { window_.reset(); }

    void menuItems() {
        Start(InputMode::Romaji, 1, true, 10);
        const QMenu* results = window_->findChild<QMenu*>(QStringLiteral("mnuShousai"));
        const QList<QAction*> items = results->actions();
        QCOMPARE(items.value(items.size() - 3), Action("mnuGraph"));
        QCOMPARE(items.value(items.size() - 2), Action("mnuNigate"));
        QCOMPARE(items.value(items.size() - 1), Action("mnuKokufuku"));
        QCOMPARE(Action("mnuGraph")->text(), QStringLiteral("練習グラフ(&C)"));
        QCOMPARE(Action("mnuGraph")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+G")));
        QCOMPARE(Action("mnuNigate")->text(), QStringLiteral("苦手キー(&W)"));
        QCOMPARE(Action("mnuNigate")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+W")));
        const QMenu* file = window_->findChild<QMenu*>(QStringLiteral("mnuFile"));
        QVERIFY(file->actions().contains(Action("mnuExport")));
        QCOMPARE(Action("mnuExport")->text(), QStringLiteral("記録のエクスポート(&E)..."));
        for (const char* name : {"mnuGraph", "mnuNigate", "mnuExport"})
            QVERIFY(Action(name)->isEnabled());
    }

    // The chart and the weak keys name every control for assistive technology.
    void windowsAreNamed_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("chart") << QStringLiteral("mnuGraph");
        QTest::newRow("weak keys") << QStringLiteral("mnuNigate");
    }
    void windowsAreNamed() {
        QFETCH(QString, item);
        Start(InputMode::Romaji, 1, true, 10);
        QVERIFY(WithModal([&] { Action(qPrintable(item))->trigger(); },
                          [](QWidget* w) {
                              const QStringList unnamed = window_test::UnnamedControls(w);
                              QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
                          }));
    }

    // The chart opens on the main window's range and chooses another inside; its series keep
    // their colours across ranges, the bars share the points' date axis, and no date stands at
    // two ticks.
    void practiceChart() {
        Start(InputMode::Romaji, 1, true, 10);
        const bool seen = WithModal(
            [&] {
                QTest::keyClick(window_.get(), Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
            },
            [&](QWidget* w) {
                auto* chart = qobject_cast<views::PracticeChartWindow*>(w);
                QVERIFY(chart);
                QCOMPARE(chart->windowTitle().left(5), QStringLiteral("練習グラフ"));
                QCOMPARE(chart->RangeShown(), (progress::Range{1, 10}));
                auto* chapters = chart->findChild<QComboBox*>(QStringLiteral("cboChapter"));
                auto* sections = chart->findChild<QComboBox*>(QStringLiteral("cboSection"));
                QCOMPARE(chapters->currentIndex(), 1);
                QCOMPARE(sections->currentData().toInt(), 10);
                QVERIFY(chart->minimumWidth() >= 760 && chart->minimumHeight() >= 540);

                // The series by type: their colours and their shared date axis.
                auto seriesOf = [chart]() {
                    QMap<QString, QAbstractSeries*> found;
                    for (QAbstractSeries* s : chart->Chart()->series()) found.insert(s->name(), s);
                    return found;
                };
                auto colours = [&seriesOf]() {
                    const auto found = seriesOf();
                    return QStringList{
                        qobject_cast<QScatterSeries*>(found.value("その日の最高"))->color().name(),
                        qobject_cast<QLineSeries*>(found.value("それまでの最高"))
                            ->pen()
                            .color()
                            .name(),
                        qobject_cast<QAreaSeries*>(found.value("練習時間（分）"))->color().name()};
                };
                auto* points = qobject_cast<QScatterSeries*>(seriesOf().value("その日の最高"));
                QVERIFY(points);
                QCOMPARE(points->count(), 2);  // day A and day B
                auto* bars = qobject_cast<QAreaSeries*>(seriesOf().value("練習時間（分）"));
                QVERIFY(bars);
                QCOMPARE(bars->attachedAxes().value(0), points->attachedAxes().value(0));
                for (int i = 0; i < points->count(); ++i) {
                    // Each bar is centred under its day's point.
                    const qreal x = points->at(i).x();
                    const QList<QPointF> outline = bars->upperSeries()->points();
                    QVERIFY(std::any_of(outline.begin(), outline.end(),
                                        [x](const QPointF& p) { return p.x() < x; }));
                    QVERIFY(std::any_of(outline.begin(), outline.end(),
                                        [x](const QPointF& p) { return p.x() > x; }));
                }
                auto* dates = qobject_cast<QDateTimeAxis*>(points->attachedAxes().value(0));
                QVERIFY(dates);
                // Ticks a whole number of days apart: never one date twice.
                const qint64 span = dates->min().msecsTo(dates->max());
                const qint64 day = 24LL * 60 * 60 * 1000;
                QCOMPARE(span % (day * (dates->tickCount() - 1)), 0);
                QVERIFY(span / (dates->tickCount() - 1) >= day);
                const QStringList before = colours();

                // Another range from the keyboard: the whole of chapter 1, then back.
                sections->setFocus();
                QTest::keyClick(sections, Qt::Key_Home);
                QCOMPARE(chart->RangeShown(), (progress::Range{1, corpus::kWholeChapter}));
                QCOMPARE(colours(), before);
                chart->ShowRange({1, 10});
                QCOMPARE(chart->RangeShown(), (progress::Range{1, 10}));
                QCOMPARE(colours(), before);

                // Resizable, and the image follows the window's size.
                chart->resize(1000, 720);
                const QString png = dir_.filePath("chart.png");
                QVERIFY(chart->SavePng(png));
                const QImage saved(png);
                QVERIFY(saved.width() > 900);
                Screenshot(chart, QStringLiteral("practice-chart.png"));
            });
        QVERIFY(seen);
    }

    void practiceChartOfAnEmptyRange() {
        Start(InputMode::Kana, 3, false, corpus::kWholeChapter);
        QVERIFY(WithModal(
            [&] { Action("mnuGraph")->trigger(); },
            [](QWidget* w) {
                auto* hint = w->findChild<QLabel*>(QStringLiteral("lblHint"));
                QVERIFY(hint->text().contains(QStringLiteral("まだありません")));
                QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("cmdOlder"))->isEnabled());
            }));
    }

    // The map reads the practice log, each run once: the three finished romaji runs (the Esc
    // typed no key), with one miss in the first and one in the third. The lists rank only keys
    // with kMinRankedAttempts attempts, which none of the missed keys has in this small store.
    void weakKeys() {
        Start(InputMode::Romaji, 1, true, 10);
        QVERIFY(WithModal(
            [&] {
                QTest::keyClick(window_.get(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
            },
            [&](QWidget* w) {
                auto* weak = qobject_cast<views::WeakKeysWindow*>(w);
                QVERIFY(weak);
                QVERIFY(weak->findChild<QLabel*>(QStringLiteral("lblHint"))
                            ->text()
                            .startsWith(QStringLiteral("3 回の記録から")));
                QCOMPARE(weak->KeyList()->topLevelItemCount(), 0);
                QCOMPARE(weak->PairList()->topLevelItemCount(), 0);
                const QString key = store_.romajiKeys.mid(progress_store::kRomajiMissAt[0], 1);
                const int misses =
                    key == store_.romajiKeys.mid(progress_store::kRomajiMissAt[2], 1) ? 2 : 1;
                const int cap = progress::KeyCapOf(InputMode::Romaji, key);
                QVERIFY(cap >= 0);
                QVERIFY2(
                    weak->Map()->ToolTipOf(cap).contains(QStringLiteral("ミス %1").arg(misses)),
                    qPrintable(weak->Map()->ToolTipOf(cap)));
                QVERIFY(weak->Map()->ColorOf(cap) !=
                        weak->Map()->ColorOf(progress::KeyCapOf(InputMode::Romaji, "q")));
                Screenshot(weak, QStringLiteral("weak-keys.png"));
            }));
    }

    void exportToAChosenFolder() {
        Start(InputMode::English, 9, false, corpus::kWholeChapter);
        const QString out = dir_.filePath("exported");
        QVERIFY(QDir().mkpath(out));
        // The folder is chosen as a user browsing into it would: the dialog shows it and
        // nothing inside it is selected.
        widgets::AnswerNextModal([&](QDialog& d) {
            auto* files = qobject_cast<QFileDialog*>(&d);
            QVERIFY(files);
            files->setDirectory(out);
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->clear();
            d.done(QDialog::Accepted);
        });
        QString message;
        widgets::AnswerNextModal([&](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            QVERIFY(box);
            message = box->text();
            box->accept();
        });
        Action("mnuExport")->trigger();
        QCOMPARE(widgets::PendingModalAnswers(), 0);
        QVERIFY2(message.contains(QStringLiteral("エクスポートしました")), qPrintable(message));
        QVERIFY2(message.contains(out), qPrintable(message));
        QVERIFY(QFile::exists(out + "/english/runs.json"));
        QVERIFY(QFile::exists(out + "/romaji/best.csv"));
    }
};

QTEST_MAIN(ProgressWindowsTest)
#include "progress_windows_test.moc"
