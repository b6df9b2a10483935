// 苦手克服 opened from frmMain's menu over a practice log with one slow pair: the pair heads the
// list, the sections that hold it are offered, and the button sets the main window up to
// practise the chosen one. An empty log shows the hint.
#include "views/coach/coach_window.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

#include "app/wiring.h"
#include "coach/coach_model.h"
#include "coach/run_logging.h"
#include "platform/clock.h"
#include "platform/program_folder.h"
#include "records/record_folders.h"
#include "ui/main_window/main_window.h"
#include "widgets/fonts.h"
#include "widgets/modal.h"
#include "window_test_settings.h"

using corpus::InputMode;

namespace {

// Runs `look` on the first modal window that `open` opens.
bool WithModal(const std::function<void()>& open, const std::function<void(QDialog&)>& look) {
    // `seen` tells whether the answer callback ran at all; the callback is registered before
    // `open` runs, so it is already waiting when `open` shows a dialog.
    bool seen = false;
    widgets::AnswerNextModal([&](QDialog& d) {
        seen = true;
        look(d);
    });
    open();
    // Reached only when no dialog appeared; the caller then gets false and its QVERIFY fails.
    if (!seen) widgets::RequireModalAnswers(false);
    return seen;
}

// A run of section 3-10 typed 100 ms a key, after its first two keys typed ten times 400 ms
// apart: that pair is the one slow pair.
coach::LoggedRun SlowPairRun(int day) {
    // The run needs at least two keys, because the slow pair is keys[0] followed by keys[1].
    const std::vector<QString> keys = coach::SectionKeys(InputMode::Romaji, 3, 10, {});
    // The log begins with an Accepted record that has an empty key at time 0, which is the start
    // record that the practice-log tests skip when counting keys.
    std::vector<engine::KeystrokeRecord> log{{0, QString(), engine::StrokeKind::Accepted}};
    int t = 0;
    // Ten times over, keys[0] is at t and keys[1] is at t + 400, and t then moves on by 500. The
    // pair therefore takes 400 ms, against 100 ms for every other step, and t ends at 5000.
    for (int i = 0; i < 10; ++i) {
        log.push_back({t, keys[0], engine::StrokeKind::Completed});
        log.push_back({t + 400, keys[1], engine::StrokeKind::Completed});
        t += 500;
    }
    // The whole section then follows from t = 5000 at one key every 100 ms: key i is at 5000 +
    // 100·i.
    for (const QString& k : keys) {
        log.push_back({t, k, engine::StrokeKind::Completed});
        t += 100;
    }
    // Logged as a finished run of Romaji chapter 3, section 10, with the default spelling and the
    // given day.
    return coach::MakeLoggedRun({InputMode::Romaji, 3, true, 10}, {}, day, true, std::move(log));
}

}  // namespace

// Each test builds its own main window with Start and drops it in cleanup. The temporary folder
// and its practice log are filled once in initTestCase and shared by both tests.
class CoachWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<ui::MainWindow> window_;

    // The range settings for `mode` are written before the window is built. The hooks are wired
    // and announced before StartUp. The wait for exposure lets later key clicks reach the window.
    void Start(InputMode mode) {
        const QString root = dir_.path();
        QVERIFY(window_test::WriteRangeSettings(root, mode, 1, false, 0));
        window_ = std::make_unique<ui::MainWindow>(
            ui::MainWindowContext{&platform::ProgramClock(), root});
        app::WireProgressWindows(window_->Hooks());
        window_->HooksChanged();
        window_->StartUp();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

 private slots:
    void initTestCase() {
        widgets::InstallFontSubstitutions();
        // The record folders must exist before the practice log is opened in the same root.
        QVERIFY(records::CreateRecordFolders(dir_.path()));
        QString notice;
        auto log = coach::OpenPracticeLog(dir_.path(), QDate(2026, 1, 1), {}, &notice);
        QVERIFY(log);
        // Only one Romaji run is logged. The Kana test expects the empty hint, so it relies on the
        // coach looking only at runs of the window's mode.
        QVERIFY(log->Add(SlowPairRun(46000)));
    }
    // Resetting here closes the window, and any dialog it owns, before the next test's Start
    // builds a new one.
    void cleanup() { window_.reset(); }

    void weakPairAndItsSectionFromTheMenu() {
        Start(InputMode::Romaji);
        // The action is found by its object name, and it must be enabled and listed in the
        // mnuShousai menu before the shortcut is tried.
        auto* item = window_->findChild<QAction*>(QStringLiteral("mnuKokufuku"));
        QVERIFY(item && item->isEnabled());
        QCOMPARE(item->text(), QStringLiteral("苦手克服(&K)"));
        QVERIFY(window_->findChild<QMenu*>(QStringLiteral("mnuShousai"))->actions().contains(item));
        // These are the same keys that SlowPairRun used, so the expected pair text can be built
        // from them.
        const std::vector<QString> keys = coach::SectionKeys(InputMode::Romaji, 3, 10, {});
        int chapter = -1, section = -1;
        QVERIFY(WithModal(
            [&] {
                // Ctrl+Shift+K is sent to the window instead of triggering the action, so the
                // shortcut itself is exercised; the empty-log test uses trigger().
                QTest::keyClick(window_.get(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
            },
            [&](QDialog& d) {
                auto* coach = qobject_cast<views::CoachWindow*>(&d);
                QVERIFY(coach);
                // The slow pair is the only pair listed, shown as its first key, an arrow and its
                // second key.
                QCOMPARE(coach->PairList()->topLevelItemCount(), 1);
                QCOMPARE(coach->PairList()->topLevelItem(0)->text(0),
                         keys[0] + QStringLiteral(" → ") + keys[1]);
                // Each section entry is expected to end with the seconds saved per repetition.
                QVERIFY(coach->SectionList()->count() >= 1);
                QVERIFY(
                    coach->SectionList()->item(0)->text().endsWith(QStringLiteral(" 秒短縮 / 回")));
                // The selected section's text must carry the colour #c00000 in its HTML.
                QVERIFY(coach->SectionText()->toHtml().contains(QStringLiteral("#c00000")));
                // Row 0 is selected before the click. Chapter and section are read from Rows() so
                // that the later checks compare against what the dialog offered rather than fixed
                // numbers.
                coach->SectionList()->setCurrentRow(0);
                chapter = coach->Rows().Sections[0].Chapter;
                section = coach->Rows().Sections[0].Section;
                QTest::mouseClick(coach->PractiseButton(), Qt::LeftButton);
            }));
        // A failed QVERIFY inside the dialog callback only returns from that lambda. chapter then
        // stays -1, and this check makes the whole test fail.
        QVERIFY(chapter >= 0);
        // After the click, the window is in section mode and points at the chosen chapter and
        // section, both in its indices and in its Range.
        QVERIFY(window_->SectionMode());
        QCOMPARE(window_->ChapterIndex(), chapter);
        QCOMPARE(window_->SectionIndex(), section);
        QCOMPARE(window_->Range().SectionIndex, section);
    }

    void emptyLogShowsAHint() {
        Start(InputMode::Kana);
        QVERIFY(WithModal(
            [&] { window_->findChild<QAction*>(QStringLiteral("mnuKokufuku"))->trigger(); },
            [](QDialog& d) {
                // With no Kana runs logged, the summary label shows the empty hint and the
                // practise button is disabled.
                QCOMPARE(d.findChild<QLabel*>(QStringLiteral("lblSummary"))->text(),
                         views::CoachEmptyHint());
                QVERIFY(!d.findChild<QPushButton*>(QStringLiteral("cmdPractise"))->isEnabled());
                // The dialog is rejected so that the modal ends and WithModal can return.
                d.reject();
            }));
    }
};

QTEST_MAIN(CoachWindowTest)
#include "coach_window_test.moc"
