/*
 * Creates the practice window's controls and menus at their design positions, given in twips and
 * turned into pixels by TwipsRect and Px. BuildControls makes the controls on the central widget
 * in stacking order, so each Build step lies above the ones before it. BuildMenus fills the menu
 * bar and builds the elapsed-time pop-up, which stays off the bar. LayoutUpperLine,
 * ArrangeLowerSection, SetLowerLineFont and SetTitleFonts later re-place and re-font those same
 * controls for an input mode or a lower-display arrangement. Every widget is given a Qt parent,
 * and the two structs only hold pointers to them.
 */
#include "ui/main_window/main_window_layout.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "engine/practice_display.h"
#include "platform/font_names.h"
#include "ui/main_window/chapter_labels.h"
#include "widgets/cell_grid.h"
#include "widgets/colours.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/live_number.h"
#include "widgets/twips.h"

namespace ui {

using widgets::CellGrid;
using widgets::LiveNumber;
using widgets::Px;
using widgets::TwipsPoint;
using widgets::TwipsRect;

namespace {

using platform::kGothicFont;
using platform::kPGothicFont;
using widgets::FontOf;

// Names one element of a control array the way the design does, e.g. ("Label1", 3) gives
// "Label1_3".
QString Indexed(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

// The rectangle arrives in twips and is converted once, here, before AddLabel places the label.
QLabel* MakeLabel(QWidget* parent, const QString& name, QRect twips, const QString& text,
                  const QFont& font, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    QLabel* l = widgets::AddLabel(
        parent, name, text, TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()), align);
    l->setFont(font);
    return l;
}

// A right-aligned number the clock refreshes (see LiveNumber).
LiveNumber* MakeLiveNumber(QWidget* parent, const QString& name, QRect twips, const QString& text,
                           const QFont& font, Qt::Alignment align = Qt::AlignRight,
                           const QString& extraGlyphs = QString()) {
    // The rectangle is in twips, like MakeLabel's, and the initial text is set after placing so
    // the number paints at its final size.
    auto* n = new LiveNumber(parent, name, font, align, extraGlyphs);
    n->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    n->SetText(text);
    return n;
}

// A boxed frame that fills its own background, so it hides whatever lies below it when shown.
QFrame* MakeShape(QWidget* parent, const QString& name, QRect twips) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    return f;
}

// Appends the item to `menu` under the design name; an empty key sequence leaves the item with no
// shortcut.
QAction* MakeAction(QMenu* menu, const char* name, const QString& caption,
                    const QKeySequence& shortcut = QKeySequence(), bool checkable = false) {
    auto* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    a->setCheckable(checkable);
    return a;
}

// The menu and the action that opens it in its parent both carry the design name. The menu is not
// added anywhere here; the caller adds it with addMenu.
QMenu* MakeMenu(QWidget* parent, const char* name, const QString& caption) {
    auto* m = new QMenu(caption, parent);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}

// Twips rectangle as a QRect of twips (converted by MakeLabel).
constexpr QRect T(int left, int top, int width, int height) {
    // No conversion happens here: the numbers stay twips until MakeLabel, MakeLiveNumber or
    // MakeShape pass them to TwipsRect.
    return QRect(left, top, width, height);
}

}  // namespace

namespace {

// The two fonts most labels of the window use.
QFont SmallFont() { return FontOf(kPGothicFont, 9); }
// 10.5 points, the size most captions and the section list use.
QFont NormalFont() { return FontOf(kPGothicFont, 10.5); }

// The controls are created in the order below: a later control lies above an earlier one.

// Top strip: titles, countdown, READY.
void BuildTopStrip(MainWindowControls& c) {
    QWidget* central = c.central;
    // Chapter title in the top-left, with the range's short title (Label20) below it at 510.
    c.Label7 = MakeLabel(central, QStringLiteral("Label7"), T(345, 105, 4800, 360), QString(),
                         FontOf(kPGothicFont, 12, true));
    c.Label20 = MakeLabel(central, QStringLiteral("Label20"), T(345, 510, 4800, 300), QString(),
                          NormalFont());
    // The countdown gets the largest font of the window, 24-point bold Gothic, between the titles
    // and READY.
    c.Label3 = MakeLabel(central, QStringLiteral("Label3"), T(5300, 120, 2500, 660), QString(),
                         FontOf(kGothicFont, 24, true));
    c.Start = new QPushButton(QStringLiteral("READY"), central);
    c.Start->setObjectName(QStringLiteral("Start"));
    // READY sits at the right end of the top strip, level with the countdown.
    c.Start->setGeometry(TwipsRect(7950, 150, 1515, 600));
    c.Start->setFont(FontOf(kPGothicFont, 12, true));
    c.Start->setAutoDefault(false);
}

// The backdrop of the practice area and, on it, the ready panel.
void BuildReadyPanel(MainWindowControls& c) {
    QWidget* central = c.central;
    // The backdrop spans lblKana and lblNext together: it starts where lblKana does (300, 900),
    // and its 2130 height is lblKana's 1800 plus lblNext's 330, so it ends at 3030, lblNext's
    // bottom.
    c.practiceArea = new QWidget(central);
    c.practiceArea->setObjectName(QStringLiteral("practiceArea"));
    c.practiceArea->setGeometry(TwipsRect(300, 900, 9300, 2130));
    c.practiceArea->setAutoFillBackground(true);

    // Created after practiceArea, so the ready panel lies above the backdrop until the panel is
    // sent behind at "GO!".
    c.Label19 = MakeLabel(central, QStringLiteral("Label19"), T(345, 945, 4650, 1650), QString(),
                          SmallFont());
    c.Label19->setFrameShape(QFrame::StyledPanel);
    widgets::SetBackground(c.Label19, QColor(0xF4, 0xF4, 0xEA));
    const QString readyTexts[6] = {
        QStringLiteral("練習の始め方"),
        QStringLiteral("READY ボタン・スペース・Enter でスタート"),
        QStringLiteral("「GO!」から計時（待ち時間も含みます）"),
        QStringLiteral("Esc：やり直し　　F11：経過時間"),
        QStringLiteral("Ctrl+F1 ローマ字 / F2 かな / F3 英語"),
        ReadyHelpChapterLine(1),
    };
    for (int i = 0; i < 6; ++i) {
        c.Label1[i] = MakeLabel(central, Indexed("Label1", i), T(465, 1020 + 255 * i, 4450, 255),
                                readyTexts[i], FontOf(kPGothicFont, i == 0 ? 10 : 9, i == 0));
    }
}

// The section list, the goal labels below it and the preview's caption "NEXT".
void BuildSectionListAndGoal(MainWindowControls& c) {
    QWidget* central = c.central;
    // The section list shares the right half of the practice area and starts hidden.
    c.List1 = new QListWidget(central);
    c.List1->setObjectName(QStringLiteral("List1"));
    c.List1->setGeometry(TwipsRect(5100, 945, 4365, 2040));
    c.List1->setFont(NormalFont());
    c.List1->hide();

    // Both goal labels sit on the preview's row (top 2730) below the list and start hidden, so
    // they show only when the goal code shows them.
    c.Label9 = MakeLabel(central, QStringLiteral("Label9"), T(5040, 2730, 2400, 270), QString(),
                         SmallFont());
    c.Label8 = MakeLabel(central, QStringLiteral("Label8"), T(7500, 2730, 1965, 270), QString(),
                         SmallFont());
    c.Label9->hide();
    c.Label8->hide();

    // The "NEXT" caption runs from 345 to 1035; LayoutUpperLine starts the preview cells at 1065,
    // just after it.
    c.Label11 = MakeLabel(central, QStringLiteral("Label11"), T(345, 2730, 690, 255),
                          QStringLiteral("NEXT"), FontOf(kPGothicFont, 9, true));
}

// The upper line and the preview, laid over the practice area above everything so far.
void BuildPracticeLines(MainWindowControls& c) {
    QWidget* central = c.central;
    // Created after the ready panel, the list and the goal labels, so the practice lines lie above
    // all of them. The grid has all 388 cells, but only the first 300 are ever placed.
    c.lblKana = new CellGrid(central, QStringLiteral("lblKana"), MainWindowControls::kUpperCells,
                             CellGrid::Style::Text, CellGrid::Origin::Parent);
    c.lblKana->setObjectName(QStringLiteral("lblKana"));
    c.lblKana->setGeometry(TwipsRect(300, 900, 9300, 1800));
    c.lblNext = new CellGrid(central, QStringLiteral("lblNext"), MainWindowControls::kPreviewCells,
                             CellGrid::Style::Text, CellGrid::Origin::Parent);
    c.lblNext->setObjectName(QStringLiteral("lblNext"));
    c.lblNext->setGeometry(TwipsRect(300, 2700, 9300, 330));
    // Every cell is first parked at the top 6100 with the kana cell size. LayoutUpperLine uses the
    // same top for cells the current mode does not use, until it gives each cell its real place.
    for (CellGrid* grid : {c.lblKana, c.lblNext}) {
        grid->setFont(FontOf(kPGothicFont, 11));
        for (int i = 0; i < grid->Count(); ++i)
            grid->SetCellGeometry(i, TwipsRect(345, 6100, 240, 255));
    }
    // Cells 300 to 387 and the 48th preview cell (index 47) are hidden for good. LayoutUpperLine
    // never places them.
    for (int i = MainWindowControls::kUsedUpperCells; i < MainWindowControls::kUpperCells; ++i)
        c.lblKana->SetCellVisible(i, false);
    c.lblNext->SetCellVisible(MainWindowControls::kPreviewCells - 1, false);
}

// Status area, left: grade, average speed, seconds, misses, keys, goal lamps.
void BuildStatusLeft(MainWindowControls& c) {
    QWidget* central = c.central;
    const QFont normal = NormalFont();
    c.Label12 = MakeLabel(central, QStringLiteral("Label12"), T(345, 3105, 840, 330),
                          QStringLiteral("レベル ："), normal);
    c.Label10 = MakeLabel(central, QStringLiteral("Label10"), T(1185, 3105, 555, 330),
                          QStringLiteral("-"), FontOf(kPGothicFont, 12, true));
    // The average speed gets the status area's largest figure, 15-point bold, and starts padded
    // with a space on each side.
    c.KeikaTime = MakeLiveNumber(central, QStringLiteral("KeikaTime"), T(1740, 3060, 1365, 390),
                                 QStringLiteral(" 0.0 "), FontOf(kGothicFont, 15, true));
    c.Label2 = MakeLabel(central, QStringLiteral("Label2"), T(3120, 3105, 510, 330),
                         QStringLiteral("SPM"), normal);
    c.Label21_2 = MakeLiveNumber(central, QStringLiteral("Label21_2"), T(3630, 3105, 900, 330),
                                 QStringLiteral("0 "), FontOf(kGothicFont, 12));
    c.Label22 = MakeLabel(central, QStringLiteral("Label22"), T(4545, 3105, 360, 330),
                          QStringLiteral("秒"), normal);
    c.Label13 = MakeLabel(central, QStringLiteral("Label13"), T(345, 3525, 840, 330),
                          QStringLiteral("ミス ："), normal);
    // The miss count is the one left-aligned live number of the status area.
    c.lblMissNo = MakeLiveNumber(central, QStringLiteral("lblMissNo"), T(1185, 3525, 720, 330),
                                 QStringLiteral("0"), FontOf(kGothicFont, 12), Qt::AlignLeft);
    // The key count is passed "打" as an extra glyph, besides its right alignment and 12-point
    // Gothic font.
    c.Label21_0 = MakeLiveNumber(central, QStringLiteral("Label21_0"), T(1905, 3525, 1725, 330),
                                 QString(), FontOf(kGothicFont, 12), Qt::AlignRight,
                                 QStringLiteral("打"));
    c.Label21_1 = MakeLabel(central, QStringLiteral("Label21_1"), T(3630, 3525, 1275, 330),
                             QString(), normal);
    // Twenty lamps 195 twips wide at a 225 pitch. The grid is 225 × 19 + 195 = 4470 twips wide, so
    // the last lamp, at 345 + 225 × 19 = 4620, ends at 4815, the grid's right edge.
    c.Indicator = new CellGrid(central, QStringLiteral("Indicator"), MainWindowControls::kLamps,
                               CellGrid::Style::Lamp, CellGrid::Origin::Parent);
    c.Indicator->setObjectName(QStringLiteral("Indicator"));
    // Lamp cell rectangles are in the central widget's coordinates, the same as the grid's own
    // left of 345.
    c.Indicator->setGeometry(
        TwipsRect(345, 4005, 225 * (MainWindowControls::kLamps - 1) + 195, 240));
    for (int i = 0; i < MainWindowControls::kLamps; ++i)
        c.Indicator->SetCellGeometry(i, TwipsRect(345 + 225 * i, 4005, 195, 240));
}

// Status area, right: moving speeds, the blank panel, the lower line, the progress bar.
void BuildStatusRight(MainWindowControls& c) {
    QWidget* central = c.central;
    const char* speedCaptions[3] = {"TS", "CS", "WS"};
    // Captions and numbers repeat every 1155 twips: TS at 6300, CS at 7455, WS at 8610, each
    // number 330 twips to the right of its caption.
    for (int i = 0; i < 3; ++i) {
        c.Label18[i] = MakeLabel(central, Indexed("Label18", i), T(6300 + 1155 * i, 3105, 330, 330),
                                 QLatin1String(speedCaptions[i]), FontOf(kPGothicFont, 9, true));
        c.lblSpeed[i] = MakeLiveNumber(central, Indexed("lblSpeed", i),
                                       T(6630 + 1155 * i, 3105, 660, 330), QStringLiteral("0.0"),
                                       FontOf(kGothicFont, 10.5));
    }
    // Created after the moving speeds, so when shown it covers them. It starts hidden.
    c.Shape4 = MakeShape(central, QStringLiteral("Shape4"), T(6000, 3045, 3930, 1065));
    c.Shape4->setFrameShape(QFrame::StyledPanel);
    c.Shape4->hide();
    // The grid is named "lblBig" for its cells, and its object name is Picture1. Its cells are
    // given relative to the frame: a 15-twip inset and 15 cells of 240 make 15 + 3600 + 15 = 3630,
    // the frame's width, and 15 + 240 + 15 = 270, its height.
    c.Picture1 = new CellGrid(central, QStringLiteral("lblBig"), MainWindowControls::kLowerCells,
                              CellGrid::Style::Text, CellGrid::Origin::Self);
    c.Picture1->setObjectName(QStringLiteral("Picture1"));
    c.Picture1->setFrameShape(QFrame::Box);
    // A default-constructed LowerArrangement gives the left and top the lower line takes outside a
    // run.
    const engine::LowerArrangement home;  // where the lower line stands outside a run
    c.Picture1->setGeometry(TwipsRect(home.LowerLineLeft, home.LowerLineTop, 3630, 270));
    widgets::SetBackground(c.Picture1, Qt::white);
    c.Picture1->setFont(widgets::FixedSysFont());
    for (int j = 0; j < MainWindowControls::kLowerCells; ++j)
        c.Picture1->SetCellGeometry(j, TwipsRect(15 + 240 * j, 15, 240, 240));
    // Border of the progress bar. Label17 starts inside it at a 15-twip inset with zero width, so
    // the bar is empty at first.
    c.progressFrame = new QFrame(central);
    c.progressFrame->setObjectName(QStringLiteral("progressFrame"));
    c.progressFrame->setFrameShape(QFrame::Box);
    c.progressFrame->setGeometry(TwipsRect(6300, 3885, 3320, 150));
    c.Label17 = new QLabel(central);
    c.Label17->setObjectName(QStringLiteral("Label17"));
    c.Label17->setGeometry(TwipsRect(6315, 3900, 0, 120));
    // Navy here is the starting colour; ApplyDisplayOptions repaints the bar with the scheme's
    // Progress colour.
    widgets::SetBackground(c.Label17, widgets::kNavy);
}

// Best-times panel.
void BuildBestTimes(MainWindowControls& c) {
    QWidget* central = c.central;
    // Header over the fifteen best-time rows, at the window's right edge.
    c.bestHeader = MakeLabel(central, QStringLiteral("bestHeader"), T(10050, 150, 2250, 330),
                             QStringLiteral("自己ベスト１５"), FontOf(kPGothicFont, 10, true),
                             Qt::AlignCenter);
    // Rows 270 twips apart from 555: row 15 (index 14) has its top at 555 + 14 × 270 = 4335. Each
    // row shows rank, then speed, then grade.
    for (int i = 0; i < MainWindowControls::kBestRows; ++i) {
        const int top = 555 + 270 * i;
        c.Label15[i] =
            MakeLabel(central, Indexed("Label15", i), T(10050, top, 420, 255),
                      QString::number(i + 1), SmallFont(), Qt::AlignRight | Qt::AlignVCenter);
        c.Label14[i] =
            MakeLabel(central, Indexed("Label14", i), T(10530, top, 1050, 255), QStringLiteral("-"),
                      FontOf(kGothicFont, 9.75), Qt::AlignRight | Qt::AlignVCenter);
        c.Label16[i] = MakeLabel(central, Indexed("Label16", i), T(11700, top, 600, 255),
                                 QStringLiteral("-"), FontOf(kPGothicFont, 9.75));
    }
}

// Timer1 the 20 ms clock, Timer2 the countdown, Timer3 the goal lamps.
void BuildTimers(MainWindowControls& c) {
    // All three timers are precise timers parented to the central widget. The intervals below are
    // set only here: 20 ms for the clock, 50 ms for the countdown and for the lamps.
    for (QTimer** t : {&c.Timer1, &c.Timer2, &c.Timer3}) {
        *t = new QTimer(c.central);
        (*t)->setTimerType(Qt::PreciseTimer);
    }
    c.Timer1->setObjectName(QStringLiteral("Timer1"));
    c.Timer1->setInterval(20);
    c.Timer2->setObjectName(QStringLiteral("Timer2"));
    c.Timer2->setInterval(50);
    c.Timer3->setObjectName(QStringLiteral("Timer3"));
    c.Timer3->setInterval(50);
}

void BuildFileMenu(QMenuBar* bar, MainWindowMenus& m) {
    m.mnuFile = MakeMenu(bar, "mnuFile", QStringLiteral("ファイル(&F)"));
    // The caption carries "Esc" as text only; the item gets no shortcut here.
    m.mnuYarinaoshi = MakeAction(m.mnuFile, "mnuYarinaoshi", QStringLiteral("やり直し    Esc"));
    m.mnuDelete = MakeAction(m.mnuFile, "mnuDelete", QStringLiteral("記録の削除(&D)"));
    m.mnuExport = MakeAction(m.mnuFile, "mnuExport", QStringLiteral("記録のエクスポート(&E)..."));
    m.mnuBackup = MakeAction(m.mnuFile, "mnuBackup", QStringLiteral("記録のバックアップ(&B)..."));
    m.mnuRestore = MakeAction(m.mnuFile, "mnuRestore", QStringLiteral("記録の復元(&R)..."));
    m.mnuFile->addSeparator();
    m.mnuEnd = MakeAction(m.mnuFile, "mnuEnd", QStringLiteral("終了(&X)"));
    bar->addMenu(m.mnuFile);
}

void BuildModeMenu(QMenuBar* bar, MainWindowMenus& m) {
    m.mnuMode = MakeMenu(bar, "mnuMode", QStringLiteral("入力モード(&I)"));
    // Ctrl+F1 to Ctrl+F3 choose the mode; the items are checkable so the current mode can be
    // ticked.
    m.mnuRome = MakeAction(m.mnuMode, "mnuRome", QStringLiteral("ローマ字(&R)"),
                           QKeySequence(Qt::CTRL | Qt::Key_F1), true);
    m.mnuKana = MakeAction(m.mnuMode, "mnuKana", QStringLiteral("か な(&K)"),
                           QKeySequence(Qt::CTRL | Qt::Key_F2), true);
    m.mnuEigo = MakeAction(m.mnuMode, "mnuEigo", QStringLiteral("英 語(&E)"),
                           QKeySequence(Qt::CTRL | Qt::Key_F3), true);
    bar->addMenu(m.mnuMode);
}

// 練習モード: the twelve chapters (captions set at READY) and section practice.
void BuildTrialMenu(QMenuBar* bar, MainWindowMenus& m) {
    m.mnuTrial = MakeMenu(bar, "mnuTrial", QStringLiteral("練習モード(&T)"));
    const char* chapterNames[12] = {"mnuZenbun", "mnu1Sho", "mnu2Sho",  "mnu3Sho",
                                    "mnu4Sho",   "mnu5Sho", "mnu6Sho",  "mnu7Sho",
                                    "mnu8Sho",   "mnu9Sho", "mnu10Sho", "mnu11Sho"};
    // Chapter items get Ctrl plus the letters A to L: Key_A + i for i = 0 to 11, so the full text
    // is Ctrl+A and chapter 11 is Ctrl+L. Their captions stay empty until READY fills them.
    for (int i = 0; i < 12; ++i) {
        m.chapter[i] = MakeAction(m.mnuTrial, chapterNames[i], QString(),
                                  QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + i)), true);
    }
    m.mnuTrial->addSeparator();
    // Ctrl+N, just past the chapter letters, toggles section practice.
    m.mnuRenshuu = MakeAction(m.mnuTrial, "mnuRenshuu", QStringLiteral("段落別練習(&N)"),
                              QKeySequence(Qt::CTRL | Qt::Key_N), true);
    bar->addMenu(m.mnuTrial);
}

void BuildResultsMenu(QMenuBar* bar, MainWindowMenus& m) {
    m.mnuShousai = MakeMenu(bar, "mnuShousai", QStringLiteral("結果表示(&K)"));
    m.mnuIchiran = MakeAction(m.mnuShousai, "mnuIchiran", QStringLiteral("成績一覧(&P)"),
                              QKeySequence(Qt::Key_F5));
    m.mnuSougou = MakeAction(m.mnuShousai, "mnuSougou", QStringLiteral("総合成績(&G)"),
                             QKeySequence(Qt::Key_F6));
    m.mnuJisseki = MakeAction(m.mnuShousai, "mnuJisseki", QStringLiteral("練習実績(&R)"),
                              QKeySequence(Qt::Key_F7));
    m.mnuShousai->addSeparator();
    m.mnuKako10 = MakeAction(m.mnuShousai, "mnuKako10", QStringLiteral("前回の記録詳細(&S)"));
    m.mnuBest = MakeAction(m.mnuShousai, "mnuBest", QStringLiteral("最高記録詳細(&B)"));
    m.mnuShousai->addSeparator();
    m.mnuGraph = MakeAction(m.mnuShousai, "mnuGraph", QStringLiteral("練習グラフ(&C)"),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
    m.mnuNigate = MakeAction(m.mnuShousai, "mnuNigate", QStringLiteral("苦手キー(&W)"),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
    m.mnuKokufuku = MakeAction(m.mnuShousai, "mnuKokufuku", QStringLiteral("苦手克服(&K)"),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    bar->addMenu(m.mnuShousai);
}

void BuildOptionMenu(QMenuBar* bar, MainWindowMenus& m) {
    m.mnuOption = MakeMenu(bar, "mnuOption", QStringLiteral("オプション(&O)"));
    m.mnuCount = MakeMenu(m.mnuOption, "mnuCount", QStringLiteral("カウントダウン設定(&C)"));
    // Four checkable countdown items, three seconds down to none. Nothing here makes them
    // exclusive, so the code that ticks them keeps exactly one on.
    m.mnu3 = MakeAction(m.mnuCount, "mnu3", QStringLiteral("３秒後にスタート(&3)"), {}, true);
    m.mnu2 = MakeAction(m.mnuCount, "mnu2", QStringLiteral("２秒後にスタート(&2)"), {}, true);
    m.mnu1 = MakeAction(m.mnuCount, "mnu1", QStringLiteral("１秒後にスタート(&1)"), {}, true);
    m.mnu0 = MakeAction(m.mnuCount, "mnu0", QStringLiteral("すぐにスタート(&0)"), {}, true);
    m.mnuOption->addMenu(m.mnuCount);
    m.mnuOto = MakeMenu(m.mnuOption, "mnuOto", QStringLiteral("ミスの音設定(&O)"));
    m.mnuOtoY = MakeAction(m.mnuOto, "mnuOtoY", QStringLiteral("音を出す(&Y)"), {}, true);
    m.mnuOtoN = MakeAction(m.mnuOto, "mnuOtoN", QStringLiteral("音を出さない(&N)"), {}, true);
    m.mnuOption->addMenu(m.mnuOto);
    // The three lower-display choices, also checkable and ticked by the window's code.
    m.mnuBig = MakeMenu(m.mnuOption, "mnuBig", QStringLiteral("下段表示設定(&B)"));
    m.mnuBigY = MakeAction(m.mnuBig, "mnuBigY", QStringLiteral("下段を全部表示する(&H)"), {}, true);
    m.mnuBigYomi =
        MakeAction(m.mnuBig, "mnuBigYomi", QStringLiteral("下段の読みだけ表示する(&Y)"), {}, true);
    m.mnuBigN =
        MakeAction(m.mnuBig, "mnuBigN", QStringLiteral("下段を全部表示しない(&N)"), {}, true);
    m.mnuOption->addMenu(m.mnuBig);
    m.mnuOption->addSeparator();
    // The option menu ends with these three dialogs. SetUpDisplayOptions later inserts 表示設定 before
    // the race item.
    m.mnuMokuhyou = MakeAction(m.mnuOption, "mnuMokuhyou", QStringLiteral("目標設定(&M)..."));
    m.mnuMissRitsu =
        MakeAction(m.mnuOption, "mnuMissRitsu", QStringLiteral("ミス率上限設定(&U)..."));
    m.mnuFontSettei =
        MakeAction(m.mnuOption, "mnuFontSettei", QStringLiteral("ローマ字表示設定(&R)..."));
    bar->addMenu(m.mnuOption);
}

void BuildRankingMenu(QMenuBar* bar, MainWindowMenus& m) {
    m.mnuSekai = MakeMenu(bar, "mnuSekai", QStringLiteral("ランキング(&W)"));
    m.mnuNet = MakeAction(m.mnuSekai, "mnuNet", QStringLiteral("ネットランキングに接続(&H)"),
                          QKeySequence(Qt::Key_F8));
    m.mnuEntry =
        MakeAction(m.mnuSekai, "mnuEntry", QStringLiteral("記録を送付してエントリーする(&E)..."),
                   QKeySequence(Qt::Key_F9));
    bar->addMenu(m.mnuSekai);
}

// ヘルプ: the two documents and 条文参照 with the whole text, the preamble and each chapter.
void BuildHelpMenu(QMenuBar* bar, MainWindowMenus& m) {
    m.mnuHelp = MakeMenu(bar, "mnuHelp", QStringLiteral("ヘルプ(&H)"));
    m.mnuReadMe = MakeAction(m.mnuHelp, "mnuReadMe", QStringLiteral("Read Me(&R)"));
    m.mnuReadMe2 = MakeAction(m.mnuHelp, "mnuReadMe2", QStringLiteral("ランキングについて(&S)"));
    m.mnuHelp->addSeparator();
    m.mnuOutPut = MakeMenu(m.mnuHelp, "mnuOutPut", QStringLiteral("条文参照(&O)"));
    m.Zenbun = MakeAction(m.mnuOutPut, "Zenbun", QStringLiteral("全　文(&Z)"));
    m.mnuOutPut->addSeparator();
    // printout[0] is the preamble. The full-text item Zenbun stays outside the array.
    m.printout[0] = MakeAction(m.mnuOutPut, "Zen", QStringLiteral("前　文(&A)"));
    const QString fullDigits = QStringLiteral("０１２３４５６７８９");
    for (int i = 1; i <= 11; ++i) {
        QString number;
        // Each ASCII digit of the chapter number is swapped for its full-width form by its digit
        // value, so 10 becomes "１０".
        for (QChar d : QString::number(i)) number += fullDigits[d.digitValue()];
        // The accelerator letter is 'A' + i, so the preamble takes A and chapters 1 to 11 take B
        // to L; chapter 10 reads "第１０章(&K)".
        const QString caption = QStringLiteral("第%1章(&%2)").arg(number).arg(QChar('A' + i));
        const QByteArray name = "C" + QByteArray::number(i);
        m.printout[i] = MakeAction(m.mnuOutPut, name.constData(), caption);
    }
    m.mnuHelp->addMenu(m.mnuOutPut);
    bar->addMenu(m.mnuHelp);
}

// The elapsed-time pop-up (F11 or a right click at READY).
void BuildElapsedMenu(QMainWindow* window, MainWindowMenus& m) {
    // The pop-up is parented to the window, not the menu bar. Its one submenu starts with an empty
    // title, which NameControls and the pop-up code fill with the elapsed time.
    m.mnuTimea = MakeMenu(window, "mnuTimea", QStringLiteral("経過時間"));
    m.mnuTimeb = MakeMenu(m.mnuTimea, "mnuTimeb", QString());
    m.mnuConti = MakeAction(m.mnuTimeb, "mnuConti", QStringLiteral("練習続行(&C)"));
    m.mnuEndb = MakeAction(m.mnuTimeb, "mnuEndb", QStringLiteral("終了(&X)"));
    m.mnuTimea->addMenu(m.mnuTimeb);
}

}  // namespace

// The central widget is fixed at the design client size before anything is placed. The order of
// the Build calls is the stacking order, so moving one changes which control covers which.
MainWindowControls BuildControls(QWidget* central) {
    MainWindowControls c;
    c.central = central;
    central->setFixedSize(Px(kClientWidthTwips), Px(kClientHeightTwips));
    BuildTopStrip(c);
    BuildReadyPanel(c);
    BuildSectionListAndGoal(c);
    BuildPracticeLines(c);
    BuildStatusLeft(c);
    BuildStatusRight(c);
    BuildBestTimes(c);
    BuildTimers(c);
    return c;
}

// The menus appear on the bar in the order of these calls. The elapsed-time pop-up is built last
// and kept off the bar.
MainWindowMenus BuildMenus(QMainWindow* window) {
    MainWindowMenus m;
    QMenuBar* bar = window->menuBar();
    BuildFileMenu(bar, m);
    BuildModeMenu(bar, m);
    BuildTrialMenu(bar, m);
    BuildResultsMenu(bar, m);
    BuildOptionMenu(bar, m);
    BuildRankingMenu(bar, m);
    BuildHelpMenu(bar, m);
    BuildElapsedMenu(window, m);
    return m;
}

// Kana and romaji lines put 38 cells per row at a 240 pitch from 345, six rows (228 cells); cells
// 228 to 299 are parked at 6100. English puts 50 per row at a 180 pitch from 405, six rows (300
// cells). For example, cell 40 is at (825, 1215) in kana and at (7605, 945) in English.
void LayoutUpperLine(MainWindowControls& c, corpus::InputMode mode, const QColor& text) {
    const bool english = mode == corpus::InputMode::English;
    const QFont font = english ? widgets::FixedSysFont() : FontOf(kPGothicFont, 11);
    c.lblKana->setFont(font);
    c.lblNext->setFont(font);
    // Both grids are emptied in the text colour before any cell moves.
    c.lblKana->ClearAll(text);
    c.lblNext->ClearAll(text);
    for (int i = 0; i < MainWindowControls::kUsedUpperCells; ++i) {
        if (english) {
            c.lblKana->SetCellGeometry(
                i, TwipsRect(405 + 180 * (i % 50), 945 + 270 * (i / 50), 180, 255));
        } else if (i < 228) {
            c.lblKana->SetCellGeometry(
                i, TwipsRect(345 + 240 * (i % 38), 945 + 270 * (i / 38), 240, 255));
        } else {
            c.lblKana->SetCellGeometry(i, TwipsRect(345 + 240 * (i % 38), 6100, 240, 255));
        }
    }
    // Preview cells start at 1065, after "NEXT". In English all 47 are placed at a 180 pitch, and
    // the last is narrowed to 150 so it ends at 9495. In the other modes only cells 0 to 34 fit at
    // a 240 pitch, ending at 9465; cells 35 to 46 are parked at 6100.
    for (int i = 0; i < MainWindowControls::kPreviewCells - 1; ++i) {
        if (english) {
            c.lblNext->SetCellGeometry(i,
                                       TwipsRect(1065 + 180 * i, 2730, i == 46 ? 150 : 180, 255));
        } else {
            c.lblNext->SetCellGeometry(i,
                                       TwipsRect(1065 + 240 * i, i < 35 ? 2730 : 6100, 240, 255));
        }
    }
}

// Shape4 is raised before the lower line, so when both show the line lies on top of the blank
// panel. statusVisible switches the moving speeds, keys, seconds, misses and progress bar. The
// grade, average speed and goal lamps are never hidden here.
void ArrangeLowerSection(MainWindowControls& c, bool lowerLineVisible, int leftTwips, int topTwips,
                         bool shape4Visible, bool statusVisible) {
    c.Picture1->move(TwipsPoint(leftTwips, topTwips));
    c.Shape4->setVisible(shape4Visible);
    if (shape4Visible) c.Shape4->raise();
    c.Picture1->setVisible(lowerLineVisible);
    if (lowerLineVisible) c.Picture1->raise();
    for (LiveNumber* n : c.lblSpeed) n->setVisible(statusVisible);
    for (QLabel* l : c.Label18) l->setVisible(statusVisible);
    c.Label21_0->setVisible(statusVisible);
    c.Label21_1->setVisible(statusVisible);
    c.Label21_2->setVisible(statusVisible);
    c.Label22->setVisible(statusVisible);
    c.lblMissNo->setVisible(statusVisible);
    c.Label13->setVisible(statusVisible);
    c.Label17->setVisible(statusVisible);
    c.progressFrame->setVisible(statusVisible);
}

// Kana lines get the proportional 11-point font; romaji and English use FixedSys.
void SetLowerLineFont(MainWindowControls& c, corpus::InputMode mode) {
    const QFont font =
        mode == corpus::InputMode::Kana ? FontOf(kPGothicFont, 11) : widgets::FixedSysFont();
    c.Picture1->setFont(font);
}

// Only the font family changes, PGothic for English and Gothic otherwise; each widget keeps its
// own size and weight, such as the title's 12-point bold.
void SetTitleFonts(MainWindowControls& c, corpus::InputMode mode) {
    const QString family = mode == corpus::InputMode::English ? kPGothicFont : kGothicFont;
    for (QWidget* w : {static_cast<QWidget*>(c.Label7), static_cast<QWidget*>(c.Label20),
                       static_cast<QWidget*>(c.List1)}) {
        QFont f = w->font();
        f.setFamily(family);
        w->setFont(f);
    }
}

}  // namespace ui
