// The three result windows opened from the menu of the real frmMain over stored runs: their
// captions and a few texts, the keys R (kana conversion) and A to L (chapter), paging, the
// linked selection of the results list, and the main window's selection left as it was.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "accessibility_walk.h"
#include "app/wiring.h"
#include "layout_check.h"
#include "platform/clock.h"
#include "screenshot.h"
#include "settings/settings_file.h"
#include "stored_sets.h"
#include "ui/main_window/main_window.h"
#include "views/overall_results/overall_results.h"
#include "views/practice_history/practice_history.h"
#include "views/results_list/results_list.h"
#include "widgets/fonts.h"
#include "window_test_settings.h"

using corpus::InputMode;
using stored_sets::RunScript;

namespace {

constexpr std::int32_t kDay = 46023;  // 2026-01-01

// Closes a modal window when the checks made on it end, however they end.
struct Closer {
    QDialog* dialog;
    ~Closer() {
        if (dialog) dialog->reject();
    }
};

void Press(QWidget* target, Qt::Key key) { QTest::keyClick(target, key); }

void Click(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

}  // namespace

class ResultWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    platform::FakeClock clock_;
    std::unique_ptr<ui::MainWindow> window_;

    QString Root() const { return dir_->path(); }

    void Store(const QString& script) {
        QString error;
        QVERIFY2(stored_sets::Store(Root(), script, &error), qPrintable(error));
    }

    // Starts frmMain on a range of `mode`, with the result windows wired as the program wires
    // them.
    ui::MainWindow& Start(InputMode mode, int chapter) {
        if (!settings::SaveSettingsTo(Root() + QStringLiteral("/ComHK.hkz"),
                                      window_test::RangeSettings(mode, chapter))
                 .ok) {
            qWarning("settings file not written");
        }
        window_ = std::make_unique<ui::MainWindow>(ui::MainWindowContext{&clock_, Root()});
        app::WireResultWindows(window_->Hooks());
        window_->HooksChanged();
        window_->StartUp();
        if (!QTest::qWaitForWindowActive(window_.get())) qWarning("main window not active");
        return *window_;
    }

    // Triggers a menu item and runs `check` on the modal window it opens, then closes it.
    template <typename Window>
    void OpenFromMenu(const char* item, const std::function<void(Window&)>& check) {
        QAction* action = window_->findChild<QAction*>(QString::fromLatin1(item));
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        const int keyCount = window_->CurrentSection().KeyCount;
        const int romajiKeyCount = window_->CurrentSection().RomajiKeyCount;
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* w = qobject_cast<Window*>(QApplication::activeModalWidget());
            Closer closer{w};
            seen = w != nullptr;
            if (!w) return;
            QCOMPARE(w->pos(), window_->pos());
            QVERIFY(w->isModal());
            QCOMPARE(w->size(), QSize(656, 381));
            check(*w);
        });
        action->trigger();
        QVERIFY(seen);
        QCOMPARE(window_->CurrentSection().KeyCount, keyCount);
        QCOMPARE(window_->CurrentSection().RomajiKeyCount, romajiKeyCount);
    }

 private slots:
    void initTestCase() { widgets::InstallFontSubstitutions(); }

    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        clock_ = platform::FakeClock();
        clock_.SetSecondsSinceMidnight(10 * 3600);
    }

    void cleanup() {
        window_.reset();
        dir_.reset();
    }

    // F5, F6 and F7 name every control for assistive technology (lists by their columns).
    void windowsAreNamed_data() {
        QTest::addColumn<QString>("item");
        for (const char* item : {"mnuIchiran", "mnuSougou", "mnuJisseki"})
            QTest::newRow(item) << QString::fromLatin1(item);
    }
    void windowsAreNamed() {
        QFETCH(QString, item);
        Store(RunScript(InputMode::Romaji, 1, 0, 240, kDay));
        Start(InputMode::Romaji, 1);
        OpenFromMenu<QDialog>(qPrintable(item), [](QDialog& w) {
            const QStringList unnamed = window_test::UnnamedControls(&w);
            QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        });
    }

    // F5 in kana mode: R converts and back; clicks link the lists and leave the focus on OK.
    void resultsList() {
        Store(RunScript(InputMode::Kana, 0, 4, 250, kDay));  // 61 kana keys: 240 spm
        Store(RunScript(InputMode::Kana, 1, 0, 240, kDay));  // 80 kana keys: 250 spm
        Start(InputMode::Kana, 3);
        OpenFromMenu<views::ResultsListWindow>("mnuIchiran", [](views::ResultsListWindow& w) {
            QCOMPARE(w.objectName(), QStringLiteral("frmRanking"));
            QCOMPARE(w.windowTitle(), QStringLiteral("成績一覧　（かな入力）"));
            auto* list1 = w.findChild<QListWidget*>(QStringLiteral("List1"));
            auto* list2 = w.findChild<QListWidget*>(QStringLiteral("List2"));
            auto* label7 = w.findChild<QLabel*>(QStringLiteral("Label7"));
            auto* ok = w.findChild<QPushButton*>(QStringLiteral("Command1"));
            QCOMPARE(list1->count(), 194);
            QCOMPARE(list1->font().family(), QStringLiteral("ＭＳ ゴシック"));
            // Every caption shows whole; rows with and without a record need no side scrolling.
            QCOMPARE(layout_check::Faults(&w), QString());
            for (const QListWidget* list : w.findChildren<QListWidget*>())
                QVERIFY2(!list->horizontalScrollBar()->isVisible(), qPrintable(list->objectName()));
            screenshot::Save(&w, QStringLiteral("results-list.png"));
            QVERIFY(list2->item(0)->text().contains(QStringLiteral("250.000")));
            QVERIFY(list2->item(0)->text().endsWith(QStringLiteral(" 260101 JO")));
            QVERIFY(label7->isVisible());
            QCOMPARE(label7->text(), QStringLiteral("R換算(R)"));
            QCOMPARE(w.findChild<QLabel*>(QStringLiteral("BestSectionSpeed"))->text(),
                     QStringLiteral("250.000spm"));

            // R converts: the preamble section (101 romaji keys in 15.25 s) overtakes.
            Press(w.focusWidget(), Qt::Key_R);
            QCOMPARE(w.windowTitle(), QStringLiteral("成績一覧　（かな入力）　ローマ字換算"));
            QCOMPARE(label7->text(), QStringLiteral("戻る(R)"));
            QVERIFY(list2->item(0)->text().contains(QStringLiteral("397.377")));
            QCOMPARE(w.focusWidget(), ok);
            Press(w.focusWidget(), Qt::Key_Alt);
            QCOMPARE(w.windowTitle(), QStringLiteral("成績一覧　（かな入力）　ローマ字換算"));
            Press(w.focusWidget(), Qt::Key_R);
            QCOMPARE(w.windowTitle(), QStringLiteral("成績一覧　（かな入力）"));
            QVERIFY(list2->item(0)->text().contains(QStringLiteral("250.000")));

            // A heading selects nothing; a section row selects its row of the other list.
            Click(list1, 6);
            QCOMPARE(list2->currentRow(), -1);
            QCOMPARE(w.focusWidget(), ok);
            Click(list1, 7);  // chapter 1 section 0, the fastest
            QCOMPARE(list2->currentRow(), 0);
            QCOMPARE(w.focusWidget(), ok);
            Click(list2, 1);  // preamble section 4
            QCOMPARE(list1->currentRow(), 5);
        });
    }

    // F6 in romaji mode on chapter 9: its sections are listed, A-L choose another chapter, R
    // does nothing outside kana mode; a missing chapter keeps the box provisional and grey.
    void overallResults() {
        Store(RunScript(InputMode::Romaji, 9, 99, 200, kDay));
        Start(InputMode::Romaji, 9);
        OpenFromMenu<views::OverallResultsWindow>("mnuSougou", [](views::OverallResultsWindow& w) {
            QCOMPARE(w.objectName(), QStringLiteral("frmSougou"));
            QCOMPARE(w.windowTitle(), QStringLiteral("ホシカゼ憲法　　総合成績　（ローマ字入力）"));
            auto* list1 = w.findChild<QListWidget*>(QStringLiteral("List1"));
            auto* ok = w.findChild<QPushButton*>(QStringLiteral("Command1"));
            QCOMPARE(list1->item(0)->text(), QStringLiteral("　　　　　　第９章"));
            QCOMPARE(list1->count(), 3);
            QVERIFY(list1->item(1)->text().endsWith(QStringLiteral(" 260101 TH")));
            auto button = [&w](int c) {
                return w.findChild<QPushButton*>(QStringLiteral("ChapterButton_%1").arg(c));
            };
            QVERIFY(!button(9)->isEnabled());
            QCOMPARE(button(1)->text(), QStringLiteral("(&B)"));
            QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Speed_9"))->text(),
                     w.Model().Chapters[9].Speed);
            QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Speed_0"))->text(), QStringLiteral("-"));
            QCOMPARE(w.findChild<QLabel*>(QStringLiteral("MissRate_9"))->toolTip(),
                     w.Model().Chapters[9].MissTip);
            QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Provisional"))->text(),
                     QStringLiteral("( 仮・予測 )"));
            auto* points = w.findChild<QLabel*>(QStringLiteral("Points"));
            QCOMPARE(points->text(), w.Model().Box.Points);
            QCOMPARE(points->palette().color(QPalette::WindowText), QColor(128, 128, 128));
            for (int i = 0; i < 4; ++i) {
                QVERIFY(!w.findChild<QLabel*>(QStringLiteral("Class_%1").arg(i))->isEnabled());
            }
            QVERIFY(!w.findChild<QLabel*>(QStringLiteral("Label7"))->isVisible());

            list1->setFocus();
            Press(list1, Qt::Key_B);
            QCOMPARE(list1->item(0)->text(), QStringLiteral("　　　　　　第１章"));
            QCOMPARE(list1->count(), 21);
            QVERIFY(!button(1)->isEnabled());
            QVERIFY(button(9)->isEnabled());
            QCOMPARE(w.focusWidget(), ok);
            Press(ok, Qt::Key_R);
            QCOMPARE(w.windowTitle(), QStringLiteral("ホシカゼ憲法　　総合成績　（ローマ字入力）"));
            button(11)->click();
            QCOMPARE(list1->item(0)->text(), QStringLiteral("　　　　　　第１１章"));
        });
    }

    // F7 in English mode: the newest day first, paging to the older one, A-L choose the
    // chapter, other keys change nothing.
    void practiceHistory() {
        Store(RunScript(InputMode::English, 2, 1, 200, kDay));
        Store(RunScript(InputMode::English, 2, 1, 200, kDay));
        Store(RunScript(InputMode::English, 9, 0, 200, kDay + 3));
        Start(InputMode::English, 2);
        OpenFromMenu<views::PracticeHistoryWindow>(
            "mnuJisseki", [](views::PracticeHistoryWindow& w) {
                QCOMPARE(w.objectName(), QStringLiteral("frmRireki"));
                QCOMPARE(w.windowTitle(), QStringLiteral("ホシカゼ憲法　（英語入力）　　練習実績"));
                auto text = [&w](const char* name) {
                    return w.findChild<QLabel*>(QString::fromLatin1(name))->text();
                };
                auto* list1 = w.findChild<QListWidget*>(QStringLiteral("List1"));
                auto* scroll = w.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
                auto* ok = w.findChild<QPushButton*>(QStringLiteral("Command1"));
                QCOMPARE(layout_check::Faults(&w), QString());
                QCOMPARE(text("DayPosition"), QStringLiteral("1"));
                QCOMPARE(text("DayCount"), QStringLiteral("2"));
                QCOMPARE(text("DayDate"), QStringLiteral("26.01.04"));
                QCOMPARE(text("TotalDays"), QStringLiteral("2"));
                QCOMPARE(text("ChapterName_10"), QStringLiteral("Chapter10"));
                QVERIFY(scroll->isEnabled());
                QCOMPARE(scroll->maximum(), 2);
                QCOMPARE(list1->item(0)->text(), QStringLiteral("　　　　　　Chapter 2"));
                QVERIFY(
                    list1->item(2)->text().endsWith(QStringLiteral("     2      -     -    0")));

                scroll->setValue(2);
                QCOMPARE(text("DayPosition"), QStringLiteral("2"));
                QCOMPARE(text("DayDate"), QStringLiteral("26.01.01"));
                QVERIFY(list1->item(2)->text().endsWith(QStringLiteral("    2")));
                QVERIFY(!list1->item(2)->text().contains(QStringLiteral("      -   ")));

                Press(ok, Qt::Key_M);
                QCOMPARE(list1->item(0)->text(), QStringLiteral("　　　　　　Chapter 2"));
                Press(ok, Qt::Key_J);
                QCOMPARE(list1->item(0)->text(), QStringLiteral("　　　　　　Chapter 9"));
                QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("ChapterButton_9"))->isEnabled());
                QCOMPARE(text("DayPosition"), QStringLiteral("2"));
                QCOMPARE(w.focusWidget(), ok);
            });
    }

    // The days page from the keyboard: arrows one day, PageUp/PageDown five, Home and End the
    // newest and the oldest; in the section list only Left and Right page, Up and Down move in
    // the list.
    void practiceHistoryKeys() {
        for (int d = 0; d < 7; ++d) Store(RunScript(InputMode::Romaji, 1, 0, 200, kDay + d));
        Start(InputMode::Romaji, 1);
        OpenFromMenu<views::PracticeHistoryWindow>(
            "mnuJisseki", [](views::PracticeHistoryWindow& w) {
                auto* list1 = w.findChild<QListWidget*>(QStringLiteral("List1"));
                auto* scroll = w.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
                auto* ok = w.findChild<QPushButton*>(QStringLiteral("Command1"));
                auto* position = w.findChild<QLabel*>(QStringLiteral("DayPosition"));
                auto* date = w.findChild<QLabel*>(QStringLiteral("DayDate"));
                QCOMPARE(scroll->maximum(), 7);
                struct Step {
                    Qt::Key key;
                    bool inList;
                    int position;
                };
                const Step steps[] = {
                    {Qt::Key_Right, false, 2},    {Qt::Key_Down, false, 3},
                    {Qt::Key_Left, false, 2},     {Qt::Key_Up, false, 1},
                    {Qt::Key_PageDown, false, 6}, {Qt::Key_PageUp, false, 1},
                    {Qt::Key_End, false, 7},      {Qt::Key_Right, false, 7},
                    {Qt::Key_Home, false, 1},     {Qt::Key_Right, true, 2},
                    {Qt::Key_Down, true, 2},      {Qt::Key_Left, true, 1},
                };
                for (const Step& step : steps) {
                    QWidget* target = step.inList ? static_cast<QWidget*>(list1) : ok;
                    target->setFocus();
                    QTRY_COMPARE(w.focusWidget(), target);
                    Press(target, step.key);
                    QCOMPARE(position->text(), QString::number(step.position));
                    QCOMPARE(scroll->value(), step.position);
                    // Position p shows day 8 - p: the newest day is kDay + 6.
                    const QDate day = QDate(2026, 1, 1).addDays(7 - step.position);
                    QCOMPARE(date->text(), day.toString(QStringLiteral("yy.MM.dd")));
                }
                // In the list Down goes to its next row and leaves the day.
                list1->setFocus();
                QTRY_COMPARE(w.focusWidget(), static_cast<QWidget*>(list1));
                list1->setCurrentRow(3);
                Press(list1, Qt::Key_Down);
                QCOMPARE(list1->currentRow(), 4);
                QCOMPARE(position->text(), QStringLiteral("1"));
                screenshot::Save(&w, QStringLiteral("practice-history.png"));
            });
    }
};

QTEST_MAIN(ResultWindowsTest)
#include "result_windows_test.moc"
