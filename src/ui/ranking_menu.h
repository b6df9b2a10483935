#pragma once

#include "platform/program_folder.h"

class QWidget;

namespace ui {

inline constexpr const char* kRankingDocumentFileName = "ランキングシステムについて.txt";
inline constexpr const char* kRankingDocumentMissing =
    "「ランキングシステムについて」が見つかりません。";

// ランキングについて: opens "ランキングシステムについて.txt" (platform::DocumentPath), or says
// that it is missing.
void OpenRankingReadMe(QWidget* parent, const platform::DocumentFolders& folders);

}  // namespace ui
