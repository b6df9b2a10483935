#pragma once

#include <QString>

namespace platform {

// The program folder: the folder of the executable. All data files of the program (settings,
// records, the reference printout) live below it. Tests point it elsewhere through this API only.
class ProgramFolder {
 public:
    static QString Path();
    // A path below the program folder, given in the program's own notation ("\Rome\Last",
    // "ComHK.hkz"): backslashes are folder separators, a leading one is optional.
    static QString FilePath(const QString& relative);

    static void SetForTesting(const QString& path);  // empty restores the executable's folder
};

}  // namespace platform
