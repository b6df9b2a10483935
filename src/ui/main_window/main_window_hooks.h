#pragma once

#include <functional>

#include "records/completion.h"

namespace ui {

class MainWindow;

// The windows of other parts of the program that frmMain opens. Each is shown modally and
// returns when closed; a hook that is not set leaves its menu item disabled. Tests replace
// hooks with fakes.
struct MainWindowHooks {
    using Open = std::function<void(MainWindow&)>;

    // FormD, the record detail of the current range's best or last run (the latter also at the
    // end of every saved run). Set to OpenRecordDetail by default.
    std::function<void(MainWindow&, records::DetailSource)> ShowRecordDetail;

    Open ShowResultsList;      // 成績一覧 F5
    Open ShowOverallResults;   // 総合成績 F6
    Open ShowPracticeHistory;  // 練習実績 F7
    Open ShowGoalDialog;       // 目標設定
    Open ShowMissRateDialog;   // ミス率上限設定
    Open ShowRomajiDialog;     // ローマ字表示設定
    Open ShowDisplayDialog;    // 表示設定
    Open ConnectRanking;       // ネットランキングに接続 F8
    Open ShowRankingEntry;     // 記録を送付してエントリーする F9
    Open OpenReadMe;           // Read Me
    Open OpenRankingReadMe;    // ランキングについて
    // 条文参照: 0..11 a chapter's printout, -1 the full printout.
    std::function<void(MainWindow&, int)> ShowPrintout;

    Open ShowPracticeChart;  // 練習グラフ Ctrl+Shift+G
    Open ShowWeakKeys;       // 苦手キー Ctrl+Shift+W
    Open ShowCoach;          // 苦手克服 Ctrl+Shift+K
    Open ExportRecords;      // 記録のエクスポート
    Open BackUpRecords;      // 記録のバックアップ
    Open RestoreRecords;     // 記録の復元 (then RecordsRestored)
};

// FormD for the current range of `window`, placed at its top-left corner.
void OpenRecordDetail(MainWindow& window, records::DetailSource source);

}  // namespace ui
