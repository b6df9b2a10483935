/*
 * Handles start-up and shutdown tasks: the texts of start-up failures, message boxes that need no
 * parent window, closing for termination, and choosing the data folder. OpenProgramFolder asks the
 * platform for a folder and takes the single-instance lock there through LockFolder. When the lock
 * fails in a portable folder, it falls back once to the per-user folder. The returned struct owns
 * the lock, so the lock lasts as long as the caller keeps it.
 */
#include "ui/startup.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "platform/program_folder.h"
#include "platform/standard_error.h"
#include "settings/settings_file.h"
#include "widgets/modal.h"

namespace ui {

namespace {

void ShowStartUpMessage(const QString& text, const QString& objectName) {
    widgets::ShowMessage(nullptr, text, {.ObjectName = objectName});
}

struct FolderLock {
    std::unique_ptr<platform::SingleInstance> instance;  // null when not acquired
    bool heldByAnother = false;
    QString problem;  // the lock file and the system's reason, when it cannot be created
};

// On any outcome but Acquired the instance is dropped, so a null instance means no lock.
// heldByAnother tells a running copy apart from a lock that could not be made.
FolderLock LockFolder(const QString& folder) {
    FolderLock lock;
    lock.instance = std::make_unique<platform::SingleInstance>(folder);
    const platform::SingleInstance::Outcome outcome = lock.instance->Acquire();
    if (outcome == platform::SingleInstance::Outcome::Acquired) return lock;
    lock.heldByAnother = outcome == platform::SingleInstance::Outcome::HeldByAnother;
    lock.problem = lock.instance->Problem();
    lock.instance.reset();
    return lock;
}

}  // namespace

QString FolderNotWritableMessage(const QString& problem) {
    return QStringLiteral("データを保存するフォルダに書き込めないため、起動できません。\n%1")
        .arg(problem);
}

QString RecordFoldersFailedMessage(const QString& problem) {
    return QStringLiteral("記録のフォルダを作成できませんでした。\n%1").arg(problem);
}

QString SettingsFileFailedMessage(const QString& problem) {
    return QStringLiteral("設定ファイル（%1）を作成できませんでした。\n%2")
        .arg(settings::kSettingsFileName, problem);
}

void CloseForTermination(QWidget& mainWindow) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        // Only visible modal dialogs are rejected; other top-level windows are left to the main
        // window's close.
        if (dialog && dialog->isVisible() && dialog->isModal()) dialog->reject();
    }
    // After the dialogs' own loops have returned.
    QTimer::singleShot(0, &mainWindow, [&mainWindow] { mainWindow.close(); });
}

void ShowAlreadyRunning() {
    ShowStartUpMessage(QString::fromUtf8(kAlreadyRunningMessage),
                       QStringLiteral("msgAlreadyRunning"));
}

void ShowStartUpFailure(const QString& text) {
    platform::ReportToStandardError(text);
    ShowStartUpMessage(text, QStringLiteral("msgStartUpFailure"));
}

OpenedProgramFolder OpenProgramFolder(const QString& executableFolder, const QString& perUserFolder,
                                      bool installed) {
    platform::DataFolderChoice choice =
        platform::ChooseDataFolder(executableFolder, perUserFolder, installed);
    QString passedOver = choice.PassedOverReason;
    FolderLock lock;
    if (!choice.Path.isEmpty()) {
        lock = LockFolder(choice.Path);
        // A lock held by another instance is not retried elsewhere, and a per-user folder has no
        // further fallback.
        if (!lock.instance && !lock.heldByAnother && !choice.PerUser) {
            // The folder looked writable but the lock cannot be made there: go per-user, as an
            // installed program does.
            passedOver = lock.problem;
            choice = platform::ChooseDataFolder(executableFolder, perUserFolder, true);
            if (!choice.Path.isEmpty()) lock = LockFolder(choice.Path);
        }
    }
    if (!passedOver.isEmpty()) {
        platform::ReportToStandardError(
            QStringLiteral("the program folder cannot be written (%1); the data files go to %2")
                .arg(passedOver,
                     choice.Path.isEmpty() ? QStringLiteral("no folder") : choice.Path));
    }
    if (lock.instance) {
        return OpenedProgramFolder{choice.Path, std::move(lock.instance)};
    }
    if (lock.heldByAnother) {
        platform::ReportToStandardError(
            QStringLiteral("another instance is running on the folder %1").arg(choice.Path));
        ShowAlreadyRunning();
        return {};
    }
    ShowStartUpFailure(
        FolderNotWritableMessage(choice.Path.isEmpty() ? choice.Problem : lock.problem));
    return {};
}

}  // namespace ui
