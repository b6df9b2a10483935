#pragma once

#include <QColor>
#include <QString>
#include <array>

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;
class QWidget;

namespace widgets {
class CellGrid;
class LiveNumber;
}  // namespace widgets

namespace ui {

// The controls of frmMain. Every control's objectName is its name in the window's design;
// an element of a control array is named with its index after an underscore ("lblKana_12",
// "Label14_0", "Indicator_19"). Helper widgets that have no name of their own in the design
// are named in lowerCamelCase ("practiceArea", "bestHeader") so that the two never collide.
struct MainWindowControls {
    static constexpr int kUpperCells = 388;  // lblKana; cells above 299 are never used
    static constexpr int kUsedUpperCells = 300;
    static constexpr int kPreviewCells = 48;  // lblNext; the 48th is never used
    static constexpr int kLowerCells = 15;    // lblBig
    static constexpr int kBestRows = 15;      // Label14 / Label15 / Label16
    static constexpr int kLamps = 20;         // Indicator

    QWidget* central = nullptr;
    QWidget* practiceArea = nullptr;  // backdrop of the upper line and the preview

    // The practice lines are painted cell grids; a cell keeps its label's name and index
    // ("lblKana_12"). The lower line's cells lblBig are painted by their frame, Picture1.
    widgets::CellGrid* lblKana = nullptr;
    widgets::CellGrid* lblNext = nullptr;
    widgets::CellGrid* Picture1 = nullptr;  // holds lblBig(0..14)
    QLabel* Label11 = nullptr;              // "NEXT"

    // The ready panel: sent behind the practice area at "GO!".
    std::array<QLabel*, 6> Label1{};
    QLabel* Label19 = nullptr;

    QLabel* Label3 = nullptr;   // countdown
    QLabel* Label7 = nullptr;   // chapter title
    QLabel* Label20 = nullptr;  // short title of the range
    QLabel* Label8 = nullptr;   // goal: allowed time
    QLabel* Label9 = nullptr;   // goal: speed and grade

    // The numbers the clock (every 20 ms) or a keystroke refreshes are painted apart from Qt's
    // labels (see widgets::LiveNumber).
    widgets::LiveNumber* KeikaTime = nullptr;  // average speed
    QLabel* Label2 = nullptr;                  // "SPM"
    widgets::LiveNumber* Label21_0 = nullptr;  // Label21(0): keys
    QLabel* Label21_1 = nullptr;
    widgets::LiveNumber* Label21_2 = nullptr;  // Label21(2): seconds
    QLabel* Label22 = nullptr;                 // "秒"
    std::array<widgets::LiveNumber*, 3> lblSpeed{};  // TS, CS, WS
    std::array<QLabel*, 3> Label18{};
    widgets::LiveNumber* lblMissNo = nullptr;
    QLabel* Label13 = nullptr;  // "ミス ："
    QLabel* Label17 = nullptr;  // progress bar
    QFrame* progressFrame = nullptr;
    QLabel* Label10 = nullptr;  // grade
    QLabel* Label12 = nullptr;  // "レベル ："
    QFrame* Shape4 = nullptr;   // blank panel over the status area in lower-display modes 1, 2
    widgets::CellGrid* Indicator = nullptr;  // the goal lamps Indicator(0..19)

    QLabel* bestHeader = nullptr;
    std::array<QLabel*, kBestRows> Label14{};  // speed
    std::array<QLabel*, kBestRows> Label15{};  // rank "1".."15"
    std::array<QLabel*, kBestRows> Label16{};  // grade

    QListWidget* List1 = nullptr;
    QPushButton* Start = nullptr;  // READY

    QTimer* Timer1 = nullptr;  // 20 ms clock
    QTimer* Timer2 = nullptr;  // 50 ms countdown
    QTimer* Timer3 = nullptr;  // 50 ms goal lamps
};

// The menu items of frmMain, named like the controls.
struct MainWindowMenus {
    QMenu* mnuFile = nullptr;
    QAction* mnuYarinaoshi = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuExport = nullptr;  // 記録のエクスポート
    QAction* mnuBackup = nullptr;   // 記録のバックアップ
    QAction* mnuRestore = nullptr;  // 記録の復元
    QAction* mnuEnd = nullptr;

    QMenu* mnuMode = nullptr;
    QAction* mnuRome = nullptr;
    QAction* mnuKana = nullptr;
    QAction* mnuEigo = nullptr;

    QMenu* mnuTrial = nullptr;
    std::array<QAction*, 12> chapter{};  // mnuZenbun, mnu1Sho .. mnu11Sho
    QAction* mnuRenshuu = nullptr;

    QMenu* mnuShousai = nullptr;
    QAction* mnuIchiran = nullptr;  // 成績一覧 F5
    QAction* mnuSougou = nullptr;   // 総合成績 F6
    QAction* mnuJisseki = nullptr;  // 練習実績 F7
    QAction* mnuKako10 = nullptr;
    QAction* mnuBest = nullptr;
    QAction* mnuGraph = nullptr;   // 練習グラフ
    QAction* mnuNigate = nullptr;  // 苦手キー
    QAction* mnuKokufuku = nullptr;  // 苦手克服

    QMenu* mnuOption = nullptr;
    QMenu* mnuCount = nullptr;
    QAction* mnu3 = nullptr;
    QAction* mnu2 = nullptr;
    QAction* mnu1 = nullptr;
    QAction* mnu0 = nullptr;
    QMenu* mnuOto = nullptr;
    QAction* mnuOtoY = nullptr;
    QAction* mnuOtoN = nullptr;
    QMenu* mnuBig = nullptr;
    QAction* mnuBigY = nullptr;
    QAction* mnuBigYomi = nullptr;
    QAction* mnuBigN = nullptr;
    QAction* mnuMokuhyou = nullptr;   // 目標設定
    QAction* mnuMissRitsu = nullptr;  // ミス率上限設定
    QAction* mnuFontSettei = nullptr;

    QMenu* mnuSekai = nullptr;
    QAction* mnuNet = nullptr;
    QAction* mnuEntry = nullptr;

    QMenu* mnuHelp = nullptr;
    QAction* mnuReadMe = nullptr;
    QAction* mnuReadMe2 = nullptr;
    QMenu* mnuOutPut = nullptr;
    QAction* Zenbun = nullptr;
    std::array<QAction*, 12> printout{};  // Zen, C1 .. C11

    QMenu* mnuTimea = nullptr;  // elapsed-time pop-up
    QMenu* mnuTimeb = nullptr;
    QAction* mnuConti = nullptr;
    QAction* mnuEndb = nullptr;
};

// The goal lamp of a run behind its goal (the other lamps and the cells use widgets/colours.h).
inline const QColor kLampYellow = QColor(0xFF, 0xFF, 0x0F);

}  // namespace ui
