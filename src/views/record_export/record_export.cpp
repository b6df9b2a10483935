/*
 * Asks the user for a destination folder in a directory-only dialog, then passes the program
 * folder and that destination to progress::ExportRecords and reports the outcome in an information
 * or warning message. ExportRecordsTo can also be called on its own when the folder is already
 * known, which skips the dialog.
 */
#include "views/record_export/record_export.h"

#include <QDir>
#include <QFileDialog>

#include "progress/export.h"
#include "widgets/modal.h"

namespace views {

namespace {
const QString kTitle = QStringLiteral("記録のエクスポート");
}

void ExportRecordsInteractively(QWidget* parent, const QString& root) {
    QFileDialog dialog(parent, QStringLiteral("エクスポート先のフォルダを選んでください"),
                       QDir::homePath());
    dialog.setObjectName(QStringLiteral("dlgExportFolder"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (widgets::ExecModal(dialog) != QDialog::Accepted) return;
    QString folder = dialog.selectedFiles().value(0);
    // When the dialog returns no selected path, the folder it was showing is used instead; the
    // export runs only for a non-empty folder, so an empty choice does nothing.
    if (folder.isEmpty()) folder = dialog.directory().absolutePath();
    if (!folder.isEmpty()) ExportRecordsTo(parent, root, folder);
}

void ExportRecordsTo(QWidget* parent, const QString& root, const QString& folder) {
    const progress::ExportResult result = progress::ExportRecords(root, folder);
    if (result.ok) {
        widgets::ShowMessage(
            parent,
            QStringLiteral("記録をエクスポートしました。\n%1\n（romaji, kana, english "
                           "の各フォルダに best.csv, history.csv, runs.json）")
                .arg(QDir::toNativeSeparators(folder)),
            {kTitle, widgets::MessageIcon::Information});
    } else {
        widgets::ShowMessage(
            parent,
            QStringLiteral(
                "記録をエクスポートできませんでした。書き込みできるフォルダを選んでください。\n%1")
                .arg(result.error),
            {kTitle, widgets::MessageIcon::Warning});
    }
}

}  // namespace views
