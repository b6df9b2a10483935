#pragma once

// The window's part of a completion with no window: every step is passed over.

#include "records/completion.h"

class SilentUi : public records::CompletionUi {
 public:
    void ShowGoalLamp(bool) override {}
    void MarkBestTimeRow(int) override {}
    void ShowRunResult(const scoring::Grade&, const QString&) override {}
    void ShowBestTimes(const records::BestTimeRows&) override {}
    void RestoreStatusArea() override {}
    void ShowRankIn(int) override {}
    void ShowRunDetail(records::DetailSource) override {}
};
