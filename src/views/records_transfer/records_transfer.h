#pragma once

// 記録のバックアップ... and 記録の復元... of the file menu: the windows around src/backup/.
// Back up asks for an archive name, writes it with a progress window and tells the number of
// files and the size. Restore asks for an archive, checks it completely, shows what the current
// folder and the archive hold side by side and offers Replace or Merge; afterwards `refresh`
// lets the open windows show the new records (its argument: whether the settings changed too).

#include <functional>

class QWidget;
class QString;

namespace views {

void BackUpRecordsInteractively(QWidget* parent, const QString& root);
// `holdPracticeLog(false)` closes the program's practice log before the restore changes its
// file, `holdPracticeLog(true)` opens it again; `currentLogRuns` (-1: none) is shown in the
// preview beside the backup's.
void RestoreRecordsInteractively(QWidget* parent, const QString& root,
                                 const std::function<void(bool settingsChanged)>& refresh,
                                 const std::function<void(bool open)>& holdPracticeLog = {},
                                 int currentLogRuns = -1);

}  // namespace views
