#pragma once

#include <QString>

namespace ui {

inline constexpr const char* kAlreadyRunningMessage = "すでに起動しています。";

// Shows the message box that a second instance gives before it ends.
void ShowAlreadyRunning();

}  // namespace ui
