#pragma once

#include <QString>
#include <functional>

namespace platform {

// The program folder: the folder that holds the data files of the program (settings, records,
// the reference printout). It is the executable's folder for a copy run from its own folder, and
// the per-user data folder for an installed program or one whose folder cannot be written; the
// start-up chooses it (ChooseDataFolder) and sets it once with Use(). Tests point it elsewhere
// through SetForTesting.
class ProgramFolder {
 public:
    static QString Path();
    // A path below the program folder, given in the program's own notation ("\Rome\Last",
    // "ComHK.hkz"): backslashes are folder separators, a leading one is optional.
    static QString FilePath(const QString& relative);
    // A document that comes with the program ("ReadMe.txt"): the one in the program folder when
    // it is there, otherwise the one beside the executable, otherwise the installed copy in
    // <prefix>/share/hoshikaze-kenpo (which may not exist either).
    static QString DocumentPath(const QString& name);

    static void Use(const QString& path);  // empty restores the executable's folder
    // The same, for tests; the test's folder also stands for the executable's as the place of
    // the documents that come with the program.
    static void SetForTesting(const QString& path);
    // Where a test's documents "came with the program" (instead of the executable's folder).
    static void SetShippedDocumentsForTesting(const QString& folder);
};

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
