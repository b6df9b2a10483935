#pragma once

// The one place where frmMain's hooks are filled. Each hook reads from the main window what the
// window it opens shows, opens that window over it, and hands what the user chose back to the
// main window. The dialogs and result windows know nothing of the main window. main() wires
// every hook; window tests wire the groups they drive.

namespace ui {
class MainWindow;
struct MainWindowHooks;
}  // namespace ui

namespace app {

// Every hook below, then the menu items enabled (MainWindow::HooksChanged).
void WireMainWindow(ui::MainWindow& window);

// オプション: 目標設定, ミス率上限設定, ローマ字表示設定, 表示設定.
void WireOptionDialogs(ui::MainWindowHooks& hooks);
void OpenGoalDialog(ui::MainWindow& window);
void OpenMissRateDialog(ui::MainWindow& window);
void OpenRomajiDialog(ui::MainWindow& window);
void OpenDisplayDialog(ui::MainWindow& window);

// 結果表示: 成績一覧 (F5), 総合成績 (F6) and 練習実績 (F7), for the current mode (and chapter).
void WireResultWindows(ui::MainWindowHooks& hooks);

// 練習グラフ and 苦手キー for the current mode and range, 苦手克服, 記録のエクスポート.
void WireProgressWindows(ui::MainWindowHooks& hooks);

// 記録のバックアップ... and 記録の復元... (then MainWindow::RecordsRestored).
void WireRecordsTransfer(ui::MainWindowHooks& hooks);

// ヘルプ: 条文参照 and Read Me.
void WireHelpMenu(ui::MainWindowHooks& hooks);

// ランキング (F8, F9) and ランキングについて.
void WireRankingMenu(ui::MainWindowHooks& hooks);

}  // namespace app
