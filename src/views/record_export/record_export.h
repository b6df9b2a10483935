#pragma once

// 記録のエクスポート: asks for a folder and writes every record of the three input modes there
// (progress/export.h), then tells the user where the files went or why they could not be
// written.

class QWidget;
class QString;

namespace views {

// `root` is the program folder whose records are exported.
void ExportRecordsInteractively(QWidget* parent, const QString& root);
// The second half: writes into `folder` and shows the outcome.
void ExportRecordsTo(QWidget* parent, const QString& root, const QString& folder);

}  // namespace views
