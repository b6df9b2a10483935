#pragma once

#include <QString>
#include <memory>

#include "platform/single_instance.h"

class QWidget;

namespace ui {

inline constexpr const char* kAlreadyRunningMessage = "すでに起動しています。";

// The refusal when no folder for the data files can be written; `problem` names the folder and
// gives the system's reason.
QString FolderNotWritableMessage(const QString& problem);

// The messages of the main window's start-up when the record folders or a missing settings file
// cannot be created; `problem` names the folder or file and gives the system's reason.
QString RecordFoldersFailedMessage(const QString& problem);
QString SettingsFileFailedMessage(const QString& problem);

// Shows the message box that a second instance gives before it ends.
void ShowAlreadyRunning();

// Shows a message box of the start-up (OK button) and writes the text to standard error.
void ShowStartUpFailure(const QString& text);

// Ends the program as a close of `mainWindow` does, for SIGTERM or SIGHUP: open modal windows
// are closed as by Esc first (so that they leave the settings as they were), then the main
// window closes, which writes the settings and accounts an interrupted run.
void CloseForTermination(QWidget& mainWindow);

// The program folder chosen at start-up and the single-instance lock held in it.
struct OpenedProgramFolder {
    QString Path;
    std::unique_ptr<platform::SingleInstance> Lock;
    explicit operator bool() const { return Lock != nullptr; }
};

// Chooses the program folder for the data files (platform::ChooseDataFolder) and takes the
// single-instance lock there; when the lock cannot be created in a portable program folder the
// per-user data folder is used instead. On success the folder and the held lock are returned;
// otherwise the user has been told why (also on standard error) and no lock is returned: the
// program ends.
OpenedProgramFolder OpenProgramFolder(const QString& executableFolder, const QString& perUserFolder,
                                      bool installed);

}  // namespace ui
