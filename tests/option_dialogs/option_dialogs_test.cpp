// The goal, miss-rate and romaji display dialogs, opened from the real frmMain's menu under the
// offscreen platform: what they show, how OK, Enter, Cancel, Esc and the close box treat the
// settings, and what the main window and the next run make of them. Time comes from a fake
// clock; the program folder is a temporary folder.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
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
#include "ui/main_window/main_window.h"
#include "ui/main_window/miss_limit_warning.h"
#include "views/display_dialog/display_dialog.h"
#include "views/goal_dialog/goal_dialog.h"
#include "views/miss_rate_dialog/miss_rate_dialog.h"
#include "views/rank_in/rank_in_dialog.h"
#include "views/romaji_dialog/romaji_dialog.h"
#include "widgets/cell_grid.h"
#include "widgets/fonts.h"
#include "widgets/twips.h"
#include "window_test_settings.h"

using corpus::InputMode;
using engine::RunPhase;

namespace {

// Runs `act` on the next modal dialog once it is shown and active, so that a menu item that
// blocks in exec() can be driven; a dialog that `act` leaves open (a failed check) is rejected.
void Answer(std::function<void(QDialog*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        if (QApplication::activeWindow() != dialog) return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    timer->start();
}

// Closes the run's windows (rank-in, warnings) as they come.
class RunWindowCloser : public QObject {
 public:
    RunWindowCloser() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (w == nullptr || !w->isVisible()) return;
            names << w->objectName();
            if (auto* warning = qobject_cast<ui::MissLimitWarning*>(w))
                messages << warning->Message();
            if (auto* d = qobject_cast<QDialog*>(w)) d->accept();
        });
        timer_.start();
    }
    QStringList names;
    QStringList messages;

 private:
    QTimer timer_;
};

template <typename T>
T* Child(QWidget* parent, const QString& name) {
    T* child = parent->findChild<T*>(name);
    if (child == nullptr) qWarning("no control %s", qPrintable(name));
    return child;
}

void TypeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    for (QChar c : text) QTest::keyClick(field, c.toLatin1());
}

void PressEnter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

}  // namespace

class OptionDialogsTest : public QObject {
    Q_OBJECT

 private:
    std::unique_ptr<QTemporaryDir> dir_;
    platform::FakeClock clock_;
    std::unique_ptr<ui::MainWindow> window_;

    QString Root() const { return dir_->path(); }
    ui::MainWindow& W() { return *window_; }
    QAction* Action(const QString& name) { return Child<QAction>(window_.get(), name); }
    QLabel* Label(const QString& name) { return Child<QLabel>(window_.get(), name); }

    void WriteSettings(InputMode mode, int chapter, bool sectionMode, int section,
                       const std::function<void(settings::SettingsFile&)>& more = {}) {
        QVERIFY(window_test::WriteRangeSettings(Root(), mode, chapter, sectionMode, section, more));
    }

    ui::MainWindow& Start() {
        window_ = std::make_unique<ui::MainWindow>(ui::MainWindowContext{&clock_, Root()});
        ui::MainWindowHooks& h = window_->Hooks();
        h.ShowRecordDetail = [](ui::MainWindow&, records::DetailSource) {};
        app::WireOptionDialogs(h);
        window_->HooksChanged();
        window_->StartUp();
        if (!QTest::qWaitForWindowActive(window_.get())) qWarning("main window not active");
        return *window_;
    }

    // Closes the main window (the settings file is written) and starts it again.
    void Restart() {
        window_->close();
        window_.reset();
        Start();
    }

    // Opens a dialog from its menu item and lets `act` drive it; returns when it has closed.
    void OpenFromMenu(const QString& item, std::function<void(QDialog*)> act) {
        QVERIFY(Action(item)->isEnabled());
        bool ran = false;
        Answer([&ran, act](QDialog* d) {
            ran = true;
            act(d);
        });
        Action(item)->trigger();
        QVERIFY(ran);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    QPoint OffsetOf(QDialog* d) {
        return d->frameGeometry().topLeft() - W().frameGeometry().topLeft();
    }

    void StartRun() {
        QCOMPARE(W().Controller().Phase(), RunPhase::Ready);
        W().Controls().Start->click();
        clock_.AdvanceMs(100);
        QTRY_COMPARE_WITH_TIMEOUT(W().Controller().Phase(), RunPhase::Running, 20000);
    }

    void Type(QChar c, int key = 0) {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr) target = W().Controls().central;
        if (key == 0) key = c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, 0, 0, 0, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, 0, 0, 0, QString(c));
        QApplication::sendEvent(target, &release);
    }

    // Types a romaji or English run to its end, 150 ms a key.
    void TypeToTheEnd() {
        for (int guard = 0; guard < 5000 && W().Controller().Phase() == RunPhase::Running;
             ++guard) {
            clock_.AdvanceMs(150);
            Type(W().Controller().Text().KeyChars[W().Controller().KeyPos()]);
        }
        QCOMPARE(W().Controller().Phase(), RunPhase::Ready);
    }

    QString LowerLine() {
        QString s;
        const widgets::CellGrid* lower = W().Controls().Picture1;
        for (int j = 0; j < lower->Count(); ++j) s += lower->Text(j);
        return s;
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

    // Each option dialog names every control for assistive technology and closes with Esc,
    // changing nothing.
    void dialogsAreNamedAndCloseWithEsc_data() {
        QTest::addColumn<QString>("item");
        for (const char* item : {"mnuMokuhyou", "mnuMissRitsu", "mnuFontSettei", "mnuDisplay"})
            QTest::newRow(item) << QString::fromLatin1(item);
    }
    void dialogsAreNamedAndCloseWithEsc() {
        QFETCH(QString, item);
        WriteSettings(InputMode::Romaji, 1, false, 0);
        Start();
        const settings::SettingsFile before = W().Settings();
        bool closed = false;
        OpenFromMenu(item, [&closed](QDialog* d) {
            const QStringList unnamed = window_test::UnnamedControls(d);
            QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
            const QStringList amp = window_test::NamesWithAmpersand(d);
            QVERIFY2(amp.isEmpty(), qPrintable(amp.join(u'\n')));
            QVERIFY(QApplication::focusWidget() != nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            closed = !d->isVisible();
        });
        QVERIFY(closed);
        QCOMPARE(settings::SettingsText(W().Settings()), settings::SettingsText(before));
        QCOMPARE(W().Display(), settings::DisplayOptions{});
    }

    // The windows of a run (rank-in, the miss-limit warning) name every control too.
    void runWindowsAreNamed() {
        views::RankInDialog rankIn(0);
        ui::MissLimitWarning warning(QStringLiteral("ミス率が上限を超えました。"), 0, nullptr);
        for (QDialog* d : {static_cast<QDialog*>(&rankIn), static_cast<QDialog*>(&warning)}) {
            d->show();
            const QStringList unnamed = window_test::UnnamedControls(d);
            QVERIFY2(unnamed.isEmpty(), qPrintable(d->objectName() + u' ' + unnamed.join(u'\n')));
            d->hide();
        }
    }

    // The windows of a run take the main window's scheme: every text they show keeps the
    // scheme's contrast on their background, and 標準 leaves them in the desktop's palette
    // with the colours they always had.
    void runWindowsFollowTheScheme_data() {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<double>("floor");
        QTest::newRow("標準") << int(settings::ColourSchemeId::Standard) << 0.0;
        QTest::newRow("ダーク") << int(settings::ColourSchemeId::Dark) << 4.5;
        QTest::newRow("ハイコントラスト") << int(settings::ColourSchemeId::HighContrast) << 7.0;
    }
    void runWindowsFollowTheScheme() {
        QFETCH(int, scheme);
        QFETCH(double, floor);
        const settings::ColourScheme& colours = settings::SchemeOf(settings::ColourSchemeId(scheme));
        views::RankInDialog newRecord(0, nullptr, colours);
        views::RankInDialog fourth(3, nullptr, colours);
        ui::MissLimitWarning warning(QStringLiteral("ミス率が上限を超えました。"), 0, nullptr,
                                     colours);
        for (QDialog* d : {static_cast<QDialog*>(&newRecord), static_cast<QDialog*>(&fourth),
                           static_cast<QDialog*>(&warning)}) {
            QCOMPARE(d->testAttribute(Qt::WA_SetPalette), !colours.KeepsDesktopPalette);
            const QColor background = d->palette().color(QPalette::Window);
            for (const QLabel* label : d->findChildren<const QLabel*>()) {
                if (label->text().isEmpty()) continue;
                const QColor text = label->palette().color(QPalette::WindowText);
                const double ratio = settings::ContrastRatio(
                    {uchar(text.red()), uchar(text.green()), uchar(text.blue())},
                    {uchar(background.red()), uchar(background.green()), uchar(background.blue())});
                QVERIFY2(ratio >= floor, qPrintable(QStringLiteral("%1 %2: %3:1")
                                                        .arg(d->objectName(), label->objectName())
                                                        .arg(ratio)));
            }
        }
        if (colours.KeepsDesktopPalette) {
            QCOMPARE(Child<QLabel>(&warning, QStringLiteral("Label1"))
                         ->palette()
                         .color(QPalette::WindowText),
                     QColor(0xC0, 0x00, 0x00));
            QCOMPARE(Child<QLabel>(&newRecord, QStringLiteral("Label1"))
                         ->palette()
                         .color(QPalette::WindowText),
                     QColor(0x00, 0x00, 0xC0));
        }
    }

    // frmMiss: its place and texts, the filter, a refused and an accepted entry, Cancel and
    // Esc; the limit survives a restart and stops the next run at the first miss.
    void missRateDialog() {
        WriteSettings(InputMode::Romaji, 9, true, 1);
        Start();
        OpenFromMenu(QStringLiteral("mnuMissRitsu"), [this](QDialog* d) {
            QCOMPARE(d->objectName(), QStringLiteral("frmMiss"));
            QCOMPARE(d->windowTitle(), QStringLiteral("ミス率上限設定"));
            QCOMPARE(OffsetOf(d), widgets::TwipsPoint(4600, 750));
            QCOMPARE(layout_check::Faults(d), QString());
            auto* text1 = Child<QLineEdit>(d, QStringLiteral("Text1"));
            auto* label2 = Child<QLabel>(d, QStringLiteral("Label2"));
            QCOMPARE(text1->text(), QStringLiteral("25.0"));
            QCOMPARE(text1->selectedText(), QStringLiteral("25.0"));
            QCOMPARE(label2->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
            // Typed or pasted, only digits and "." get in.
            text1->clear();
            TypeInto(text1, QStringLiteral("9/a-.5"));
            QCOMPARE(text1->text(), QStringLiteral("9.5"));
            QGuiApplication::clipboard()->setText(QStringLiteral("1x"));
            text1->paste();
            QCOMPARE(text1->text(), QStringLiteral("9.5"));
            TypeInto(text1, QStringLiteral("5"));
            PressEnter(text1);  // 9.55: four characters below 10
            QVERIFY(d->isVisible());
            QCOMPARE(label2->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
            QCOMPARE(label2->text(),
                     QStringLiteral("0.0% ～ 25.0%（小数点第１位）の間で設定してください。"));
            QCOMPARE(text1->text(), QString());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text1));
            QCOMPARE(W().Settings().MissRateLimit, 25.0f);
            TypeInto(text1, QStringLiteral("0"));
            // Enter on a button still does what OK does.
            PressEnter(Child<QPushButton>(d, QStringLiteral("Command2")));
        });
        QCOMPARE(W().Settings().MissRateLimit, 0.0f);
        // Cancel and Esc leave the limit alone.
        for (const bool esc : {false, true}) {
            OpenFromMenu(QStringLiteral("mnuMissRitsu"), [esc](QDialog* d) {
                auto* text1 = Child<QLineEdit>(d, QStringLiteral("Text1"));
                QCOMPARE(text1->text(), QStringLiteral("0.0"));
                text1->clear();
                TypeInto(text1, QStringLiteral("12.5"));
                if (esc) {
                    QTest::keyClick(text1, Qt::Key_Escape);
                } else {
                    Child<QPushButton>(d, QStringLiteral("Command2"))->click();
                }
            });
            QCOMPARE(W().Settings().MissRateLimit, 0.0f);
        }
        Restart();
        QCOMPARE(W().Settings().MissRateLimit, 0.0f);
        RunWindowCloser closer;
        StartRun();
        clock_.AdvanceMs(500);
        Type(u'q');  // a miss
        QCOMPARE(W().Controller().Phase(), RunPhase::Ready);
        QCOMPARE(closer.names, QStringList{QStringLiteral("frmKeikoku")});
    }

    // What the field shows when the dialog opens again after an accepted entry.
    void missRateReopens_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<float>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2.5") << "2.5" << 2.5f << "2.5";
        QTest::newRow("10") << "10" << 10.0f << "10.0";
        QTest::newRow(".5") << ".5" << 0.5f << "0.5";
        QTest::newRow("25") << "25" << 25.0f << "25.0";
    }
    void missRateReopens() {
        QFETCH(QString, entered);
        QFETCH(float, stored);
        QFETCH(QString, shown);
        WriteSettings(InputMode::English, 2, false, 0);
        Start();
        OpenFromMenu(QStringLiteral("mnuMissRitsu"), [&](QDialog* d) {
            auto* text1 = Child<QLineEdit>(d, QStringLiteral("Text1"));
            TypeInto(text1, entered);  // replaces the selected text
            Child<QPushButton>(d, QStringLiteral("Command1"))->click();
        });
        QCOMPARE(W().Settings().MissRateLimit, stored);
        OpenFromMenu(QStringLiteral("mnuMissRitsu"), [&](QDialog* d) {
            QCOMPARE(Child<QLineEdit>(d, QStringLiteral("Text1"))->text(), shown);
            d->close();
        });
        QCOMPARE(W().Settings().MissRateLimit, stored);
    }

    // frmSetting: the fixed groups, Cancel against the close box, and a new spelling in the
    // next run's lower line; the menu item only in romaji mode.
    void romajiDialog() {
        WriteSettings(InputMode::Kana, 9, true, 1);
        Start();
        QVERIFY(!Action(QStringLiteral("mnuFontSettei"))->isEnabled());
        Action(QStringLiteral("mnuEigo"))->trigger();
        QVERIFY(!Action(QStringLiteral("mnuFontSettei"))->isEnabled());
        Action(QStringLiteral("mnuRome"))->trigger();
        QVERIFY(W().Settings().Spelling == corpus::RomajiSpelling{});
        OpenFromMenu(QStringLiteral("mnuFontSettei"), [this](QDialog* d) {
            QCOMPARE(d->objectName(), QStringLiteral("frmSetting"));
            QCOMPARE(OffsetOf(d), QPoint(0, 0));
            QCOMPARE(layout_check::Faults(d), QString());
            // Fixed groups: the chosen option underlined and dark blue, the others disabled.
            auto* ju = Child<QRadioButton>(d, QStringLiteral("OptJa_1"));
            QVERIFY(ju->isChecked() && ju->font().underline());
            QCOMPARE(ju->palette().color(QPalette::ButtonText), QColor(0, 0, 0x80));
            QVERIFY(!Child<QRadioButton>(d, QStringLiteral("OptJa_0"))->isEnabled());
            QVERIFY(!Child<QRadioButton>(d, QStringLiteral("OptShi_1"))->isEnabled());
            QCOMPARE(
                Child<QGroupBox>(d, QStringLiteral("Cha"))->palette().color(QPalette::WindowText),
                QColor(0x80, 0, 0));
            auto* tyu = Child<QRadioButton>(d, QStringLiteral("OptCha_0"));
            auto* cyu = Child<QRadioButton>(d, QStringLiteral("OptCha_2"));
            QVERIFY(tyu->isChecked() && tyu->font().underline());
            cyu->click();
            QCOMPARE(qobject_cast<views::RomajiDialog*>(d)->Spelling().ChaSpelling, 2);
            QVERIFY(cyu->font().underline() && !tyu->font().underline());
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command1"));
            Child<QPushButton>(d, QStringLiteral("Command2"))->click();
        });
        QCOMPARE(W().Settings().Spelling.ChaSpelling, 0);
        OpenFromMenu(QStringLiteral("mnuFontSettei"), [](QDialog* d) {
            Child<QRadioButton>(d, QStringLiteral("OptCha_2"))->click();
            Child<QRadioButton>(d, QStringLiteral("OptKa_1"))->click();
            d->close();  // the close box keeps the choice
        });
        QCOMPARE(W().Settings().Spelling.ChaSpelling, 2);
        QCOMPARE(W().Settings().Spelling.KaSpelling, 1);
        OpenFromMenu(QStringLiteral("mnuFontSettei"), [](QDialog* d) {
            QVERIFY(Child<QRadioButton>(d, QStringLiteral("OptKa_1"))->isChecked());
            QTest::keyClick(d, Qt::Key_Escape);  // Esc is Cancel: nothing was changed
        });
        QCOMPARE(W().Settings().Spelling.KaSpelling, 1);
        // 憲法改正…: the lower line spells か as "ca" in the next run.
        StartRun();
        QVERIFY2(LowerLine().contains(QStringLiteral("ca"), Qt::CaseInsensitive),
                 qPrintable(LowerLine()));
        Type(QChar(0x1b), Qt::Key_Escape);
        Restart();
        QCOMPARE(W().Settings().Spelling.KaSpelling, 1);
        QCOMPARE(W().Settings().Spelling.ChaSpelling, 2);
    }

    // frmIndicator on a range with a record: the value cells, the box, the option, the
    // validation of the step fields, Cancel against the close box, the goal texts of the main
    // window and the lamps of the next run, all kept across a restart.
    void goalDialog() {
        WriteSettings(InputMode::Romaji, 9, true, 1);
        Start();
        {
            RunWindowCloser closer;
            StartRun();
            TypeToTheEnd();
        }
        QVERIFY(!Label(QStringLiteral("Label9"))->isVisible());  // no goal set yet
        const float best = W().CurrentRankTable()[0].Seconds;
        settings::Goal expected;
        QVERIFY(settings::ComputeGoal(expected, InputMode::Romaji, 3, best,
                                      W().CurrentSection().KeyCount,
                                      W().CurrentSection().RomajiKeyCount));

        OpenFromMenu(QStringLiteral("mnuMokuhyou"), [&](QDialog* d) {
            QCOMPARE(d->objectName(), QStringLiteral("frmIndicator"));
            QCOMPARE(d->windowTitle(),
                     QStringLiteral("目標設定、目標インジケーター設定（ローマ字入力）"));
            QCOMPARE(OffsetOf(d), QPoint(0, 0));
            QCOMPARE(layout_check::Faults(d), QString());
            screenshot::Save(d, QStringLiteral("goal-dialog.png"));
            auto* check1 = Child<QCheckBox>(d, QStringLiteral("Check1"));
            auto* sameLevel = Child<QRadioButton>(d, QStringLiteral("Option1_3"));
            QVERIFY(check1->isChecked());
            QVERIFY(!sameLevel->isEnabled());
            QVERIFY(Child<QRadioButton>(d, QStringLiteral("Option1_2"))->isChecked());
            // One record: best and worst are the same run.
            QCOMPARE(Child<QLabel>(d, QStringLiteral("lblBest_3"))->text(), expected.TargetGrade);
            QCOMPARE(Child<QLabel>(d, QStringLiteral("lblWorst_3"))->text(), expected.TargetGrade);
            QCOMPARE(Child<QLabel>(d, QStringLiteral("lblBest_2"))->text(),
                     Label(QStringLiteral("Label14_0"))->text() + QLatin1Char('0'));
            QCOMPARE(Child<QLineEdit>(d, QStringLiteral("Text1_0"))->text(), QStringLiteral("1.0"));
            QCOMPARE(Child<QLineEdit>(d, QStringLiteral("Text2_1"))->text(), QStringLiteral("1.0"));

            const views::GoalChoice& choice = qobject_cast<views::GoalDialog*>(d)->Choice();
            check1->click();
            QVERIFY(choice.Set);
            QVERIFY(sameLevel->isEnabled());
            sameLevel->click();
            QCOMPARE(choice.Level, 3);

            // 1.25 in the first field: refused with its frame's range text.
            auto* text10 = Child<QLineEdit>(d, QStringLiteral("Text1_0"));
            auto* text11 = Child<QLineEdit>(d, QStringLiteral("Text1_1"));
            auto* rule0 = Child<QLabel>(d, QStringLiteral("Label1_0"));
            auto* rule1 = Child<QLabel>(d, QStringLiteral("Label1_1"));
            text10->selectAll();
            TypeInto(text10, QStringLiteral("1.25"));
            text11->setText(QString());
            PressEnter(text11);
            QVERIFY(d->isVisible());
            QCOMPARE(rule0->text(), settings::kChapterStepRule);
            QCOMPARE(rule0->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
            QCOMPARE(text10->text(), QString());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text10));
            // 2 passes and is stored at once; the empty section field asks for a number.
            TypeInto(text10, QStringLiteral("2"));
            Child<QPushButton>(d, QStringLiteral("Command1"))->click();
            QVERIFY(d->isVisible());
            QCOMPARE(choice.Steps.ChapterStepAhead, 2.0f);
            QCOMPARE(rule1->text(), settings::kEnterNumberText);
            QCOMPARE(rule1->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
            TypeInto(text11, QStringLiteral("0.3"));
            PressEnter(Child<QPushButton>(d, QStringLiteral("Command2")));
        });
        QCOMPARE(W().Settings().IndicatorStep[0],
                 (settings::IndicatorSteps{2.0f, 2.0f, 0.3f, 1.0f}));
        QVERIFY(Label(QStringLiteral("Label9"))->isVisible());
        QCOMPARE(Label(QStringLiteral("Label9"))->text(), expected.Label9);
        QCOMPARE(Label(QStringLiteral("Label8"))->text(), expected.Label8);
        QCOMPARE(W().CurrentGoal().TargetPace, expected.TargetPace);

        // Cancel puts back the option and the box; the texts follow the old option.
        OpenFromMenu(QStringLiteral("mnuMokuhyou"), [](QDialog* d) {
            Child<QRadioButton>(d, QStringLiteral("Option1_2"))->click();
            Child<QCheckBox>(d, QStringLiteral("Check1"))->click();
            Child<QLineEdit>(d, QStringLiteral("Text1_0"))->setText(QStringLiteral("3"));
            Child<QPushButton>(d, QStringLiteral("Command2"))->click();
        });
        QCOMPARE(W().Settings().GoalLevel[0], 3);
        QVERIFY(W().Settings().GoalSet[0]);
        QCOMPARE(W().Settings().IndicatorStep[0].ChapterStepAhead, 2.0f);
        QCOMPARE(Label(QStringLiteral("Label9"))->text(), expected.Label9);
        QVERIFY(Label(QStringLiteral("Label9"))->isVisible());

        // The close box keeps them but stores no field.
        OpenFromMenu(QStringLiteral("mnuMokuhyou"), [](QDialog* d) {
            Child<QRadioButton>(d, QStringLiteral("Option1_2"))->click();
            Child<QLineEdit>(d, QStringLiteral("Text1_0"))->setText(QStringLiteral("3"));
            d->close();
        });
        QCOMPARE(W().Settings().GoalLevel[0], 0);
        QCOMPARE(W().Settings().IndicatorStep[0].ChapterStepAhead, 2.0f);
        QCOMPARE(Label(QStringLiteral("Label9"))->text(), QStringLiteral("目標：自己記録更新"));

        // The lamps follow the goal in the next run.
        StartRun();
        QVERIFY(W().Controls().Timer3->isActive());
        Type(QChar(0x1b), Qt::Key_Escape);

        // Ticking the box with the close box switches the goal off.
        OpenFromMenu(QStringLiteral("mnuMokuhyou"), [](QDialog* d) {
            Child<QCheckBox>(d, QStringLiteral("Check1"))->click();
            d->close();
        });
        QVERIFY(!W().Settings().GoalSet[0]);
        QVERIFY(!Label(QStringLiteral("Label9"))->isVisible());
        StartRun();
        QVERIFY(!W().Controls().Timer3->isActive());
        Type(QChar(0x1b), Qt::Key_Escape);

        Restart();
        QVERIFY(!W().Settings().GoalSet[0]);
        QCOMPARE(W().Settings().GoalLevel[0], 0);
        QCOMPARE(W().Settings().IndicatorStep[0],
                 (settings::IndicatorSteps{2.0f, 2.0f, 0.3f, 1.0f}));
    }
};

QTEST_MAIN(OptionDialogsTest)
#include "option_dialogs_test.moc"
