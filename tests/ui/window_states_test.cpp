// frmMain driven into a table of states (ready screens, runs with misses in every mode and
// lower-line setting, goal lamps, the race marker, a finished run). With
// HK_WINDOW_STATES=<folder> each state is saved as <tag>.png, so that two builds can be compared
// pixel by pixel after a change to how the window paints (README, performance).
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "platform/clock.h"
#include "platform/gui/key_codes.h"
#include "settings/settings_file.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_controls.h"
#include "ui/main_window/main_window_hooks.h"
#include "widgets/fonts.h"
#include "widgets/modal.h"
#include "window_keys.h"
#include "window_test_settings.h"

using corpus::InputMode;
using engine::RunPhase;

using window_test::ScanCodeOf;

// Each data row builds a fresh main window on a temporary folder, optionally plays one or two runs
// with scripted key presses, and saves the final window as <tag>.png; a record-detail dialog met
// on the way is saved as well. The window is given clock_, so the run times it sees come from the
// AdvanceMs calls made here.
class WindowStatesTest : public QObject {
    Q_OBJECT
    platform::FakeClock clock_;
    // Created anew in each states() call and reset at its end, so no row inherits another row's
    // window.
    std::unique_ptr<ui::MainWindow> w_;
    // Keys go to the focused widget when it belongs to the main window, otherwise to the central
    // widget.
    QWidget* Target() { return window_test::KeyTarget(w_.get(), w_->Controls().central); }
    void Send(int key, Qt::KeyboardModifiers m, quint32 scan, const QString& t) {
        window_test::SendKey(Target(), key, m, scan, t);
    }
    void TypeChar(QChar c) { window_test::TypeChar(Target(), c); }
    // Types up to n expected keys and stops early once the phase leaves Running. Each correct key
    // comes 170 ms after the previous one, and a miss adds 90 ms before its key; missEvery 0 means
    // no misses.
    void TypeExpected(int n, int missEvery) {
        for (int i = 0; i < n && w_->Controller().Phase() == RunPhase::Running; ++i) {
            clock_.AdvanceMs(170);
            // With missEvery 5, i is 4, 9, 14, …, so a miss comes before the 5th, 10th and 15th
            // correct key.
            if (missEvery && i % missEvery == missEvery - 1) {
                // The miss is the scan code for key code 0x5A with no Qt key in kana mode, and a
                // backquote character in the other modes.
                if (w_->Mode() == InputMode::Kana)
                    Send(Qt::Key_unknown, {}, ScanCodeOf(0x5A), {});
                else
                    TypeChar(QChar(u'`'));
                clock_.AdvanceMs(90);
            }
            // Text and KeyPos are read after any miss, so the next key always comes from the
            // controller's current position.
            const auto& text = w_->Controller().Text();
            const int pos = w_->Controller().KeyPos();
            if (w_->Mode() == InputMode::Kana) {
                // Kana codes of 1000 or more carry Shift: 1065 sends the scan code of 65 with
                // Shift, and 65 sends it without.
                const int code = text.KanaKeyCode[static_cast<size_t>(pos)];
                Send(Qt::Key_unknown, code >= 1000 ? Qt::ShiftModifier : Qt::NoModifier,
                     ScanCodeOf(code % 1000), {});
            } else {
                TypeChar(text.KeyChars[pos]);
            }
        }
    }
    // The clock and lamp timers have shown what the last key changed.
    void Settle() {
        // Waits for one timeout of each active timer and skips inactive ones, so the next grab
        // shows the last key's effect.
        for (QTimer* t : {w_->Controls().Timer1, w_->Controls().Timer3}) {
            if (!t->isActive()) continue;
            QSignalSpy tick(t, &QTimer::timeout);
            QVERIFY(tick.wait(20000));
        }
    }
    // processEvents lets pending paints land before the grab. Nothing is written when
    // HK_WINDOW_STATES is unset or empty.
    void Save(QWidget* w, const QString& name) {
        QApplication::processEvents();
        const QString out = qEnvironmentVariable("HK_WINDOW_STATES");
        if (!out.isEmpty()) QVERIFY(w->grab().save(QDir(out).filePath(name + ".png")));
    }
 private slots:
    void initTestCase() { widgets::InstallFontSubstitutions(); }
    void states_data() {
        // keys -1 means no run at all, just the ready screen. missEvery 0 means no misses. lower
        // goes to LowerDisplayMode. runs 2 adds a clean first run before the row's own run.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<bool>("sections");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("missEvery");
        QTest::addColumn<int>("runs");
        QTest::newRow("romaji-ready") << 0 << 1 << false << 0 << 0 << -1 << 0 << 1;
        QTest::newRow("romaji-ch1-run") << 0 << 1 << false << 0 << 0 << 140 << 7 << 1;
        QTest::newRow("romaji-ch1-run-lower1") << 0 << 1 << false << 0 << 1 << 60 << 5 << 1;
        QTest::newRow("romaji-sec-run-lower2") << 0 << 3 << true << 2 << 2 << 40 << 6 << 1;
        QTest::newRow("kana-ready") << 1 << 0 << false << 0 << 0 << -1 << 0 << 1;
        QTest::newRow("kana-ch3-run") << 1 << 3 << false << 0 << 0 << 120 << 9 << 1;
        QTest::newRow("kana-sec-run") << 1 << 9 << true << 1 << 0 << 30 << 4 << 1;
        QTest::newRow("english-ready-sec") << 2 << 9 << true << 0 << 0 << -1 << 0 << 1;
        QTest::newRow("english-ch1-run") << 2 << 1 << false << 0 << 0 << 400 << 11 << 1;
        QTest::newRow("english-sec-race-lamps") << 2 << 9 << true << 1 << 0 << 100 << 13 << 2;
        QTest::newRow("kana-sec-lamps-lower1") << 1 << 9 << true << 1 << 1 << 25 << 6 << 2;
        // 100000 keys types until the run leaves Running, so the saved screen is a finished run.
        QTest::newRow("english-sec-end") << 2 << 9 << true << 1 << 0 << 100000 << 0 << 1;
    }
    void states() {
        QFETCH(int, mode);
        QFETCH(int, chapter);
        QFETCH(bool, sections);
        QFETCH(int, section);
        QFETCH(int, lower);
        QFETCH(int, keys);
        QFETCH(int, missEvery);
        QFETCH(int, runs);
        // The settings (and Race.ini) are written into this folder before the window is built with
        // it.
        QTemporaryDir dir;
        clock_ = platform::FakeClock();
        // 10 * 3600 seconds after midnight puts each row's clock at 10:00.
        clock_.SetSecondsSinceMidnight(10 * 3600);
        settings::SettingsFile s =
            window_test::RangeSettings(InputMode(mode), chapter, sections, section);
        s.GoalSet = {true, true, true};
        s.LowerDisplayMode = static_cast<std::uint8_t>(lower);
        QVERIFY(settings::SaveSettingsTo(dir.path() + "/ComHK.hkz", s).ok);
        // Race.ini is written only for two-run rows, with RaceOwnBest set for all three modes.
        if (runs == 2) {
            QFile race(dir.path() + "/Race.ini");
            QVERIFY(race.open(QIODevice::WriteOnly));
            race.write("[RaceOwnBest]\r\nRomaji=true\r\nKana=true\r\nEnglish=true\r\n");
        }
        w_ = std::make_unique<ui::MainWindow>(ui::MainWindowContext{&clock_, dir.path()});
        // The hook is set before HooksChanged and StartUp, so the real record-detail dialog opens,
        // and the modal answers below can save it.
        w_->Hooks().ShowRecordDetail = ui::OpenRecordDetail;
        w_->HooksChanged();
        w_->StartUp();
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
        // keys -1 skips the loop, so ready rows save the screen as StartUp left it.
        for (int run = 0; keys >= 0 && run < runs; ++run) {
            const bool last = run == runs - 1;
            QTRY_VERIFY_WITH_TIMEOUT(w_->Controls().Start->isEnabled(), 20000);
            w_->Controls().Start->click();
            clock_.AdvanceMs(100);
            QTRY_COMPARE_WITH_TIMEOUT(w_->Controller().Phase(), RunPhase::Running, 20000);
            // The rank-in dialog, the record detail (saved too) and any warning.
            const QString tag = QString::fromLatin1(QTest::currentDataTag());
            // Three answers are queued per run, each accepting the next dialog. A dialog named
            // FormD is also saved, e.g. english-sec-race-lamps-detail0 and -detail1.
            for (int i = 0; i < 3; ++i) {
                widgets::AnswerNextModal([this, tag, run](QDialog& d) {
                    if (d.objectName() == QLatin1String("FormD")) {
                        QVERIFY(QTest::qWaitForWindowExposed(&d));
                        Save(&d, QStringLiteral("%1-detail%2").arg(tag).arg(run));
                    }
                    d.accept();
                });
            }
            // Only the last run uses the row's keys and misses. Earlier runs type cleanly until
            // the run ends.
            TypeExpected(last ? keys : 100000, last ? missEvery : 0);
            // A run still going after the row's keys gets one more miss 120 ms later, so its last
            // key is a miss.
            if (last && missEvery && w_->Controller().Phase() == RunPhase::Running) {
                clock_.AdvanceMs(120);
                if (w_->Mode() == InputMode::Kana)
                    Send(Qt::Key_unknown, {}, ScanCodeOf(0x5A), {});
                else
                    TypeChar(QChar(u'`'));
            }
            clock_.AdvanceMs(40);
            Settle();
            widgets::RequireModalAnswers(false);
        }
        Save(w_.get(), QString::fromLatin1(QTest::currentDataTag()));
        widgets::RequireModalAnswers(false);
        // The window is destroyed before dir goes out of scope, so the window never outlives its
        // folder.
        w_.reset();
    }
};

QTEST_MAIN(WindowStatesTest)
#include "window_states_test.moc"
