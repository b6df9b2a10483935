#pragma once

#include <QString>
#include <functional>

namespace platform {

// The program folder holds the data files of the program (settings, records, the reference
// printout). It is the executable's folder for a copy run from its own folder, and the per-user
// data folder for an installed program or one whose folder cannot be written; the start-up chooses
// it once (ChooseDataFolder) and every part receives it as a parameter.

// A path below `folder` given in the program's own notation ("\Rome\Last", "ComHK.hkz"):
// backslashes are folder separators, a leading one is optional.
QString FilePathIn(const QString& folder, const QString& relative);

// Where the program looks for a document that comes with it ("ReadMe.txt"): the program folder
// first, then the folder the program was shipped in (the executable's folder), then the installed
// copy in <shipped>/../share/hoshikaze-kenpo (which may not exist either).
struct DocumentFolders {
    QString Program;
    QString Shipped;  // empty: the executable's folder
};
QString DocumentPath(const DocumentFolders& folders, const QString& name);

inline constexpr const char* kPackageName = "hoshikaze-kenpo";

// The executable's folder.
QString ExecutableFolder();
// The per-user data folder (QStandardPaths::AppDataLocation, ~/.local/share/hoshikaze-kenpo).
QString PerUserDataFolder();
// True for an installed program: its executable sits in <prefix>/bin beside
// <prefix>/share/applications/hoshikaze-kenpo.desktop, which only an installation puts there.
bool IsInstalledProgram(const QString& executableFolder);

// Empty when a file can be created in `folder` (created first when missing); otherwise the
// system's reason ("Permission denied", "Read-only file system").
QString ProbeWritableFolder(const QString& folder);
using FolderProbe = std::function<QString(const QString& folder)>;

// Where the data files go.
struct DataFolderChoice {
    QString Path;              // the folder to use; empty when none can be written
    bool PerUser = false;      // Path is the per-user data folder
    QString PassedOverReason;  // why a portable program folder was not used; empty otherwise
    QString Problem;           // when Path is empty: the folder and the system's reason
};

// An installed program keeps its data in the per-user folder. A copy run from its own folder
// keeps them there when the folder can be written, and otherwise in the per-user folder.
DataFolderChoice ChooseDataFolder(const QString& programFolder, const QString& perUserFolder,
                                  bool installed, const FolderProbe& probe = ProbeWritableFolder);

}  // namespace platform
