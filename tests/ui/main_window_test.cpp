// The real frmMain under the offscreen platform: typed runs in every mode, the dialogs of a
// run, interruptions, the menus' states, the settings across a restart. Time comes from a fake
// clock; the program folder is a temporary folder; modal windows get their answers set before
// the call that opens them.
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "accessibility_walk.h"
#include "app/wiring.h"
#include "layout_check.h"
#include "platform/clock.h"
#include "platform/gui/key_codes.h"
#include "platform/gui/miss_sound.h"
#include "records/completion.h"
#include "records/record_files.h"
#include "records/record_folders.h"
#include "records/run_file.h"
#include "settings/display_options.h"
#include "settings/settings_file.h"
#include "settings/text_size.h"
#include "ui/main_window/miss_limit_warning.h"
#include "ui/main_window/race_marker.h"
#include "views/display_dialog/display_dialog.h"
#include "widgets/accessibility.h"
#include "widgets/scheme_colours.h"
#include "views/rank_in/rank_in_dialog.h"
#include "widgets/cell_grid.h"
#include "widgets/fonts.h"
#include "widgets/live_number.h"
#include "widgets/modal.h"
#include "widgets/twips.h"
#include "window_keys.h"
#include "window_test_settings.h"

using corpus::InputMode;
using engine::RunPhase;

namespace {

// What a modal window showed before it was answered.
struct ModalSeen {
    QString Name;   // objectName
    QString Text;   // rank-in: Label1 Label2 Label3; message boxes and warnings: the message
    QPoint Offset;  // its position relative to the main window
};

// Answers the next `count` modal windows as a user closes them, noting what each showed.
class ModalAnswers {
 public:
    ModalAnswers(QWidget* main, int count) : main_(main) {
        for (int i = 0; i < count; ++i) widgets::AnswerNextModal([this](QDialog& d) { Answer(d); });
    }
    QList<ModalSeen> seen;

 private:
    void Answer(QDialog& w) {
        ModalSeen s;
        s.Name = w.objectName();
        s.Offset = w.frameGeometry().topLeft() - main_->frameGeometry().topLeft();
        if (auto* rankIn = qobject_cast<views::RankInDialog*>(&w)) {
            auto text = [rankIn](const char* name) {
                auto* l = rankIn->findChild<QLabel*>(QLatin1String(name));
                return l->isVisibleTo(rankIn) ? l->text() : QString();
            };
            s.Text = text("Label1") + u'|' + text("Label2") + u'|' + text("Label3");
            rankIn->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(&w)) {
            s.Text = box->text();
            box->accept();
        } else if (auto* warning = qobject_cast<ui::MissLimitWarning*>(&w)) {
            s.Text = warning->Message();
            warning->accept();
        }
        seen << s;
    }

    QWidget* main_;
};

// What a window announced to assistive technology.
class Announcements : public QObject {
 public:
    explicit Announcements(QWidget* window) {
        connect(&widgets::Announcements(), &widgets::Announcer::Announced, this,
                [this, window](QWidget* source, const QString& text) {
                    if (source == window) texts << text;
                });
    }
    QStringList texts;
};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

 private:
    std::unique_ptr<QTemporaryDir> dir_;
    platform::FakeClock clock_;
    std::unique_ptr<ui::MainWindow> window_;
    QList<records::DetailSource> details_;
    bool keyEventTimes_ = false;

    QString Root() const { return dir_->path(); }

    // Writes a settings file that starts the program on a range with the countdown off.
    void WriteSettings(InputMode mode, int chapter, bool sectionMode, int section,
                       const std::function<void(settings::SettingsFile&)>& more = {}) {
        QVERIFY(window_test::WriteRangeSettings(Root(), mode, chapter, sectionMode, section, more));
    }

    ui::MainWindow& Start() {
        window_ = std::make_unique<ui::MainWindow>(
            ui::MainWindowContext{&clock_, Root(), keyEventTimes_});
        window_->Hooks().ShowRecordDetail = [this](ui::MainWindow&, records::DetailSource s) {
            details_ << s;
        };
        window_->HooksChanged();
        window_->StartUp();
        if (!QTest::qWaitForWindowActive(window_.get())) qWarning("main window not active");
        return *window_;
    }

    ui::MainWindow& W() { return *window_; }
    template <typename T>
    T* Find(const QString& name) {
        T* child = window_->findChild<T*>(name);
        if (child == nullptr) qWarning("no control %s", qPrintable(name));
        return child;
    }
    QLabel* Label(const QString& name) { return Find<QLabel>(name); }
    // KeikaTime and Label21_2, the numbers the clock refreshes.
    widgets::LiveNumber* Number(const QString& name) { return Find<widgets::LiveNumber>(name); }
    // A painted cell of the practice lines or the lamps ("lblKana_3", "lblBig_2", "Indicator_0").
    widgets::CellRef Cell(const QString& name) {
        const widgets::CellRef cell = widgets::FindCell(window_.get(), name);
        if (!cell) qWarning("no cell %s", qPrintable(name));
        return cell;
    }
    QString CellText(const QString& name) {
        const widgets::CellRef c = Cell(name);
        return c.Grid->Text(c.Index);
    }
    QColor CellColour(const QString& name) {
        const widgets::CellRef c = Cell(name);
        return c.Grid->Colour(c.Index);
    }
    QAction* Action(const QString& name) { return Find<QAction>(name); }
    bool MenuEnabled(const QString& name) { return Find<QMenu>(name)->menuAction()->isEnabled(); }
    RunPhase Phase() { return W().Controller().Phase(); }

    QWidget* KeyTarget() { return window_test::KeyTarget(window_.get(), W().Controls().central); }

    void SendKey(int qtKey, Qt::KeyboardModifiers mods, quint32 scan, const QString& text) {
        window_test::SendKey(KeyTarget(), qtKey, mods, scan, text);
    }

    // A character as the keyboard delivers it (romaji and English).
    void Type(QChar c) { window_test::TypeChar(KeyTarget(), c); }
    void Type(const QString& text) {
        for (QChar c : text) {
            clock_.AdvanceMs(150);
            Type(c);
        }
    }
    // A physical key by its key code, as X delivers it (scan code), with or without Shift.
    void PressKey(int vk, bool shift) {
        const quint32 scan = window_test::ScanCodeOf(vk);
        QVERIFY(scan != 0);
        SendKey(Qt::Key_unknown, shift ? Qt::ShiftModifier : Qt::NoModifier, scan, QString());
    }
    void PressEsc() { SendKey(Qt::Key_Escape, Qt::NoModifier, 9, QStringLiteral("\x1b")); }

    // READY (or Enter on the list), then "GO!".
    void StartRun() {
        QCOMPARE(Phase(), RunPhase::Ready);
        if (W().SectionMode()) {
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(),
                                      static_cast<QWidget*>(W().Controls().List1), 20000);
            SendKey(Qt::Key_Return, Qt::NoModifier, 36, QStringLiteral("\r"));
        } else {
            W().Controls().Start->click();
        }
        QCOMPARE(Phase(), RunPhase::Countdown);
        clock_.AdvanceMs(100);
        QTRY_COMPARE_WITH_TIMEOUT(Phase(), RunPhase::Running, 20000);
    }

    // Types every expected key, 150 ms apart, until the run ends.
    void TypeToTheEnd() {
        const InputMode mode = W().Mode();
        for (int guard = 0; guard < 5000 && Phase() == RunPhase::Running; ++guard) {
            clock_.AdvanceMs(150);
            const auto& text = W().Controller().Text();
            const int pos = W().Controller().KeyPos();
            if (mode == InputMode::Kana) {
                const int code = text.KanaKeyCode[static_cast<size_t>(pos)];
                PressKey(code % 1000, code >= 1000);
            } else {
                Type(text.KeyChars[pos]);
            }
        }
        QCOMPARE(Phase(), RunPhase::Ready);
    }

    records::HistoryTotals History(InputMode mode) {
        return records::ReadHistoryTotalsFile(records::HistoryTotalsFilePath(Root(), mode));
    }

 private slots:
    void initTestCase() { widgets::InstallFontSubstitutions(); }

    void init() {
        widgets::RequireModalAnswers(true);
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        clock_ = platform::FakeClock();
        clock_.SetSecondsSinceMidnight(10 * 3600);
        details_.clear();
        keyEventTimes_ = false;
    }

    void cleanup() {
        window_.reset();
        dir_.reset();
        const int unanswered = widgets::UnansweredModals();
        const int unused = widgets::PendingModalAnswers();
        widgets::RequireModalAnswers(false);
        QCOMPARE(unanswered, 0);
        QCOMPARE(unused, 0);
    }

    // First start: the settings file is created and the window comes up in its fresh state.
    // Within each menu (and the menu bar) no two items share a mnemonic letter, so Alt and the
    // letter always reach one item; the items added beyond the first menus have theirs too.
    void menuMnemonics() {
        Start();
        static const QRegularExpression mnemonic(QStringLiteral("&([^&])"));
        QList<const QWidget*> menus{W().menuBar()};
        for (const QMenu* m : W().findChildren<QMenu*>()) menus << m;
        for (const QWidget* menu : menus) {
            QMap<QChar, QString> seen;
            for (const QAction* a : menu->actions()) {
                if (a->isSeparator() || !a->isVisible()) continue;
                const QRegularExpressionMatch match = mnemonic.match(a->text());
                if (!match.hasMatch()) continue;
                const QChar letter = match.captured(1).at(0).toUpper();
                QVERIFY2(!seen.contains(letter),
                         qPrintable(
                             QStringLiteral("%1: %2 and %3 share %4")
                                 .arg(menu->objectName(), seen.value(letter), a->text(), letter)));
                seen.insert(letter, a->text());
            }
        }
        for (const char* name : {"mnuGraph", "mnuNigate", "mnuKokufuku"})
            QVERIFY2(mnemonic.match(Action(QString::fromLatin1(name))->text()).hasMatch(), name);
    }

    void firstStart() {
        Start();
        QFile file(Root() + QStringLiteral("/ComHK.hkz"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count("\r\n"), 440);
        for (const QString& d : records::RecordFolderNames()) {
            QVERIFY2(QDir(Root()).exists(QString(d).replace(u'\\', u'/')), qPrintable(d));
        }
        QCOMPARE(W().windowTitle(), QStringLiteral("ホシカゼ憲法  （日本語ローマ字入力）"));
        QVERIFY(Action("mnuRome")->isChecked());
        QVERIFY(!Action("mnuKana")->isChecked());
        QVERIFY(Action("mnuZenbun")->isChecked());
        QCOMPARE(Action("mnuZenbun")->text(), QStringLiteral("【 前 文 】(&A)"));
        QCOMPARE(Action("mnu3Sho")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
        QCOMPARE(Action("mnuKana")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F2));
        QCOMPARE(Action("mnuRenshuu")->text(), QStringLiteral("段落別練習(&N)"));
        QVERIFY(!Action("mnuRenshuu")->isChecked());
        QCOMPARE(Label("Label1_5")->text(),
                 QStringLiteral("Ctrl+A～L 章を選ぶ　Ctrl+N 段落別練習"));
        QVERIFY(Action("mnu3")->isChecked());
        QVERIFY(!Action("mnu0")->isChecked());
        QVERIFY(Action("mnuOtoY")->isChecked());
        QVERIFY(!Action("mnuOtoN")->isChecked());
        QVERIFY(Action("mnuBigY")->isChecked());
        QVERIFY(!Action("mnuKako10")->isEnabled());
        QVERIFY(!Action("mnuBest")->isEnabled());
        QCOMPARE(W().Settings().MissRateLimit, 25.0f);
        QCOMPARE(W().Settings().IndicatorStep[0], settings::kDefaultIndicatorSteps);
        QCOMPARE(W().Settings().IndicatorStep[1], settings::IndicatorSteps{});
        QCOMPARE(Label("Label7")->text(), QStringLiteral("【 前 文 】"));
        QCOMPARE(Number("Label21_0")->text(), QStringLiteral("1479 打"));
        QCOMPARE(Label("Label10")->text(), QStringLiteral("-"));
        QCOMPARE(Number("KeikaTime")->text(), QStringLiteral(" 0.0 "));
        QCOMPARE(Label("Label14_0")->text(), QStringLiteral("-"));
        QCOMPARE(Label("Label15_14")->text(), QStringLiteral("15"));
        QVERIFY(!Find<QListWidget>("List1")->isVisible());
        QVERIFY(Find<QPushButton>("Start")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Find<QPushButton>("Start")));
        QCOMPARE(Cell("lblKana_0").Grid->CellGeometry(0).x(), widgets::Px(345));
        QCOMPARE(Cell("lblKana_39").Grid->CellGeometry(39),
                 widgets::TwipsRect(345 + 240, 945 + 270, 240, 255));
        QCOMPARE(Find<QTimer>("Timer1")->interval(), 20);
        QCOMPARE(Find<QTimer>("Timer1")->timerType(), Qt::PreciseTimer);
        QCOMPARE(Find<QTimer>("Timer2")->interval(), 50);
        QCOMPARE(Find<QTimer>("Timer3")->interval(), 50);
        QVERIFY(!W().SaveBlocked());
    }

    // A section typed to the end: rank-in dialog, record detail, files, refreshed best times.
    void sectionRunToTheEnd_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("romaji") << int(InputMode::Romaji);
        QTest::newRow("kana") << int(InputMode::Kana);
        QTest::newRow("english") << int(InputMode::English);
    }
    void sectionRunToTheEnd() {
        QFETCH(int, mode);
        const auto m = InputMode(mode);
        WriteSettings(m, 9, true, 1);
        Start();
        QVERIFY(Find<QListWidget>("List1")->isVisible());
        QCOMPARE(Find<QListWidget>("List1")->currentRow(), 1);
        const int keys = W().CurrentSection().KeyCount;
        QCOMPARE(Number("Label21_0")->text(), QStringLiteral("%1 打").arg(keys));
        ModalAnswers watcher(&W(), 1);
        StartRun();
        QVERIFY(!CellText("lblKana_0").isEmpty());
        TypeToTheEnd();

        QCOMPARE(watcher.seen.size(), 1);
        QCOMPARE(watcher.seen[0].Name, QStringLiteral("frmDialog"));
        QCOMPARE(watcher.seen[0].Text, QStringLiteral("|新記録樹立！|おめでとうございます"));
        QCOMPARE(watcher.seen[0].Offset.y(), widgets::Px(1515));
        QCOMPARE(details_, QList<records::DetailSource>{records::DetailSource::LastRun});

        const float seconds = keys * 0.15f;
        const auto practice =
            records::ReadSectionRankFile(records::PracticeRankFilePath(Root(), m, 9));
        QCOMPARE(practice[1][0].Seconds, seconds);
        QCOMPARE(practice[1][0].Misses, 0);
        const engine::RunRange range{m, 9, true, 1};
        for (auto kind : {records::RunFileKind::LastRun, records::RunFileKind::BestRun}) {
            const auto file = records::ReadRunFile(records::RunFilePath(Root(), m, kind, 9, 1),
                                                   records::RunFileForm::Section());
            QCOMPARE(file.Header.RunSeconds, seconds);
            QCOMPARE(file.Header.Rank, 1);
            QCOMPARE(file.StrokeCount, keys);
        }
        const auto history = History(m);
        QCOMPARE(history.Slots[static_cast<size_t>(records::SectionSlotOf(range))].Runs, 1);
        QCOMPARE(history.Interruptions, 0);

        // Back in Ready with the refreshed best times.
        QCOMPARE(Phase(), RunPhase::Ready);
        QVERIFY(Find<QPushButton>("Start")->isEnabled());
        QVERIFY(Find<QListWidget>("List1")->isVisible());
        QCOMPARE(Label("Label14_0")->text(), QStringLiteral("400.00"));
        QVERIFY(Label("Label16_0")->text() != QStringLiteral("-"));
        QCOMPARE(Label("Label14_1")->text(), QStringLiteral("-"));
        QVERIFY(Action("mnuKako10")->isEnabled());
        QVERIFY(Action("mnuBest")->isEnabled());
        QVERIFY(CellText("lblKana_0").isEmpty());
        QCOMPARE(Label("Label10")->text(), QStringLiteral("-"));
    }

    // A key keeps the time it was pressed (its event's timestamp): while the window was busy
    // for 600 ms, three keys were pressed 150 ms apart, and the log keeps those intervals.
    void keyTimesFromTheKeyEvents() {
        keyEventTimes_ = true;
        WriteSettings(InputMode::English, 9, true, 1);
        Start();
        StartRun();
        const QString keys = W().Controller().Text().KeyChars.left(4);
        const auto press = [this](QChar c, quint64 stamp) {
            QKeyEvent event(QEvent::KeyPress, int(c.toUpper().unicode()),
                            c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, 0, 0, 0,
                            QString(c));
            event.setTimestamp(stamp);
            QApplication::sendEvent(KeyTarget(), &event);
        };
        clock_.AdvanceMs(300);
        press(keys[0], 70000);
        const qint64 first = clock_.NowMs();
        clock_.AdvanceMs(600);
        for (int i = 1; i < 4; ++i) press(keys[i], 70000 + 150 * i);
        const auto& log = W().Controller().KeystrokeLog();
        QCOMPARE(log.size(), size_t(5));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(log[size_t(i) + 1].Kind == engine::StrokeKind::Missed, false);
            QCOMPARE(log[size_t(i) + 1].Time, std::int32_t(first + 150 * i));
        }
    }

    // A slower second run: 2nd place, the best run and its file stay.
    void secondRunRanksSecond() {
        WriteSettings(InputMode::English, 9, true, 1);
        Start();
        ModalAnswers watcher(&W(), 2);
        StartRun();
        TypeToTheEnd();
        StartRun();
        clock_.AdvanceMs(2000);
        Announcements announced(&W());
        TypeToTheEnd();
        QCOMPARE(watcher.seen.size(), 2);
        QCOMPARE(watcher.seen[1].Text, QStringLiteral("2|位にランクイン！|おめでとうございます"));
        // A screen reader hears the result, then the rank.
        QCOMPARE(announced.texts.size(), 2);
        QVERIFY2(QRegularExpression(QStringLiteral("^完了。レベル [A-Z]+、SPM \\d+\\.\\d$"))
                     .match(announced.texts[0])
                     .hasMatch(),
                 qPrintable(announced.texts[0]));
        QCOMPARE(announced.texts[1], QStringLiteral("自己ベスト 2 位に入りました"));
        const auto best = records::ReadRunFile(
            records::RunFilePath(Root(), InputMode::English, records::RunFileKind::BestRun, 9, 1),
            records::RunFileForm::Section());
        const auto last = records::ReadRunFile(
            records::RunFilePath(Root(), InputMode::English, records::RunFileKind::LastRun, 9, 1),
            records::RunFileForm::Section());
        QCOMPARE(best.Header.Rank, 1);
        QCOMPARE(last.Header.Rank, 2);
        QCOMPARE(last.Header.RunSeconds - best.Header.RunSeconds, 2.0f);
        QVERIFY(Label("Label14_1")->text() != QStringLiteral("-"));
    }

    // Racing the best run, an option of the program's own kept per input mode in "Race.ini":
    // the underline follows the stored best run's pace, the end shows the difference to it.
    void raceOwnBest() {
        WriteSettings(InputMode::English, 9, true, 1);
        Start();
        QAction* race = Action("mnuRace");
        QVERIFY(!race->isChecked());
        race->trigger();
        QFile file(Root() + QStringLiteral("/Race.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("English=true"));
        auto* mark = Find<QFrame>("GhostMark");
        QLabel* result = Label("lblGhost");

        ModalAnswers watcher(&W(), 2);
        StartRun();
        TypeToTheEnd();  // nothing to race yet
        QVERIFY(!mark->isVisible());
        QVERIFY(!result->isVisible());

        StartRun();
        // The best run typed a key every 150 ms: 460 ms after "GO!" it stands on the fourth
        // character.
        clock_.AdvanceMs(460);
        const QRect cell = Cell("lblKana_3").Grid->CellGeometry(3);
        QTRY_COMPARE_WITH_TIMEOUT(mark->geometry().left(), cell.left(), 20000);
        QVERIFY(mark->isVisible());
        QCOMPARE(mark->geometry().bottom(), cell.bottom());
        clock_.AdvanceMs(1000);
        TypeToTheEnd();
        QVERIFY(!mark->isVisible());
        QVERIFY(result->isVisible());
        QCOMPARE(result->text(), QStringLiteral("自己ベスト比 +1.46 秒"));
        // Slower than the best: the colour of being behind.
        QCOMPARE(result->palette().color(QPalette::WindowText), ui::kGhostBehindColor);
    }

    // A whole chapter: the chapter table and the through tables of its sections.
    void wholeChapterRun() {
        WriteSettings(InputMode::Romaji, 9, false, 0);
        Start();
        QCOMPARE(Label("Label7")->text(), QStringLiteral("【 ９章　改正 】"));
        ModalAnswers watcher(&W(), 1);
        StartRun();
        TypeToTheEnd();
        QCOMPARE(watcher.seen.size(), 1);
        const auto chapters =
            records::ReadChapterRankFile(records::ChapterRankFilePath(Root(), InputMode::Romaji));
        QCOMPARE(chapters[9][0].Seconds, 407 * 0.15f);
        const auto through = records::ReadSectionRankFile(
            records::ThroughRankFilePath(Root(), InputMode::Romaji, 9));
        QVERIFY(!records::IsEmptySlot(through[0][0].Seconds));
        QVERIFY(!records::IsEmptySlot(through[1][0].Seconds));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(),
                                  static_cast<QWidget*>(Find<QPushButton>("Start")), 20000);
    }

    // Esc, redo and a mode change abandon a run; only a running run is accounted.
    void interruptions_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("running");
        QTest::newRow("Esc in the countdown") << "esc" << false;
        QTest::newRow("Esc while running") << "esc" << true;
        QTest::newRow("redo while running") << "mnuYarinaoshi" << true;
        QTest::newRow("mode change while running") << "mnuKana" << true;
        QTest::newRow("chapter change while running") << "mnu2Sho" << true;
    }
    void interruptions() {
        QFETCH(QString, how);
        QFETCH(bool, running);
        WriteSettings(InputMode::Romaji, 9, false, 0, [](settings::SettingsFile& s) {
            s.CountdownSetting = 0;  // three seconds
        });
        Start();
        W().Controls().Start->click();
        QCOMPARE(Phase(), RunPhase::Countdown);
        if (running) {
            clock_.AdvanceMs(3100);
            QTRY_COMPARE_WITH_TIMEOUT(Phase(), RunPhase::Running, 20000);
            Type(QStringLiteral("kon"));
            clock_.AdvanceMs(5000 - 450);
        }
        if (how == QLatin1String("esc")) {
            PressEsc();
        } else {
            Action(how)->trigger();
        }
        QCOMPARE(Phase(), RunPhase::Ready);
        QVERIFY(!Find<QTimer>("Timer1")->isActive());
        QVERIFY(!Find<QTimer>("Timer2")->isActive());
        const auto history = History(InputMode::Romaji);
        QCOMPARE(history.Interruptions, running ? 1 : 0);
        QCOMPARE(history.LostSeconds, running ? 5.0f : 0.0f);
        if (how == QLatin1String("mnuKana")) {
            QCOMPARE(W().windowTitle(), QStringLiteral("ホシカゼ憲法  （日本語かな入力）"));
            QVERIFY(Action("mnuKana")->isChecked());
            QVERIFY(!Action("mnuRome")->isChecked());
        }
        if (how == QLatin1String("mnu2Sho")) {
            QVERIFY(Action("mnu2Sho")->isChecked());
            QVERIFY(!Action("mnu9Sho")->isChecked());
        }
        QCOMPARE(Label("Label3")->text(), QString());
        QVERIFY(CellText("lblKana_0").isEmpty());
    }

    // The menus a run disables, and their return.
    void menusDuringRun() {
        WriteSettings(InputMode::Romaji, 9, true, 0);
        Start();
        const QStringList runMenus = {"mnuTrial", "mnuShousai", "mnuOption", "mnuSekai"};
        const QStringList freeMenus = {"mnuFile", "mnuMode", "mnuHelp"};
        for (const QString& m : runMenus + freeMenus) QVERIFY2(MenuEnabled(m), qPrintable(m));
        StartRun();
        for (const QString& m : runMenus) QVERIFY2(!MenuEnabled(m), qPrintable(m));
        for (const QString& m : freeMenus) QVERIFY2(MenuEnabled(m), qPrintable(m));
        QVERIFY(!Find<QPushButton>("Start")->isEnabled());
        QVERIFY(!Find<QListWidget>("List1")->isVisible());
        QCOMPARE(QApplication::focusWidget(), W().Controls().central);
        QVERIFY(!W().Controls().central->testAttribute(Qt::WA_InputMethodEnabled));
        QCOMPARE(Label("Label3")->text(), QStringLiteral(" GO!"));
        QCOMPARE(Label("Label3")->palette().color(QPalette::WindowText), QColor(Qt::red));
        PressEsc();
        for (const QString& m : runMenus + freeMenus) QVERIFY2(MenuEnabled(m), qPrintable(m));
        QVERIFY(Find<QListWidget>("List1")->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Find<QListWidget>("List1")));
    }

    // The live labels follow the typing; a miss shows red in both lines.
    void liveStatusAndMiss() {
        WriteSettings(InputMode::English, 9, true, 1);
        Start();
        StartRun();
        Type(QStringLiteral("Amen"));
        QCOMPARE(Number("Label21_0")->text(), QStringLiteral("4 打"));
        QCOMPARE(CellColour("lblKana_3"), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(CellText("lblBig_2"), QStringLiteral("d"));
        clock_.AdvanceMs(100);
        Type(QChar(u'x'));
        QCOMPARE(Number("lblMissNo")->text(), QStringLiteral("1"));
        QCOMPARE(CellColour("lblKana_4"), QColor(Qt::red));
        QCOMPARE(CellColour("lblBig_2"), QColor(Qt::red));
        QTRY_COMPARE_WITH_TIMEOUT(Number("Label21_2")->text(), QStringLiteral("1 "), 20000);
        QVERIFY(Label("Label17")->width() > 0);
        PressEsc();
    }

    // A missed space shows a red "_" that can be seen in both lines, whatever their font.
    void missedSpaceIsVisible_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<bool>("sectionMode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("upperCell");
        QTest::newRow("romaji, the preamble's first blank")
            << int(InputMode::Romaji) << 0 << false << QString() << "lblKana_0";
        QTest::newRow("English, a blank between words")
            << int(InputMode::English) << 9 << true << "Amendments"
            << "lblKana_10";
    }
    void missedSpaceIsVisible() {
        QFETCH(int, mode);
        QFETCH(int, chapter);
        QFETCH(bool, sectionMode);
        QFETCH(QString, typed);
        QFETCH(QString, upperCell);
        WriteSettings(InputMode(mode), chapter, sectionMode, 1);
        Start();
        StartRun();
        Type(typed);
        clock_.AdvanceMs(150);
        Type(QChar(u'q'));
        QCOMPARE(Number("lblMissNo")->text(), QStringLiteral("1"));
        for (const QString& name : {upperCell, QStringLiteral("lblBig_2")}) {
            const widgets::CellRef cell = Cell(name);
            QCOMPARE(cell.Grid->Text(cell.Index), QStringLiteral("_"));
            const QImage image = cell.Grid->grab(cell.Grid->CellRect(cell.Index)).toImage();
            int red = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.red() - c.green() > 60 && c.red() - c.blue() > 60) ++red;
                }
            }
            QVERIFY2(red > 0, qPrintable(name));
        }
        PressEsc();
    }

    // The display options: the practice cells take the scheme's colours, a miss is also
    // underlined when asked, and each miss plays one sound at the chosen volume unless the
    // sound is off. Without the options file everything is as it has always been.
    void displayOptionsInARun_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("soundOff");
        QTest::addColumn<int>("scheme");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<int>("sounds");
        QTest::newRow("no file") << QByteArray() << false << int(settings::ColourSchemeId::Standard)
                                 << false << 1;
        QTest::newRow("sound off")
            << QByteArray() << true << int(settings::ColourSchemeId::Standard) << false << 0;
        QTest::newRow("volume 0") << QByteArray("MissVolume=0\n") << false
                                  << int(settings::ColourSchemeId::Standard) << false << 0;
        QTest::newRow("dark") << QByteArray("Scheme=dark\n") << false
                              << int(settings::ColourSchemeId::Dark) << false << 1;
        QTest::newRow("high contrast, underlined")
            << QByteArray("Scheme=high-contrast\nUnderlineMisses=1\n") << false
            << int(settings::ColourSchemeId::HighContrast) << true << 1;
    }
    void displayOptionsInARun() {
        QFETCH(QByteArray, file);
        QFETCH(bool, soundOff);
        QFETCH(int, scheme);
        QFETCH(bool, underline);
        QFETCH(int, sounds);
        WriteSettings(InputMode::English, 9, true, 1,
                      [soundOff](settings::SettingsFile& s) { s.MissSoundOff = soundOff; });
        if (!file.isEmpty()) {
            QFile f(settings::DisplayOptionsPath(Root()));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        Start();
        const settings::ColourScheme& colours =
            settings::SchemeOf(settings::ColourSchemeId(scheme));
        // 標準 leaves the desktop's palette alone.
        QCOMPARE(W().testAttribute(Qt::WA_SetPalette), !colours.KeepsDesktopPalette);
        if (!colours.KeepsDesktopPalette) {
            QCOMPARE(W().palette().color(QPalette::Window), widgets::ToColor(colours.Window));
        }
        QCOMPARE(CellColour("lblNext_0"), widgets::ToColor(colours.Text));
        StartRun();
        Type(QStringLiteral("Amen"));
        QCOMPARE(CellColour("lblKana_3"), widgets::ToColor(colours.Typed));
        QCOMPARE(CellColour("lblKana_4"), widgets::ToColor(colours.Text));
        const int before = W().Sound().PlayCount();
        clock_.AdvanceMs(100);
        Type(QChar(u'x'));
        QCOMPARE(W().Sound().PlayCount() - before, sounds);
        for (const QString& name : {QStringLiteral("lblKana_4"), QStringLiteral("lblBig_2")}) {
            const widgets::CellRef cell = Cell(name);
            QCOMPARE(cell.Grid->Colour(cell.Index), widgets::ToColor(colours.Miss));
            QCOMPARE(cell.Grid->UnderlineColour() == cell.Grid->Colour(cell.Index), underline);
        }
        // HK_SCREENSHOTS=<folder> saves the window in each scheme (the pictures of docs/).
        const QString shots = qEnvironmentVariable("HK_SCREENSHOTS");
        if (!shots.isEmpty() && !soundOff && sounds > 0) {
            const char* names[] = {"standard", "dark", "high-contrast"};
            QVERIFY(W().grab().save(
                QDir(shots).filePath(QStringLiteral("scheme-%1.png").arg(names[scheme]))));
        }
        PressEsc();
    }

    // 表示設定: a change shows at once, 閉じる keeps and writes it, ｷｬﾝｾﾙ takes every change
    // back and writes nothing.
    void displayDialog_data() {
        QTest::addColumn<bool>("keep");
        QTest::newRow("close keeps") << true;
        QTest::newRow("cancel restores") << false;
    }
    void displayDialog() {
        QFETCH(bool, keep);
        Start();
        QVERIFY(!Action("mnuDisplay")->isEnabled());  // no hook, no dialog
        W().Hooks().ShowDisplayDialog = &app::OpenDisplayDialog;
        W().HooksChanged();
        QVERIFY(Action("mnuDisplay")->isEnabled());
        const QColor standardText = CellColour("lblNext_0");
        bool seen = false;
        widgets::AnswerNextModal([&](QDialog& d) {
            auto* scheme = d.findChild<QComboBox*>(QStringLiteral("cboScheme"));
            auto* underline = d.findChild<QCheckBox*>(QStringLiteral("chkUnderline"));
            auto* volume = d.findChild<QSlider*>(QStringLiteral("sldVolume"));
            QVERIFY(!underline->isChecked());
            // The offscreen screen has room for the normal text size only: the
            // others are offered disabled, with the reason where it can be seen and read.
            auto* size = d.findChild<QComboBox*>(QStringLiteral("cboTextSize"));
            QCOMPARE(size->currentText(), QStringLiteral("100 %"));
            auto* sizes = qobject_cast<QStandardItemModel*>(size->model());
            QCOMPARE(sizes->rowCount(), 4);
            QVERIFY(sizes->item(0)->isEnabled());
            for (int row = 1; row < 4; ++row) {
                QVERIFY(!sizes->item(row)->isEnabled());
                QVERIFY(sizes->item(row)->text().endsWith(QStringLiteral("（画面に収まりません）")));
                const QSize screen = W().screen()->availableGeometry().size();
                QVERIFY2(sizes->item(row)->toolTip().endsWith(
                             QStringLiteral("画面は %1×%2）").arg(screen.width()).arg(screen.height())),
                         qPrintable(sizes->item(row)->toolTip()));
                QCOMPARE(sizes->item(row)->data(Qt::AccessibleDescriptionRole).toString(),
                         sizes->item(row)->toolTip());
            }
            auto* note = d.findChild<QLabel*>(QStringLiteral("lblTextSizeNote"));
            QVERIFY(note->isVisible());
            QVERIFY(note->text().startsWith(QStringLiteral("125 %: 練習画面 が画面に収まりません")));
            QTest::keyClick(size, Qt::Key_Down);  // a refused size cannot be picked
            QCOMPARE(size->currentText(), QStringLiteral("100 %"));
            scheme->setCurrentIndex(scheme->findText(QStringLiteral("ハイコントラスト")));
            QVERIFY(underline->isChecked());  // the scheme's own choice
            volume->setValue(35);
            const settings::ColourScheme& hc =
                settings::SchemeOf(settings::ColourSchemeId::HighContrast);
            QCOMPARE(W().Display().Scheme, settings::ColourSchemeId::HighContrast);
            QCOMPARE(W().Sound().Volume(), 35);
            QCOMPARE(CellColour("lblNext_0"), widgets::ToColor(hc.Text));
            QCOMPARE(W().palette().color(QPalette::Window), widgets::ToColor(hc.Window));
            seen = true;
            if (keep) {
                d.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
            } else {
                QTest::keyClick(&d, Qt::Key_Escape);
            }
        });
        Action("mnuDisplay")->trigger();
        QVERIFY(seen);
        const settings::DisplayOptions kept{settings::ColourSchemeId::HighContrast, true, 35};
        const settings::DisplayOptions expected = keep ? kept : settings::DisplayOptions{};
        QCOMPARE(W().Display(), expected);
        QCOMPARE(QFile::exists(settings::DisplayOptionsPath(Root())), keep);
        QCOMPARE(settings::LoadDisplayOptions(platform::DiskFiles(), Root()), expected);
        if (!keep) {
            QCOMPARE(CellColour("lblNext_0"), standardText);
            QVERIFY(!W().testAttribute(Qt::WA_SetPalette));
        }
    }

    // The text size grows the window, its practice lines, titles and status figures together:
    // nothing overlaps or is cut, in Ready and in a run, and the normal size puts every pixel
    // back. A size kept from a larger screen starts at the largest that fits this one.
    void growsWithTheTextSize_data() {
        QTest::addColumn<int>("percent");
        for (int percent : {125, 150, 200}) QTest::addRow("%d %%", percent) << percent;
    }
    void growsWithTheTextSize() {
        QFETCH(int, percent);
        WriteSettings(InputMode::English, 9, true, 1);
        {
            QFile f(settings::DisplayOptionsPath(Root()));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("TextSize=" + QByteArray::number(percent) + "\n");
        }
        Start();
        // The offscreen screen is too small for any larger size.
        QVERIFY(!W().TextSizes()[1].Fits);
        QCOMPARE(W().Display().TextSize, 100);
        const QStringList normal = layout_check::Snapshot(&W());
        const QImage normalPicture = W().grab().toImage();
        const QWidget* client = W().centralWidget();
        const QSize clientSize = client->size();
        const QRect cell = Cell(QStringLiteral("lblKana_1")).Grid->CellGeometry(1);
        const int menuHeight = W().menuBar()->height();

        settings::DisplayOptions grown = W().Display();
        grown.TextSize = percent;
        W().ApplyDisplayOptions(grown);
        QCOMPARE(client->size(), settings::ScaledSize(clientSize, percent));
        QCOMPARE(W().size(), client->size() + QSize(0, menuHeight));
        QCOMPARE(Cell(QStringLiteral("lblKana_1")).Grid->CellGeometry(1),
                 settings::ScaledRect(cell, percent));
        QCOMPARE(layout_check::Faults(&W()), QString());

        // Back to the normal size: nothing moved, not one pixel differs.
        W().ApplyDisplayOptions(settings::DisplayOptions{});
        QCOMPARE(layout_check::Snapshot(&W()), normal);
        QCOMPARE(W().grab().toImage(), normalPicture);

        // A run at the grown size: the lower line, the figures and the progress bar grow too.
        // In a run the ready panel lies under the practice area; the checks do not see what is
        // stacked under what, so what they find with it is left out.
        const auto runFaults = [this] {
            StartRun();
            Type(QStringLiteral("Amen"));
            clock_.AdvanceMs(100);
            Type(QChar(u'x'));
            // HK_SCREENSHOTS=<folder> saves the run at 150 % (the picture in docs/).
            const QString shots = qEnvironmentVariable("HK_SCREENSHOTS");
            if (!shots.isEmpty() && W().Display().TextSize == 150)
                W().grab().save(QDir(shots).filePath(QStringLiteral("text-size-150.png")));
            const QWidget* area = W().findChild<QWidget*>(QStringLiteral("practiceArea"));
            QStringList under;
            for (const QObject* o : area->parentWidget()->children()) {
                if (o == area) break;
                const auto* w = qobject_cast<const QWidget*>(o);
                if (w && area->geometry().contains(w->geometry())) under << w->objectName();
            }
            QStringList faults = layout_check::Faults(&W()).split(u'\n', Qt::SkipEmptyParts);
            faults.removeIf([&under](const QString& fault) {
                const QStringList pair = fault.split(QStringLiteral(" / "));
                return pair.size() == 2 && (under.contains(pair[0]) || under.contains(pair[1]));
            });
            PressEsc();
            return faults.join(u'\n');
        };
        QCOMPARE(runFaults(), QString());
        W().ApplyDisplayOptions(grown);
        QCOMPARE(runFaults(), QString());
        QCOMPARE(layout_check::Faults(&W()), QString());
        QCOMPARE(client->size(), settings::ScaledSize(clientSize, percent));
        QCOMPARE(Cell(QStringLiteral("lblKana_1")).Grid->CellGeometry(1),
                 settings::ScaledRect(cell, percent));
    }

    // Assistive technology: every control of the window and its menus has a name without "&",
    // the figures are named by what they show, and the practice line is a text whose caret
    // follows the run, with a caret event for each move.
    void accessibility() {
        WriteSettings(InputMode::English, 9, true, 1);
        Start();
        const QStringList unnamed = window_test::UnnamedControls(&W());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        const QStringList amp = window_test::NamesWithAmpersand(&W());
        QVERIFY2(amp.isEmpty(), qPrintable(amp.join(u'\n')));

        widgets::CellGrid* upper = Cell("lblKana_0").Grid;
        QSignalSpy carets(upper, &widgets::CellGrid::CaretMoved);  // sent on as text-caret events
        StartRun();
        Type(QStringLiteral("Amen"));
        clock_.AdvanceMs(100);
        Type(QChar(u'x'));  // a miss does not move the caret

        QAccessibleInterface* line = QAccessible::queryAccessibleInterface(upper);
        QVERIFY(line && line->textInterface());
        QCOMPARE(line->text(QAccessible::Name), QStringLiteral("練習文"));
        const engine::RunController& run = W().Controller();
        const corpus::RunText& text = run.Text();
        const int start = text.LineDisplayStart[static_cast<size_t>(run.LineIndex())];
        const int end = run.LineIndex() + 1 < static_cast<int>(text.LineDisplayStart.size())
                            ? text.LineDisplayStart[static_cast<size_t>(run.LineIndex()) + 1]
                            : static_cast<int>(text.DisplayChars.size());
        QAccessibleTextInterface* t = line->textInterface();
        QCOMPARE(t->text(0, t->characterCount()), text.DisplayChars.mid(start, end - start));
        QCOMPARE(t->cursorPosition(), run.DisplayPos());
        QCOMPARE(t->cursorPosition(), 4);
        QList<int> moves;
        for (const QList<QVariant>& args : carets) moves << args.at(0).toInt();
        QCOMPARE(moves, (QList<int>{0, 1, 2, 3, 4}));
        QVERIFY(!t->characterRect(4).isEmpty());

        const auto name = [this](const char* label) {
            return QAccessible::queryAccessibleInterface(Find<QWidget>(QLatin1String(label)))
                ->text(QAccessible::Name);
        };
        QCOMPARE(name("lblMissNo"), QStringLiteral("ミス 1"));
        QCOMPARE(name("Label21_0"), QStringLiteral("打鍵 4 打"));
        QVERIFY2(QRegularExpression(QStringLiteral("^SPM \\d+\\.\\d$"))
                     .match(name("KeikaTime"))
                     .hasMatch(),
                 qPrintable(name("KeikaTime")));
        QVERIFY(name("lblSpeed_1").startsWith(QStringLiteral("CS ")));
        QVERIFY(name("Label21_2").endsWith(QStringLiteral(" 秒")));
        PressEsc();
    }

    // The miss-rate limit stops the run with its warning; the time is accounted.
    void missLimit() {
        WriteSettings(InputMode::Kana, 9, true, 1,
                      [](settings::SettingsFile& s) { s.MissRateLimit = 0; });
        Start();
        ModalAnswers watcher(&W(), 1);
        StartRun();
        clock_.AdvanceMs(2500);
        Announcements announced(&W());
        PressKey(112, false);  // F1: a miss in kana mode
        QCOMPARE(Phase(), RunPhase::Ready);
        QCOMPARE(announced.texts,
                 QStringList{QStringLiteral("ミス率の上限　0%（0回） を超えました。")});
        QCOMPARE(watcher.seen.size(), 1);
        QCOMPARE(watcher.seen[0].Name, QStringLiteral("frmKeikoku"));
        QCOMPARE(watcher.seen[0].Text, QStringLiteral("ミス率の上限　0%（0回） を超えました。"));
        QCOMPARE(watcher.seen[0].Offset.y(), widgets::Px(1830));
        const auto history = History(InputMode::Kana);
        QCOMPARE(history.Interruptions, 1);
        QCOMPARE(history.LostSeconds, 2.5f);
    }

    // Lower-display modes rearrange the lower section during a run only.
    void lowerDisplayModes() {
        WriteSettings(InputMode::Romaji, 9, true, 1);
        Start();
        Action("mnuBigYomi")->trigger();
        QVERIFY(Action("mnuBigYomi")->isChecked());
        QVERIFY(!Action("mnuBigY")->isChecked());
        auto* picture = Find<QFrame>("Picture1");
        QCOMPARE(picture->pos(), widgets::TwipsPoint(6300, 3510));
        StartRun();
        QCOMPARE(picture->pos(), widgets::TwipsPoint(6000, 4200));
        QVERIFY(picture->isVisible());
        QVERIFY(Find<QFrame>("Shape4")->isVisible());
        QVERIFY(!Number("lblSpeed_0")->isVisible());
        QVERIFY(!Number("lblMissNo")->isVisible());
        QVERIFY(Number("KeikaTime")->isVisible());
        PressEsc();
        QCOMPARE(picture->pos(), widgets::TwipsPoint(6300, 3510));
        QVERIFY(!Find<QFrame>("Shape4")->isVisible());
        QVERIFY(Number("lblSpeed_0")->isVisible());
        Action("mnuBigN")->trigger();
        StartRun();
        QVERIFY(!picture->isVisible());
        PressEsc();
        QVERIFY(picture->isVisible());
    }

    // Settings changed in the window come back after a restart.
    void settingsSurviveRestart() {
        Start();
        Action("mnuEigo")->trigger();
        Action("mnu3Sho")->trigger();
        Action("mnuRenshuu")->trigger();
        Find<QListWidget>("List1")->setCurrentRow(5);
        Action("mnu1")->trigger();
        Action("mnuOtoN")->trigger();
        Action("mnuBigYomi")->trigger();
        W().Settings().MissRateLimit = 0;
        W().move(150, 120);
        const QPoint pos = W().pos();
        W().close();
        const auto saved = settings::LoadSettingsFrom(Root() + QStringLiteral("/ComHK.hkz"));
        QCOMPARE(saved.Settings.WindowLeft, widgets::Twips(pos.x()));
        QCOMPARE(saved.Settings.WindowTop, widgets::Twips(pos.y()));
        window_.reset();

        Start();
        QCOMPARE(W().windowTitle(), QStringLiteral("ホシカゼ憲法  （英語入力）"));
        QVERIFY(Action("mnuEigo")->isChecked());
        QVERIFY(Action("mnu3Sho")->isChecked());
        QCOMPARE(Action("mnu3Sho")->text(),
                 QStringLiteral("【 Chapter 3　RIGHTS AND DUTIES OF THE PEOPLE 】"));
        QVERIFY(Action("mnuRenshuu")->isChecked());
        QCOMPARE(Action("mnuRenshuu")->text(), QStringLiteral("条項別練習(&N)"));
        QCOMPARE(Label("Label1_5")->text(),
                 QStringLiteral("Ctrl+A～L 章を選ぶ　Ctrl+N 条項別練習"));
        QCOMPARE(Find<QListWidget>("List1")->currentRow(), 5);
        QCOMPARE(W().SectionIndex(), 5);
        QVERIFY(Action("mnu1")->isChecked());
        QVERIFY(!Action("mnu3")->isChecked());
        QVERIFY(Action("mnuOtoN")->isChecked());
        QVERIFY(Action("mnuBigYomi")->isChecked());
        QCOMPARE(W().Settings().MissRateLimit, 0.0f);
        QVERIFY(!Action("mnuFontSettei")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Find<QListWidget>("List1")));
    }

    // Chapter changes reset the section; the list's selection chooses the range.
    void sectionList() {
        WriteSettings(InputMode::Romaji, 3, true, 40);
        Start();
        auto* list = Find<QListWidget>("List1");
        QCOMPARE(list->count(), 52);
        QCOMPARE(list->currentRow(), 40);
        QCOMPARE(W().Range().SectionIndex, 40);
        Action("mnu2Sho")->trigger();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(W().SectionIndex(), 0);
        list->setCurrentRow(1);
        QCOMPARE(W().SectionIndex(), 1);
        QCOMPARE(Label("Label20")->text(), W().CurrentSection().ShortTitle);
        QCOMPARE(Number("Label21_0")->text(),
                 QStringLiteral("%1 打").arg(W().CurrentSection().KeyCount));
        Action("mnuZenbun")->trigger();
        QCOMPARE(Action("mnuRenshuu")->text(), QStringLiteral("段落別練習(&N)"));
        Action("mnuRenshuu")->trigger();
        QVERIFY(!list->isVisible());
        QCOMPARE(W().Range().SectionIndex, corpus::kWholeChapter);
        QCOMPARE(Number("Label21_0")->text(), QStringLiteral("1479 打"));
    }

    // A stored index beyond the chapter's list selects the first section.
    void missingSectionSelectsTheFirst() {
        WriteSettings(InputMode::Kana, 2, true, 7);
        Start();
        QCOMPARE(Find<QListWidget>("List1")->currentRow(), 0);
        QCOMPARE(W().SectionIndex(), 0);
    }

    // F11 on READY: the elapsed-time pop-up.
    void elapsedTimePopup() {
        Start();
        clock_.SetSecondsSinceMidnight(10 * 3600 + 3900);
        SendKey(Qt::Key_F11, Qt::NoModifier, 95, QString());
        auto* popup = Find<QMenu>("mnuTimea");
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 20000);
        QCOMPARE(Find<QMenu>("mnuTimeb")->title(), QStringLiteral("01時間 05分 経過(&T)  F11"));
        popup->close();
        QCOMPARE(Phase(), RunPhase::Ready);
    }

    // A menu opened with Alt+letter and closed with Esc gives the keyboard back: Space starts
    // the run (whole chapter: READY has it; sections: the list).
    void escClosedMenuReturnsTheKeyboard_data() {
        QTest::addColumn<bool>("sectionMode");
        QTest::newRow("READY") << false;
        QTest::newRow("list") << true;
    }
    void escClosedMenuReturnsTheKeyboard() {
        QFETCH(bool, sectionMode);
        WriteSettings(InputMode::English, 9, sectionMode, 1);
        Start();
        QWidget* ready = sectionMode ? static_cast<QWidget*>(W().Controls().List1)
                                     : static_cast<QWidget*>(W().Controls().Start);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), ready, 20000);
        QTest::keyClick(ready, Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(Find<QMenu>("mnuOption")->isVisible(), 20000);
        QCOMPARE(W().focusWidget(), static_cast<QWidget*>(W().menuBar()));
        QTest::keyClick(Find<QMenu>("mnuOption"), Qt::Key_Escape);
        // The window's own focus (the offscreen platform leaves the closed pop-up active).
        QTRY_COMPARE_WITH_TIMEOUT(W().focusWidget(), ready, 20000);
        QTest::keyClick(ready, Qt::Key_Space);
        QVERIFY(!Find<QMenu>("mnuOption")->isVisible());
        QCOMPARE(Phase(), RunPhase::Countdown);
    }

    // A stored position that the start-up rule keeps but that leaves part of the window off
    // the screen is moved onto the screen's available area.
    void storedPositionPartlyOffTheScreen() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Left 60 pixels short of the right edge: the rule keeps it (more than 480 twips of
        // screen remain), but most of the window would lie beyond the edge.
        WriteSettings(InputMode::Romaji, 0, false, 0, [&](settings::SettingsFile& s) {
            s.WindowTop = widgets::Twips(area.top() + 40);
            s.WindowLeft = widgets::Twips(area.right() - 60);
        });
        Start();
        const QRect frame = W().frameGeometry();
        QCOMPARE(frame.top(), area.top() + 40);
        if (frame.width() <= area.width()) {
            QCOMPARE(frame.right(), area.right());
        } else {
            QCOMPARE(frame.left(), area.left());
        }
    }

    // Full-width digits of the Japanese titles and of the section list keep their full width.
    void fullWidthDigitsInTitles() {
        WriteSettings(InputMode::Kana, 9, true, 1);
        Start();
        QCOMPARE(Label("Label20")->text(), QStringLiteral("第９６条第２項"));
        auto fullWidth = [](const QFont& font) {
            const QFontMetrics m(font);
            return m.horizontalAdvance(QStringLiteral("９")) ==
                   m.horizontalAdvance(QStringLiteral("条"));
        };
        QVERIFY(fullWidth(Label("Label7")->font()));
        QVERIFY(fullWidth(Label("Label20")->font()));
        QVERIFY(fullWidth(Find<QListWidget>("List1")->font()));
        // The chapter 3 title keeps its smaller size.
        Action("mnu3Sho")->trigger();
        QCOMPARE(Label("Label7")->font().pointSizeF(), 11.0);
        QVERIFY(fullWidth(Label("Label7")->font()));
    }

    // A recorded best and a goal: the goal labels, the lamps during a run.
    void goalLabelsAndLamps() {
        WriteSettings(InputMode::Romaji, 9, true, 1,
                      [](settings::SettingsFile& s) { s.GoalSet[0] = true; });
        Start();
        QVERIFY(!Label("Label9")->isVisible());
        ModalAnswers watcher(&W(), 1);
        StartRun();
        TypeToTheEnd();
        QVERIFY(Label("Label9")->isVisible());
        QCOMPARE(Label("Label9")->text(), QStringLiteral("目標：自己記録更新"));
        QCOMPARE(Label("Label9")->x(), widgets::Px(420));
        QCOMPARE(Label("Label8")->x(), widgets::Px(2840));
        QCOMPARE(Label("Label8")->text(), QStringLiteral("所要時間：19.50秒"));
        // Nothing else stands where the goal labels are.
        for (QLabel* other : W().Controls().central->findChildren<QLabel*>()) {
            if (!other->isVisible() || other->text().isEmpty()) continue;
            for (const char* goal : {"Label9", "Label8"}) {
                if (other->objectName() == QLatin1String(goal)) continue;
                QVERIFY2(!other->geometry().intersects(Label(goal)->geometry()),
                         qPrintable(other->objectName()));
            }
        }
        for (const widgets::CellGrid* grid : {W().Controls().lblKana, W().Controls().lblNext}) {
            for (int i = 0; i < grid->Count(); ++i) {
                if (!grid->CellShown(i) || grid->Text(i).isEmpty()) continue;
                for (const char* goal : {"Label9", "Label8"}) {
                    QVERIFY2(!grid->CellGeometry(i).intersects(Label(goal)->geometry()),
                             qPrintable(grid->CellName(i)));
                }
            }
        }
        StartRun();
        QVERIFY(!Label("Label9")->isVisible());
        QVERIFY(Label("Label11")->isVisible());
        QVERIFY(Find<QTimer>("Timer3")->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(Cell("Indicator_0").Grid->Fill(0) == QColor(0, 0, 0xFF), 20000);
        PressEsc();
        QVERIFY(!Find<QTimer>("Timer3")->isActive());
    }

    // With saving blocked a finished run is reported and not stored; Esc is still accounted.
    void saveBlocked() {
        WriteSettings(InputMode::English, 9, true, 1);
        Start();
        W().Controller().SetSaveBlocked(true);
        ModalAnswers watcher(&W(), 1);
        StartRun();
        TypeToTheEnd();
        QCOMPARE(watcher.seen.size(), 1);
        QCOMPARE(watcher.seen[0].Text, QStringLiteral("記録の保存に失敗しました。"));
        QVERIFY(details_.isEmpty());
        const auto practice = records::ReadSectionRankFile(
            records::PracticeRankFilePath(Root(), InputMode::English, 9));
        QCOMPARE(practice[1][0].Seconds, 0.0f);
        StartRun();
        clock_.AdvanceMs(1000);
        PressEsc();
        QCOMPARE(History(InputMode::English).Interruptions, 1);
    }

    // A record file that cannot be written: a clear message, and the program carries on.
    void failedRecordWrite() {
        WriteSettings(InputMode::English, 9, true, 1);
        QVERIFY(QDir(Root()).mkpath(QStringLiteral("Engl/Last/9-1.log")));
        Start();
        ModalAnswers watcher(&W(), 3);
        StartRun();
        TypeToTheEnd();
        QCOMPARE(watcher.seen.size(), 2);
        QCOMPARE(watcher.seen[0].Name, QStringLiteral("frmDialog"));
        // The other files were written; the message names the one that was not, and why.
        QVERIFY2(
            watcher.seen[1].Text.startsWith(QStringLiteral("記録ファイルを保存できませんでした。")),
            qPrintable(watcher.seen[1].Text));
        QVERIFY2(watcher.seen[1].Text.contains(QStringLiteral("9-1.log: ")),
                 qPrintable(watcher.seen[1].Text));
        QCOMPARE(Phase(), RunPhase::Ready);
        const auto practice = records::ReadSectionRankFile(
            records::PracticeRankFilePath(Root(), InputMode::English, 9));
        QVERIFY(!records::IsEmptySlot(practice[1][0].Seconds));
        // The next save (an abandoned run) finds the file still blocked and says so.
        StartRun();
        QCOMPARE(Phase(), RunPhase::Running);
        PressEsc();
        QCOMPARE(watcher.seen.size(), 3);
        QVERIFY2(watcher.seen[2].Text.contains(QStringLiteral("9-1.log: ")),
                 qPrintable(watcher.seen[2].Text));
    }

    // Record folders and a settings file that cannot be created at start-up: each failure is
    // shown with the folder or file and the reason (and written to standard error), and the
    // window still comes up.
    void startUpFailuresAreShown() {
        QFile plain(Root() + QStringLiteral("/plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^hoshikaze-kenpo: 記録のフォルダを作成できませんでした。 / "
                                 ".*/plain/Rome: Not a directory$")));
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral(
                "^hoshikaze-kenpo: 設定ファイル（ComHK.hkz）を作成できませんでした。 / "
                ".*/plain/ComHK.hkz: .+")));
        window_ =
            std::make_unique<ui::MainWindow>(ui::MainWindowContext{&clock_, plain.fileName()});
        ModalAnswers watcher(window_.get(), 2);
        window_->StartUp();
        QCOMPARE(watcher.seen.size(), 2);
        QCOMPARE(watcher.seen[0].Text, QStringLiteral("記録のフォルダを作成できませんでした。\n") +
                                           plain.fileName() +
                                           QStringLiteral("/Rome: Not a directory"));
        QVERIFY2(watcher.seen[1].Text.startsWith(
                     QStringLiteral("設定ファイル（ComHK.hkz）を作成できませんでした。\n") +
                     plain.fileName() + QStringLiteral("/ComHK.hkz: ")),
                 qPrintable(watcher.seen[1].Text));
        QVERIFY(window_->isVisible());
        QCOMPARE(Phase(), RunPhase::Ready);
    }

    // Text an input method commits during a run is typed, not lost.
    void commitStringIsTyped() {
        WriteSettings(InputMode::English, 9, true, 1);
        Start();
        StartRun();
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("Am"));
        QApplication::sendEvent(W().Controls().central, &commit);
        QCOMPARE(W().Controller().KeyPos(), 2);
        QCOMPARE(W().Controller().StrokeCount(), 2);
        PressEsc();
    }

    // Closing the window during a run accounts it before the settings are written.
    void closingDuringRun() {
        WriteSettings(InputMode::Romaji, 9, true, 1);
        Start();
        StartRun();
        clock_.AdvanceMs(3000);
        W().close();
        QCOMPARE(History(InputMode::Romaji).Interruptions, 1);
        QCOMPARE(History(InputMode::Romaji).LostSeconds, 3.0f);
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
