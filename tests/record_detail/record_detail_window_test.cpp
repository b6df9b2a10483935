// FormD on screen: its controls, the keys C / Esc / R, the replay driven through Timer1's tick
// with a fake clock, and the view switch from a click in List1.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "accessibility_walk.h"
#include "detail_runs.h"
#include "layout_check.h"
#include "platform/clock.h"
#include "settings/display_options.h"
#include "settings/text_size.h"
#include "stored_runs.h"
#include "widgets/scheme_colours.h"
#include "views/record_detail/record_detail.h"
#include "widgets/cell_grid.h"
#include "widgets/modal.h"

using corpus::InputMode;
using views::DetailSource;
using views::RecordDetailWindow;
using namespace detail_runs;

namespace {

// 財産権は、 with a miss on 権.
// clang-format off
records::RunFile RomajiRun() {
    // Thirteen keystroke entries of a key, one of A, C or M, and a time. The first, z at 300, is
    // why the replay tests advance the fake clock 301 ms before a tick shows "z". The seventh, q
    // at 400 with M, is the one showsTheRun expects List2 row 6 to list as a miss.
    return SectionRun({{"z", A, 300}, {"a", A, 200}, {"i", C, 200},
                       {"s", A, 200}, {"a", A, 200}, {"n", C, 200},
                       {"q", M, 400}, {"k", A, 200}, {"e", A, 200}, {"n", C, 200},
                       {"h", A, 200}, {"a", C, 200}, {",", C, 200}});
}
// clang-format on
const engine::RunRange kRomaji33{InputMode::Romaji, 3, true, 33};

// A painted cell of the grid Label1, read as its label used to be.
struct CellView {
    widgets::CellRef cell;
    // Returns itself so that Cell(w, i)->text() reads as it would through a label pointer; the
    // temporary CellView lives until the end of the full expression.
    const CellView* operator->() const { return this; }
    // Each accessor asks the grid that owns the cell, by index, so a view always shows the grid's
    // current state and never a copy taken at lookup.
    QString text() const { return cell.Grid->Text(cell.Index); }
    QColor colour() const { return cell.Grid->Colour(cell.Index); }
    QFont font() const { return cell.Grid->font(); }
    QRect geometry() const { return cell.Grid->CellGeometry(cell.Index); }
    int x() const { return geometry().x(); }
    int y() const { return geometry().y(); }
};

// Looks the cell up by its object name, Label1_ followed by the index; qFatal stops the whole test
// binary when the cell is missing, instead of letting a later call use a null grid.
CellView Cell(QWidget& w, int i) {
    const widgets::CellRef cell = widgets::FindCell(&w, QStringLiteral("Label1_%1").arg(i));
    if (!cell) qFatal("no cell Label1_%d", i);
    return CellView{cell};
}

// Reads the painted colour of a cell; the tests compare it against plain colours or the active
// scheme's colours.
QColor TextColour(const CellView& cell) { return cell.colour(); }

}  // namespace

// Each slot builds its own window, so no display setting, replay or selection carries over from
// one slot to the next.
class RecordDetailWindowTest : public QObject {
    Q_OBJECT

 private slots:
    // A best run of a section: List1 has one row for the single line and List2 one row per
    // RomajiRun entry (13). Cell 2 is 権, the character the miss belongs to, so it is red while
    // cell 1 stays black.
    void showsTheRun() {
        RecordDetailWindow w(kRomaji33, DetailSource::BestRun, RomajiRun());
        QCOMPARE(w.objectName(), QStringLiteral("FormD"));
        QVERIFY(w.isModal());
        QCOMPARE(w.windowTitle(), QStringLiteral("第２９条第１項 最高記録詳細"));
        auto* list1 = w.findChild<QListWidget*>(QStringLiteral("List1"));
        auto* list2 = w.findChild<QListWidget*>(QStringLiteral("List2"));
        QCOMPARE(list1->count(), 1);
        QCOMPARE(list2->count(), 13);
        QCOMPARE(list2->item(6)->text(), QStringLiteral("権  q miss 0.400"));
        QCOMPARE(list1->font().family(), QStringLiteral("ＭＳ ゴシック"));
        QCOMPARE(Cell(w, 0)->text(), QStringLiteral("財"));
        QCOMPARE(TextColour(Cell(w, 2)), QColor(Qt::red));
        QCOMPARE(TextColour(Cell(w, 1)), QColor(Qt::black));
        QCOMPARE(Cell(w, 0)->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        // 38 cells a row at a 240-twip pitch from 360 twips; cells past 227 out of sight.
        QCOMPARE(Cell(w, 1)->x() - Cell(w, 0)->x(), 16);
        // The 38th cell starts the second row, 18 px lower, in the same column as cell 0.
        QCOMPARE(Cell(w, 38)->y() - Cell(w, 0)->y(), 18);
        QCOMPARE(Cell(w, 38)->x(), Cell(w, 0)->x());
        QVERIFY(Cell(w, 228)->geometry().right() < 0);
        QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("Command2"))->text(),
                 QStringLiteral("Replay(&R)"));
        QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("Command1"))->text(),
                 QStringLiteral("Close(&C)"));
        // Compared with the model's own label text rather than a literal, so the window is checked
        // for showing the model's wording and nothing else.
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label2_0"))->text(),
                 w.Model().Labels().Speed);
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("Label2_0"))->font().bold());
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label22_4"))->text(),
                 w.Model().Labels().NoMissGrade);
    }

    // Assistive technology: every control has a name, the grid reads as the line's text with
    // the caret at the key the replay types next, and a scheme and underlined misses apply.
    void accessibilityAndDisplay() {
        // The fake clock is handed to the window so replay time moves only through AdvanceMs; the
        // fourth argument is left null.
        platform::FakeClock clock;
        RecordDetailWindow w(kRomaji33, DetailSource::BestRun, RomajiRun(), nullptr, &clock);
        w.show();
        // Lists every control that lacks an accessible name; the list becomes the failure message,
        // so a failure names the controls.
        const QStringList unnamed = window_test::UnnamedControls(&w);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        widgets::CellGrid* grid = Cell(w, 0).cell.Grid;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(grid);
        QVERIFY(iface && iface->textInterface());
        // Collects only the cells whose rectangle meets the grid's own rectangle. The accessible
        // text must match exactly these, so cells scrolled out of sight must not be read out.
        QString shown;  // the cells in sight, in order
        for (int i = 0; i < grid->Count(); ++i) {
            if (grid->CellRect(i).intersects(grid->rect())) shown += Cell(w, i)->text();
        }
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(shown.startsWith(QStringLiteral("財")));
        QCOMPARE(text->text(0, text->characterCount()), shown);

        const settings::ColourScheme& hc =
            settings::SchemeOf(settings::ColourSchemeId::HighContrast);
        // With the high-contrast scheme, miss and plain cells take the scheme's Miss and Text
        // colours, the grid gets an underline colour and the window background is repainted. The
        // SetDisplay({}) below returns to the defaults: red misses and an invalid underline
        // colour, meaning no underline.
        w.SetDisplay({settings::ColourSchemeId::HighContrast, true, 70});
        QCOMPARE(TextColour(Cell(w, 2)), widgets::ToColor(hc.Miss));
        QCOMPARE(TextColour(Cell(w, 1)), widgets::ToColor(hc.Text));
        QCOMPARE(grid->UnderlineColour(), widgets::ToColor(hc.Miss));
        QCOMPARE(w.palette().color(QPalette::Window), widgets::ToColor(hc.Window));
        w.SetDisplay({});
        QCOMPARE(TextColour(Cell(w, 2)), QColor(Qt::red));
        QVERIFY(!grid->UnderlineColour().isValid());

        // The replay moves the caret through the grid.
        QCOMPARE(grid->CaretCell(), -1);
        // Clicking Replay starts the replay. TickReplay is then called directly, 301 ms in, so the
        // test does not depend on Timer1 firing in real time.
        w.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        clock.AdvanceMs(301);
        w.TickReplay();
        QVERIFY(w.Model().Replaying());
        // The grid's caret and the accessible cursor must both follow the model's replay cell. The
        // cursor goes through OffsetOfCell because a cell index and a text offset need not be the
        // same number.
        QCOMPARE(grid->CaretCell(), w.Model().ReplayCell());
        QCOMPARE(text->cursorPosition(), grid->OffsetOfCell(w.Model().ReplayCell()));
    }

    // No control hides a part of another, in either grid.
    void controlsDoNotOverlap() {
        // Faults returns an empty string when no control overlaps or cuts another; the romaji and
        // the English grid are checked separately because their cell pitch differs.
        RecordDetailWindow romaji(kRomaji33, DetailSource::BestRun, RomajiRun());
        QCOMPARE(layout_check::Faults(&romaji), QString());
        RecordDetailWindow english({InputMode::English, 1, true, 0}, DetailSource::LastRun,
                                   FlawlessRun(InputMode::English, 1, 0));
        QCOMPARE(layout_check::Faults(&english), QString());
    }

    // The text size grows the window, its grid and its figures; nothing overlaps or is cut at
    // any size, and the normal size puts everything back where it was.
    void growsWithTheTextSize_data() {
        // One row per supported text size, each for the romaji grid and the English grid.
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("english");
        for (int percent : settings::kTextSizes) {
            for (bool english : {false, true}) {
                QTest::addRow("%d %% %s", percent, english ? "English" : "romaji")
                    << percent << english;
            }
        }
    }
    void growsWithTheTextSize() {
        QFETCH(int, percent);
        QFETCH(bool, english);
        RecordDetailWindow w(english ? engine::RunRange{InputMode::English, 1, true, 0} : kRomaji33,
                             DetailSource::LastRun,
                             english ? FlawlessRun(InputMode::English, 1, 0) : RomajiRun());
        // Taken at the normal size, so that returning to the default display can be checked
        // against it at the end.
        const QStringList normal = layout_check::Snapshot(&w);
        const QSize size = w.size();
        const QRect cell = Cell(w, 1)->geometry();
        // QFont::pointSizeF is -1 when a font is sized in pixels, hence the points > 0 guard
        // before comparing scaled point sizes.
        const double points = Cell(w, 0)->font().pointSizeF();

        settings::DisplayOptions display;
        display.TextSize = percent;
        w.SetDisplay(display);
        // The window, a cell and the font all scale by the same percent; for example at 150 a 16
        // px cell pitch would have to become 24 px.
        QCOMPARE(w.size(), settings::ScaledSize(size, percent));
        QCOMPARE(Cell(w, 1)->geometry(), settings::ScaledRect(cell, percent));
        if (points > 0) QCOMPARE(Cell(w, 0)->font().pointSizeF(), points * percent / 100);
        QCOMPARE(layout_check::Faults(&w), QString());
        // The replay types into the grown grid.
        w.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        // Starting the replay must not lay the cells out again at their normal size.
        QCOMPARE(Cell(w, 1)->geometry(), settings::ScaledRect(cell, percent));

        // An empty DisplayOptions is the normal size, and the snapshot must come back unchanged,
        // not just close.
        w.SetDisplay({});
        QCOMPARE(layout_check::Snapshot(&w), normal);
    }

    // The English grid has a narrower 12 px pitch and 50 cells a row, so cell 50 starts row two.
    // Cell 299 is still in sight, unlike the romaji grid, which hides cells from 228 on.
    void englishGrid() {
        const records::RunFile run = FlawlessRun(InputMode::English, 1, 0);
        RecordDetailWindow w({InputMode::English, 1, true, 0}, DetailSource::LastRun, run);
        QCOMPARE(Cell(w, 0)->font().family(), QStringLiteral("FixedSys"));
        QCOMPARE(Cell(w, 1)->x() - Cell(w, 0)->x(), 12);
        QCOMPARE(Cell(w, 50)->x(), Cell(w, 0)->x());
        QVERIFY(Cell(w, 299)->geometry().right() > 0);
        auto* list2 = w.findChild<QListWidget*>(QStringLiteral("List2"));
        QVERIFY(list2->item(0)->text().startsWith(QLatin1Char(' ')));
    }

    void keysDriveTheReplay() {
        platform::FakeClock clock;
        RecordDetailWindow w(kRomaji33, DetailSource::LastRun, RomajiRun(), nullptr, &clock);
        w.show();
        auto* list2 = w.findChild<QListWidget*>(QStringLiteral("List2"));
        auto* command2 = w.findChild<QPushButton*>(QStringLiteral("Command2"));
        auto* timer1 = w.findChild<QTimer*>(QStringLiteral("Timer1"));
        // Timer1 stays idle until a replay starts.
        QVERIFY(!timer1->isActive());

        QTest::keyClick(list2, Qt::Key_R);  // the window sees the key before the list
        // While replaying, the button offers Cancel. Once a replay has run, the label has no '&'
        // mnemonic, unlike the "Replay(&R)" checked at opening.
        QCOMPARE(command2->text(), QStringLiteral("Cancel(R)"));
        QVERIFY(timer1->isActive());
        // Timer1 ticks every 20 ms; the tests still step the replay by hand through TickReplay.
        QCOMPARE(timer1->interval(), 20);
        clock.AdvanceMs(301);
        w.TickReplay();
        // During the replay, cell 0 shows the typed key "z" in blue in place of the line's text.
        QCOMPARE(Cell(w, 0)->text(), QStringLiteral("z"));
        QCOMPARE(TextColour(Cell(w, 0)), QColor(Qt::blue));

        // R pressed again cancels: the timer stops and cell 0 goes back to 財 in black.
        QTest::keyClick(command2, Qt::Key_R);
        QCOMPARE(command2->text(), QStringLiteral("Replay(R)"));
        QVERIFY(!timer1->isActive());
        QCOMPARE(Cell(w, 0)->text(), QStringLiteral("財"));
        QCOMPARE(TextColour(Cell(w, 0)), QColor(Qt::black));

        // The button does the same as R; the replay runs to its end.
        command2->click();
        // Thirteen ticks, as many as RomajiRun has entries, each 5 s after the last, longer than
        // any entry's time. This carries the replay to its end, after which the miss cell is red
        // again.
        for (int i = 0; i < 13; ++i) {
            clock.AdvanceMs(5000);
            w.TickReplay();
        }
        QVERIFY(!timer1->isActive());
        QCOMPARE(command2->text(), QStringLiteral("Replay(R)"));
        QCOMPARE(TextColour(Cell(w, 2)), QColor(Qt::red));
    }

    // Both C and Esc must close the window while a replay is running.
    void closeKeys_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("C") << int(Qt::Key_C);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void closeKeys() {
        QFETCH(int, key);
        platform::FakeClock clock;
        RecordDetailWindow w(kRomaji33, DetailSource::LastRun, RomajiRun(), nullptr, &clock);
        w.show();
        QTest::keyClick(w.findChild<QListWidget*>(QStringLiteral("List1")), Qt::Key_R);
        QVERIFY(w.Model().Replaying());
        // The key goes to List1, so it is the window's own key handling that closes it; the replay
        // and Timer1 must stop with the close.
        QTest::keyClick(w.findChild<QListWidget*>(QStringLiteral("List1")), Qt::Key(key));
        QVERIFY(!w.isVisible());
        QVERIFY(!w.Model().Replaying());  // the replay ends with the window
        QVERIFY(!w.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    }

    void list1ClickSwitchesTheView() {
        const records::RunFile run = FlawlessRun(InputMode::Romaji, 2, corpus::kWholeChapter);
        RecordDetailWindow w({InputMode::Romaji, 2, false, corpus::kWholeChapter},
                             DetailSource::BestRun, run);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* list1 = w.findChild<QListWidget*>(QStringLiteral("List1"));
        auto* list2 = w.findChild<QListWidget*>(QStringLiteral("List2"));
        // Opening leaves the view and the button as they were.
        QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("Command2"))->text(),
                 QStringLiteral("Replay(&R)"));
        QCOMPARE(list1->count(), 4);
        QCOMPARE(list2->count(), run.Lines[1].LineEndStrokes);
        auto click = [&](int row) {
            QTest::mouseClick(list1->viewport(), Qt::LeftButton, {},
                              list1->visualItemRect(list1->item(row)).center());
        };
        click(3);
        QCOMPARE(list2->count(), run.Lines[1].LineEndStrokes - run.Lines[0].LineEndStrokes);
        QCOMPARE(Cell(w, 0)->text(),
                 QString(corpus::GetTextLine(InputMode::Romaji, 2, 1).DisplayText[0]));
        click(1);  // the empty line changes nothing
        QCOMPARE(list2->count(), run.Lines[1].LineEndStrokes - run.Lines[0].LineEndStrokes);
        // Row 0 goes back to the whole run.
        click(0);
        QCOMPARE(list2->count(), run.Lines[1].LineEndStrokes);
        // Keys move the selection and the view with it.
        QTest::keyClick(list1, Qt::Key_Down);
        QTest::keyClick(list1, Qt::Key_Down);
        QCOMPARE(list1->currentRow(), 2);
        QCOMPARE(list2->count(), run.Lines[0].LineEndStrokes);
    }

    void list1TakingTheFocusSwitchesNothing() {
        // Tabbing into the list gives it a current line without a click: the section view and
        // its replay stay.
        const records::RunFile run = FlawlessRun(InputMode::Romaji, 2, corpus::kWholeChapter);
        platform::FakeClock clock;
        RecordDetailWindow w({InputMode::Romaji, 2, false, corpus::kWholeChapter},
                             DetailSource::BestRun, run, nullptr, &clock);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* list1 = w.findChild<QListWidget*>(QStringLiteral("List1"));
        // R sent to the window starts the replay of the whole-chapter view.
        QTest::keyClick(&w, Qt::Key_R);
        QVERIFY(w.Model().Replaying());
        // A tab-reason focus change gives List1 a current item without a click; QTRY_VERIFY waits
        // for the focus event to arrive.
        list1->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list1->hasFocus());
        QVERIFY(w.Model().Replaying());
        // The view stays on the whole chapter, and the replay keeps running.
        QCOMPARE(w.Model().View().Section, corpus::kWholeChapter);
    }

    // The run is typed from a fixture script into a temporary program folder, then opened the way
    // the main window opens it, from the stored file.
    void opensAtTheMainWindowFromTheRunFile() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QString error;
        const bool stored = stored_runs::StoreScriptRun(QFINDTESTDATA("fixtures/romaji_3_33.txt"),
                                                        root.path(), &error);
        QVERIFY2(stored, qPrintable(error));

        QMainWindow main;
        // The main window is moved off the origin, so an equal position below shows that the
        // dialog was placed at it.
        main.move(140, 90);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QString title;
        QPoint pos;
        int keystrokes = 0;
        bool busy = true;
        // The callback runs when the next modal dialog opens. It records what the dialog shows and
        // whether a busy cursor is still set, then presses Escape so that ShowRecordDetail can
        // return.
        widgets::AnswerNextModal([&](QDialog& d) {
            auto* formD = qobject_cast<RecordDetailWindow*>(&d);
            QVERIFY(formD);
            title = formD->windowTitle();
            pos = formD->pos();
            keystrokes = formD->findChild<QListWidget*>(QStringLiteral("List2"))->count();
            busy = QApplication::overrideCursor() != nullptr;
            QTest::keyClick(formD, Qt::Key_Escape);
        });
        platform::FakeClock clock;
        views::ShowRecordDetail(&main, kRomaji33, DetailSource::LastRun, root.path(), &clock);
        // Zero pending answers shows that the dialog did open and used the callback.
        QCOMPARE(widgets::PendingModalAnswers(), 0);
        QCOMPARE(title, QStringLiteral("第２９条第１項 前回の記録詳細"));
        QCOMPARE(pos, main.pos());
        // The fixture's stored run has 38 keystrokes, one List2 row each.
        QCOMPARE(keystrokes, 38);
        QVERIFY(!busy);
    }
};

// QTEST_MAIN creates a QApplication, which the widget tests need.
QTEST_MAIN(RecordDetailWindowTest)
#include "record_detail_window_test.moc"
