/*
 * Drives backup and restore of the records through modal windows. Backup proposes a dated file
 * name in the home folder, and backup::CreateArchive then writes the archive while a Progress
 * window reports progress and can cancel. Restore picks an archive and reads it with
 * backup::ReadArchive under a wait cursor. ChooseRestoreMode then shows a side-by-side HTML
 * preview and returns Replace or Merge, and backup::Restore applies it with the practice log held
 * closed around the call. Outcomes are reported through Tell; a cancelled backup and any dismissed
 * dialog return without a message.
 */
#include "views/records_transfer/records_transfer.h"

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "backup/archive.h"
#include "backup/merge.h"
#include "backup/restore.h"
#include "widgets/modal.h"

namespace views {

namespace {

const QString kBackupTitle = QStringLiteral("記録のバックアップ");
const QString kRestoreTitle = QStringLiteral("記録の復元");

// Uses the Information icon on success and Warning otherwise; every message sent through Tell
// carries the object name msgRecordsTransfer.
void Tell(QWidget* parent, const QString& title, const QString& text, bool ok) {
    widgets::ShowMessage(
        parent, text,
        {title, ok ? widgets::MessageIcon::Information : widgets::MessageIcon::Warning,
         QStringLiteral("msgRecordsTransfer")});
}

// A progress window for work done in this thread; the callback returns false once cancelled.
struct Progress {
    QProgressDialog dialog;
    // The range 0..1000 shows progress in tenths of a percent, and setMinimumDuration(500) means
    // the window appears only once the work has taken half a second, so short jobs show no window
    // at all.
    Progress(QWidget* parent, const QString& title, const QString& text)
        : dialog(text, QStringLiteral("キャンセル"), 0, 1000, parent) {
        dialog.setObjectName(QStringLiteral("dlgRecordsProgress"));
        dialog.setWindowTitle(title);
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setMinimumDuration(500);
    }
    std::function<bool(qint64, qint64)> Callback() {
        // The lambda captures this, so the Progress must outlive every call of the callback; both
        // callers keep it alive as a local until the work returns.
        return [this](qint64 done, qint64 total) {
            // Scales done/total into 0..1000: 3 of 4 gives 750, and 250 of 1000 gives 250. A total
            // of zero or below shows 0 rather than dividing by zero.
            dialog.setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
            // The work runs in this thread, so processing events here is what repaints the window
            // and lets a click on キャンセル register before wasCanceled is read.
            QApplication::processEvents();
            return !dialog.wasCanceled();
        };
    }
};

QString SizeText(qint64 bytes) { return QLocale(QLocale::Japanese).formattedDataSize(bytes); }

QString DateText(const QDate& d) {
    // An invalid date shows "-", so a mode without practice days reads "-～-" in the period row.
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QStringLiteral("-");
}

// One mode's column pair of the preview.
QString SummaryRows(const backup::ModeSummary& here, const backup::ModeSummary& there) {
    // Each row holds a name and two right-aligned values, the current folder first and the archive
    // second.
    auto row = [](const QString& name, const QString& a, const QString& b) {
        return QStringLiteral("<tr><td>%1</td><td align=right>%2</td><td align=right>%3</td></tr>")
            .arg(name, a, b);
    };
    QString rows;
    rows += row(QStringLiteral("記録のある範囲"), QString::number(here.RangesWithRecords),
                QString::number(there.RangesWithRecords));
    for (int c = 0; c < corpus::kChapterCount; ++c) {
        const float a = here.ChapterBest[static_cast<size_t>(c)];
        const float b = there.ChapterBest[static_cast<size_t>(c)];
        // A chapter with no best time on either side (0 on both) gets no row at all; a 0 on one
        // side alone shows "-" in that column. Chapter 0 is labelled 前文, and every other chapter
        // 第N章.
        if (a == 0.0f && b == 0.0f) continue;
        auto t = [](float s) {
            return s == 0.0f ? QStringLiteral("-")
                             : QString::number(s, 'f', 2) + QStringLiteral(" 秒");
        };
        rows += row(c == 0 ? QStringLiteral("前文 最高") : QStringLiteral("第%1章 最高").arg(c),
                    t(a), t(b));
    }
    rows += row(QStringLiteral("練習日数"), QString::number(here.PracticeDays),
                QString::number(there.PracticeDays));
    rows += row(QStringLiteral("期間"),
                DateText(here.FirstDay) + QStringLiteral("～") + DateText(here.LastDay),
                DateText(there.FirstDay) + QStringLiteral("～") + DateText(there.LastDay));
    return rows;
}

// Builds rich text for a QLabel. The archive's creation text and machine name are HTML-escaped
// before they go into the markup. Then comes one header row and one block of rows per mode in
// kModes order, followed by the practice-log run counts and an explanation of both choices.
QString PreviewText(const backup::FolderSummary& here, const backup::FolderSummary& there,
                    const backup::Manifest& m, int hereRuns, int thereRuns) {
    static const char16_t* kModes[] = {u"ローマ字", u"か な", u"英 語"};
    QString html = QStringLiteral("<p>バックアップ: %1（%2）</p><table cellspacing=4>")
                       .arg(m.Created.toHtmlEscaped(), m.Machine.toHtmlEscaped());
    for (int mode = 0; mode < 3; ++mode) {
        html += QStringLiteral(
                    "<tr><th align=left>%1</th><th>現在の記録</th><th>バックアップ</th></tr>")
                    .arg(QString::fromUtf16(kModes[mode]));
        html += SummaryRows(here[static_cast<size_t>(mode)], there[static_cast<size_t>(mode)]);
    }
    const auto runs = [](int n) {
        // A negative count, such as the -1 passed when there is no practice log, reads なし; any
        // other count is shown with 回.
        return n < 0 ? QStringLiteral("なし") : QStringLiteral("%1 回").arg(n);
    };
    html += QStringLiteral(
                "<tr><th align=left>練習ログ</th><td align=center>%1</td>"
                "<td align=center>%2</td></tr>")
                .arg(runs(hereRuns), runs(thereRuns));
    return html + QStringLiteral(
                      "</table><p>置き換え: 記録と設定がバックアップの内容になります。<br>"
                      "統合: 両方の記録を一つにします（設定は現在のまま）。<br>"
                      "どちらの場合も、現在の記録は先に Backups フォルダへ保存されます。</p>");
}

// The preview of what the program folder and the archive hold (`currentLogRuns`: the runs of
// the folder's practice log, -1 for none), and the choice between 置き換え
// and 統合 (none: キャンセル).
std::optional<backup::RestoreMode> ChooseRestoreMode(QWidget* parent, const QString& root,
                                                     const backup::ReadResult& archive,
                                                     int currentLogRuns) {
    QDialog preview(parent);
    preview.setObjectName(QStringLiteral("dlgRestorePreview"));
    preview.setWindowTitle(kRestoreTitle);
    auto* layout = new QVBoxLayout(&preview);
    // The program folder is read and summarized afresh at this point, so the left column reflects
    // the files as they are when the preview opens.
    auto* text = new QLabel(PreviewText(backup::Summarize(backup::ReadProgramFiles(root)),
                                        backup::Summarize(archive.Files), archive.ReadManifest,
                                        currentLogRuns, archive.PracticeLogRuns),
                            &preview);
    text->setObjectName(QStringLiteral("lblRestorePreview"));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(&preview);
    QPushButton* replace =
        buttons->addButton(QStringLiteral("置き換え(&R)"), QDialogButtonBox::AcceptRole);
    QPushButton* merge =
        buttons->addButton(QStringLiteral("統合(&M)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    replace->setObjectName(QStringLiteral("cmdReplace"));
    merge->setObjectName(QStringLiteral("cmdMerge"));
    // Both custom buttons have AcceptRole, but the box's accepted signal is not connected, so the
    // two clicked handlers set mode before accepting. mode starts as Replace and is returned only
    // when exec reports Accepted.
    backup::RestoreMode mode = backup::RestoreMode::Replace;
    QObject::connect(replace, &QPushButton::clicked, &preview, [&] {
        mode = backup::RestoreMode::Replace;
        preview.accept();
    });
    QObject::connect(merge, &QPushButton::clicked, &preview, [&] {
        mode = backup::RestoreMode::Merge;
        preview.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &preview, &QDialog::reject);
    layout->addWidget(buttons);
    if (widgets::ExecModal(preview) != QDialog::Accepted) return std::nullopt;
    return mode;
}

}  // namespace

void BackUpRecordsInteractively(QWidget* parent, const QString& root) {
    // The proposed name is hoshikaze-yyyyMMdd.hkbackup in the home folder. With the default suffix
    // set, a name typed without an extension gets .hkbackup appended.
    QFileDialog dialog(
        parent, QStringLiteral("バックアップの保存先"),
        QDir::home().filePath(QStringLiteral("hoshikaze-%1.hkbackup")
                                  .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))),
        QStringLiteral("記録のバックアップ (*.hkbackup)"));
    dialog.setObjectName(QStringLiteral("dlgBackupFile"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("hkbackup"));
    if (widgets::ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().first();

    Progress progress(parent, kBackupTitle, QStringLiteral("記録をバックアップしています..."));
    backup::CreateOptions options;
    options.Progress = progress.Callback();
    const backup::CreateResult made = backup::CreateArchive(root, path, options);
    // reset() hides the progress window before any outcome message is shown.
    progress.dialog.reset();
    // A cancelled backup ends silently; made.ok and made.error are consulted only when the work
    // was not cancelled.
    if (made.Cancelled) return;
    if (!made.ok) {
        Tell(parent, kBackupTitle,
             QStringLiteral("バックアップを作成できませんでした。\n%1").arg(made.error), false);
        return;
    }
    Tell(parent, kBackupTitle,
         QStringLiteral("記録をバックアップしました。\n%1\n%2 ファイル、%3")
             .arg(QDir::toNativeSeparators(path))
             .arg(made.FileCount)
             .arg(SizeText(made.ArchiveBytes)),
         true);
}

void RestoreRecordsInteractively(QWidget* parent, const QString& root,
                                 const std::function<void(bool)>& refresh,
                                 const std::function<void(bool)>& holdPracticeLog,
                                 int currentLogRuns) {
    QFileDialog dialog(parent, QStringLiteral("復元するバックアップ"), QDir::homePath(),
                       QStringLiteral("記録のバックアップ (*.hkbackup);;すべてのファイル (*)"));
    dialog.setObjectName(QStringLiteral("dlgRestoreFile"));
    // ExistingFile accepts only a file that already exists, so a path that was merely typed cannot
    // reach ReadArchive.
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (widgets::ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().first();

    // The wait cursor covers only the synchronous read and is restored before any message appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const backup::ReadResult archive = backup::ReadArchive(path);
    QApplication::restoreOverrideCursor();
    // A failed read ends here, before the preview and before anything on disk changes, as the
    // message says.
    if (!archive.ok) {
        Tell(parent, kRestoreTitle,
             QStringLiteral("このバックアップは復元できません。記録は変更していません。\n%1")
                 .arg(archive.error),
             false);
        return;
    }

    const std::optional<backup::RestoreMode> chosen =
        ChooseRestoreMode(parent, root, archive, currentLogRuns);
    if (!chosen) return;
    const backup::RestoreMode mode = *chosen;

    Progress progress(parent, kRestoreTitle, QStringLiteral("現在の記録を保存しています..."));
    backup::RestoreOptions options;
    options.Progress = progress.Callback();
    // The practice log is closed just around Restore and reopened straight after, whatever the
    // result. When no function is given, both calls are skipped.
    if (holdPracticeLog) holdPracticeLog(false);
    const backup::RestoreResult done =
        backup::Restore(root, archive, mode, platform::DiskFiles(), options);
    if (holdPracticeLog) holdPracticeLog(true);
    progress.dialog.reset();
    if (!done.ok) {
        Tell(parent, kRestoreTitle,
             QStringLiteral("復元できませんでした。記録は変更していません。\n%1").arg(done.error),
             false);
        return;
    }
    // refresh runs before the success message. It gets true for Replace, which also brings in the
    // archive's settings, and false for Merge, which keeps the current settings.
    if (refresh) refresh(mode == backup::RestoreMode::Replace);
    // done.AutomaticBackup is the location where the records were saved before the change; it is
    // shown with native separators.
    Tell(parent, kRestoreTitle,
         QStringLiteral("%1しました。\n変更前の記録: %2")
             .arg(mode == backup::RestoreMode::Replace ? QStringLiteral("記録を置き換え")
                                                       : QStringLiteral("記録を統合"),
                  QDir::toNativeSeparators(done.AutomaticBackup)),
         true);
}

}  // namespace views
