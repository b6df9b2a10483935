#pragma once

#include <QString>

#include "platform/program_folder.h"

class QWidget;

namespace ui {

inline constexpr const char* kReadMeFileName = "ReadMe.txt";
inline constexpr const char* kReadMeMissing = "ReadMe.txtが見つかりません。";

// 条文参照: writes the printout of `chapter` (0..11, or reference::kFullPrintout for 全　文) to
// "Temp.txt" in the program folder and opens it with the desktop. When the file cannot be
// written, a message says so and nothing is opened.
void ShowPrintout(QWidget* parent, const QString& programFolder, int chapter);

// Read Me: opens "ReadMe.txt" (platform::DocumentPath), or says that it is missing.
void OpenReadMe(QWidget* parent, const platform::DocumentFolders& folders);

}  // namespace ui
