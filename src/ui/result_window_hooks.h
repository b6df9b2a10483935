#pragma once

#include "ui/main_window/main_window_hooks.h"

namespace ui {

// Sets the hooks of the result windows: 成績一覧 (F5), 総合成績 (F6) and 練習実績 (F7), each
// opened for the main window's current mode (and chapter) at its top-left corner. Call
// MainWindow::HooksChanged afterwards to enable their menu items.
void SetResultWindowHooks(MainWindowHooks& hooks);

}  // namespace ui
