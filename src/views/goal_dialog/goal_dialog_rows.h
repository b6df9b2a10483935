#pragma once

// The Qt-free part of the goal dialog frmIndicator: its caption and the records its twelve value
// cells are built from (settings::ComputeGoalValueCells does the rest).

#include <QString>
#include <vector>

#include "records/best_records.h"
#include "settings/goal.h"

namespace views {

using corpus::InputMode;

// "目標設定、目標インジケーター設定（ローマ字入力）" and its kana and English forms.
QString GoalDialogCaption(InputMode mode);

// Every chapter's and every section's own best of the mode with the key counts of its range.
// Laps inside whole-chapter runs (ThroughBest) are not used.
std::vector<settings::BestRecord> GoalCellRecords(const records::BestRecords& best);

}  // namespace views
