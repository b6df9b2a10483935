// Small parts of the main window: captions, the elapsed-time item, twips, the automation check,
// the painted cell grids.
#include <QLabel>
#include <QPaintEvent>
#include <QtTest>

#include "platform/gui/input_automation.h"
#include "platform/font_names.h"
#include "platform/gui/fonts.h"
#include "ui/cell_grid.h"
#include "ui/live_number.h"
#include "ui/main_window/chapter_labels.h"
#include "ui/main_window/main_window_controls.h"
#include "ui/main_window/race_marker.h"
#include "ui/twips.h"

using corpus::InputMode;

namespace {

// The region a widget was asked to paint, over all its paint events since the last Clear.
class PaintLog : public QObject {
 public:
    // Logging begins at construction, so paints from before it are not counted.
    explicit PaintLog(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;
    // The filter returns false, so each paint event still reaches the widget and it draws as
    // usual. Regions are united, so overlapping repaints count once.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

}  // namespace

class WindowPartsTest : public QObject {
    Q_OBJECT

 private slots:
    // The race's lead text and end result: green while ahead, dark orange while behind.
    void raceMarkerColours_data() {
        QTest::addColumn<int>("lead");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("ahead") << 3 << QStringLiteral("▶ +3") << ui::kGhostColor;
        QTest::newRow("behind") << -3 << QStringLiteral("◀ −3") << ui::kGhostBehindColor;
        QTest::newRow("ahead again") << 1 << QStringLiteral("▶ +1") << ui::kGhostColor;
    }
    void raceMarkerColours() {
        QFETCH(int, lead);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QWidget central;
        ui::RaceMarker marker(&central);
        ui::MainWindowControls controls;
        // Behind first, so that each row shows the change to its own colour.
        marker.Show(engine::GhostMarker{engine::GhostPlace::Away, 5, -lead}, controls);
        // The second call flips the sign, so the text and colour checked are those of a change and
        // not of the first display.
        marker.Show(engine::GhostMarker{engine::GhostPlace::Away, 5, lead}, controls);
        QCOMPARE(marker.lblGhost()->text(), text);
        QCOMPARE(marker.lblGhost()->palette().color(QPalette::WindowText), colour);
        // The second argument tells ShowResult whether the race was lost, and the result must keep
        // the colour the lead had.
        marker.ShowResult(QStringLiteral("自己ベスト比 +1.23 秒"), lead < 0);
        QCOMPARE(marker.lblGhost()->palette().color(QPalette::WindowText), colour);
    }

    void elapsedCaption_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("now");
        QTest::addColumn<QString>("caption");
        QTest::newRow("right after start-up") << 500 << 500 << "00時間 00分 経過(&T)  F11";
        QTest::newRow("one hour five minutes") << 0 << 3900 << "01時間 05分 経過(&T)  F11";
        // The remaining 59 seconds are dropped, not rounded, so the caption stays at 00 minutes.
        QTest::newRow("59 seconds") << 100 << 159 << "00時間 00分 経過(&T)  F11";
        // The clock wraps from 86000 past 86400 to 400, which is 400 + 400 = 800 seconds, or 13
        // whole minutes.
        QTest::newRow("across midnight") << 86000 << 400 << "00時間 13分 経過(&T)  F11";
        // 36000 + 3540 seconds is 10 hours 59 minutes, and the extra 59 seconds are dropped.
        QTest::newRow("ten hours") << 3600 << 3600 + 36000 + 59 * 60 << "10時間 59分 経過(&T)  F11";
    }
    void elapsedCaption() {
        QFETCH(int, start);
        QFETCH(int, now);
        QFETCH(QString, caption);
        // ElapsedSeconds turns the two clock readings into a duration, and ElapsedCaption formats
        // it as hours and minutes.
        QCOMPARE(ui::ElapsedCaption(ui::ElapsedSeconds(start, now)), caption);
    }

    // These rows pin the captions' irregularities as they stand. Menu and title differ in spaces
    // and mnemonics, and chapter 3 in kana mode is set at 11 points. English titles keep only the
    // chapter number, and the English chapter 4 menu ends with a blank.
    void chapterCaptions_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("points");
        // Modes travel through the table as int and are cast back in chapterCaptions.
        const int ro = int(InputMode::Romaji);
        const int ka = int(InputMode::Kana);
        const int en = int(InputMode::English);
        QTest::newRow("preamble") << ro << 0 << "【 前 文 】(&A)"
                                  << "【 前 文 】" << 12.0;
        QTest::newRow("chapter 3 is set smaller") << ka << 3 << "【 ３章　国民の権利及び義務 】(&D)"
                                                  << "【 ３章 国民の権利及び義務 】" << 11.0;
        QTest::newRow("chapter 4 menu") << ro << 4 << "【 ４章　国会】 (&E)"
                                        << "【 ４章　国会 】" << 12.0;
        QTest::newRow("chapter 11") << ro << 11 << "【 １１章　補則 】(&L)"
                                    << "【 １１章　補則 】" << 12.0;
        QTest::newRow("English preamble") << en << 0 << "【 Preamble 】"
                                          << "【 Preamble 】" << 12.0;
        QTest::newRow("English chapter 3")
            << en << 3 << "【 Chapter 3　RIGHTS AND DUTIES OF THE PEOPLE 】"
            << "【 Chapter 3 】" << 12.0;
        QTest::newRow("English chapter 4 ends with a blank")
            << en << 4 << "【 Chapter 4　THE DIET 】 "
            << "【 Chapter 4 】" << 12.0;
    }
    void chapterCaptions() {
        QFETCH(int, mode);
        QFETCH(int, chapter);
        QFETCH(QString, menu);
        QFETCH(QString, title);
        QFETCH(double, points);
        const auto m = InputMode(mode);
        QCOMPARE(ui::ChapterMenuCaption(m, chapter), menu);
        QCOMPARE(ui::ChapterTitle(m, chapter), title);
        // Point sizes are doubles, which QCOMPARE compares fuzzily.
        QCOMPARE(ui::ChapterTitlePointSize(m, chapter), points);
    }

    void modeCaptions() {
        QCOMPARE(ui::WindowCaption(InputMode::Romaji),
                 QStringLiteral("ホシカゼ憲法  （日本語ローマ字入力）"));
        QCOMPARE(ui::WindowCaption(InputMode::Kana),
                 QStringLiteral("ホシカゼ憲法  （日本語かな入力）"));
        QCOMPARE(ui::WindowCaption(InputMode::English),
                 QStringLiteral("ホシカゼ憲法  （英語入力）"));
        // Chapter 0 gets a different practice caption than any later chapter, checked here with 7.
        QCOMPARE(ui::SectionPracticeCaption(0), QStringLiteral("段落別練習(&N)"));
        QCOMPARE(ui::SectionPracticeCaption(7), QStringLiteral("条項別練習(&N)"));
    }

    // One pixel is 15 twips, and Px rounds to the nearest pixel. 7/15 is under half and gives 0,
    // 8/15 is over and gives 1, and 345 gives exactly 23. -15 gives -1, and Twips is the inverse
    // for whole pixels.
    void twips() {
        QCOMPARE(ui::Px(15), 1);
        QCOMPARE(ui::Px(240), 16);
        QCOMPARE(ui::Px(345), 23);
        QCOMPARE(ui::Px(7), 0);
        QCOMPARE(ui::Px(8), 1);
        QCOMPARE(ui::Px(-15), -1);
        QCOMPARE(ui::Twips(16), 240);
    }

    void automationModules_data() {
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<bool>("found");
        // An empty module list never reports automation.
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("an ordinary process")
            << QStringList{"/usr/lib/x86_64-linux-gnu/libQt6Widgets.so.6.4.2",
                           "/usr/lib/x86_64-linux-gnu/libc.so.6"}
            << false;
        QTest::newRow("xdotool's library")
            << QStringList{"/usr/lib/x86_64-linux-gnu/libxdo.so.3"} << true;
        // A match is the libxdo.so file name, with or without version suffixes, anywhere in a
        // path. Longer stems such as libxdoo or libxdo2 must not match.
        QTest::newRow("its development name") << QStringList{"/opt/lib/libxdo.so"} << true;
        QTest::newRow("a longer version") << QStringList{"libxdo.so.3.1"} << true;
        QTest::newRow("a similar name")
            << QStringList{"/usr/lib/libxdoo.so.3", "libxdo2.so"} << false;
    }
    void automationModules() {
        QFETCH(QStringList, modules);
        QFETCH(bool, found);
#ifdef Q_OS_WIN
        // The data are Unix library paths, so the rows mean nothing on Windows.
        QSKIP("module names of another system");
#endif
        QCOMPARE(platform::IsAutomationModuleLoaded(modules), found);
    }

    // A cell grid repaints the rectangle of a cell whose text or colour changed, and nothing for
    // what it already shows (an unchanged text, colour, or the colour of an empty cell). What is
    // not repainted is seen from the next change's repaint, which would have taken it along.
    void cellGridRepaintsOnlyWhatChanged() {
        QWidget window;
        window.resize(300, 100);
        // The grid has three cells named from lblKana. Origin::Parent means cell geometry is given
        // in the parent window's coordinates.
        ui::CellGrid grid(&window, QStringLiteral("lblKana"), 3, ui::CellGrid::Style::Text,
                          ui::CellGrid::Origin::Parent);
        grid.setGeometry(10, 10, 200, 40);
        for (int i = 0; i < 3; ++i) grid.SetCellGeometry(i, QRect(20 + 16 * i, 20, 16, 17));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The log is attached only after exposure, so the window's first full paint is not
        // counted.
        PaintLog log(&grid);
        // repaintOf clears the log, applies the change and waits for the next paint. On timeout it
        // returns an empty region, so the comparison fails instead of hanging.
        auto repaintOf = [&](const std::function<void()>& change) {
            log.painted = QRegion();
            change();
            if (!QTest::qWaitFor([&] { return !log.painted.isEmpty(); }, 20000)) return QRegion();
            return log.painted;
        };
        QCOMPARE(repaintOf([&] { grid.SetText(1, QStringLiteral("a")); }),
                 QRegion(grid.CellRect(1)));
        // Only cell 0's text really changes. The repeated text, the same colour and a colour for
        // cell 2, which is still empty, must add no area to the repaint.
        QCOMPARE(repaintOf([&] {
                     grid.SetText(1, QStringLiteral("a"));
                     grid.SetColour(1, grid.Colour(1));
                     grid.SetColour(2, Qt::red);
                     grid.SetText(0, QStringLiteral("b"));
                 }),
                 QRegion(grid.CellRect(0)));
        // Cell 1 now holds text, so a new colour for it must repaint its rectangle.
        QCOMPARE(repaintOf([&] { grid.SetColour(1, Qt::red); }), QRegion(grid.CellRect(1)));
        // Cell 1 sits at window position 36, 20, and subtracting the grid's origin at 10, 10 gives
        // 26, 10 inside the grid.
        QCOMPARE(grid.CellRect(1), QRect(26, 10, 16, 17));
        QCOMPARE(grid.CellGeometry(1), QRect(36, 20, 16, 17));
        // A cell is found by the grid's name, an underscore and its index. Index 3 is past the
        // three cells and gives an empty reference.
        const ui::CellRef cell = ui::FindCell(&window, QStringLiteral("lblKana_2"));
        QCOMPARE(cell.Grid, &grid);
        QCOMPARE(cell.Index, 2);
        QVERIFY(!ui::FindCell(&window, QStringLiteral("lblKana_3")));
    }

    // A live number repaints the span of the characters that changed place or glyph (right
    // aligned, in the window's fixed-pitch font: `repainted` is as wide as that span) and then
    // shows exactly what a number drawn afresh with the new text shows.
    void liveNumberRepaintsOnlyWhatChanged_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("repainted");
        QTest::newRow("a tenth") << "123.4 " << "123.5 " << "5";
        QTest::newRow("a second") << "9 " << "10 " << "10";
        QTest::newRow("one digit more") << "99.9 " << "100.0 " << "100.0";
        QTest::newRow("one digit less") << "100.0 " << "99.9 " << "100.0";
        QTest::newRow("back to the reset text") << "240.0 " << " 0.0 " << "24";
        QTest::newRow("unchanged") << "17.5 " << "17.5 " << "";
    }
    void liveNumberRepaintsOnlyWhatChanged() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, repainted);
        // Font substitutions are installed before the gothic font is requested, so the font
        // resolves through them.
        platform::InstallFontSubstitutions();
        const QFont font = platform::FontOf(platform::kGothicFont, 15, true);
        QWidget window;
        window.resize(300, 80);
        // Both numbers use the same font and size. fresh gets the new text directly and serves as
        // the reference image.
        ui::LiveNumber live(&window, QStringLiteral("KeikaTime"), font);
        ui::LiveNumber fresh(&window, QStringLiteral("fresh"), font);
        live.setGeometry(10, 10, 91, 26);
        fresh.setGeometry(10, 40, 91, 26);
        live.SetText(before);
        fresh.SetText(after);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!live.ServerPainted());  // offscreen: Qt paints it
        // This waits until the window can be grabbed, so the first full paint is done before
        // logging starts.
        QTRY_VERIFY_WITH_TIMEOUT(!window.grab().isNull(), 20000);
        PaintLog log(&live);
        live.SetText(after);
        QCOMPARE(live.text(), after);
        const bool changed = !repainted.isEmpty();
        // No wait is made for unchanged text, since no paint may come.
        if (changed) QVERIFY(QTest::qWaitFor([&] { return !log.painted.isEmpty(); }, 20000));
        // Further pending paint events are flushed so that the logged region is complete.
        QCoreApplication::processEvents();
        // For unchanged text the expected advance is 0, matching the zero width of an empty
        // region's bounding rectangle.
        QCOMPARE(log.painted.boundingRect().width(), live.fontMetrics().horizontalAdvance(repainted));
        // What the window shows now: the backing store, which holds the partial repaint.
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
        QCOMPARE(shown.copy(live.geometry()), shown.copy(fresh.geometry()));
    }

    void thisProcessLoadsNoAutomationModule() {
        const QStringList loaded = platform::LoadedModules();
#ifdef Q_OS_LINUX
        // On Linux the module list must not be empty, or the check below would pass without
        // looking at anything.
        QVERIFY(!loaded.isEmpty());
#endif
        QVERIFY(!platform::AutomationModuleLoaded());
    }
};

QTEST_MAIN(WindowPartsTest)
#include "window_parts_test.moc"
