#pragma once

class QWidget;

namespace ui {

inline constexpr const char* kRankingDocumentFileName = "ランキングシステムについて.txt";
inline constexpr const char* kRankingDocumentMissing =
    "「ランキングシステムについて」が見つかりません。";

// ランキングについて: opens "ランキングシステムについて.txt" of the program folder, or says that
// it is missing.
void OpenRankingReadMe(QWidget* parent);

}  // namespace ui
