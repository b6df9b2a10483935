#pragma once

class QWidget;

namespace ui {

struct MainWindowHooks;

inline constexpr const char* kRankingDocumentFileName = "ランキングシステムについて.txt";
inline constexpr const char* kRankingDocumentMissing =
    "「ランキングシステムについて」が見つかりません。";

// ランキングについて: opens "ランキングシステムについて.txt" of the program folder, or says that
// it is missing.
void OpenRankingReadMe(QWidget* parent);

// Sets frmMain's hooks of the menu ランキング (F8, F9) and of ランキングについて.
void InstallRankingHooks(MainWindowHooks& hooks);

}  // namespace ui
