#pragma once

// Wires the progress windows into frmMain's hooks: 練習グラフ and 苦手キー for the current mode
// and range, and 記録のエクスポート.

namespace ui {
struct MainWindowHooks;
}

namespace views {

void InstallProgressWindows(ui::MainWindowHooks& hooks);

}  // namespace views
