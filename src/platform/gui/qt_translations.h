#pragma once

class QCoreApplication;

namespace platform {

// Loads Qt's own Japanese texts (the standard buttons, the file and folder choosers) from Qt's
// translations folder, so that Qt's dialogs speak the program's language whatever the locale.
// False when they are not installed (Debian: qt6-translations-l10n); Qt's English stays then.
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace platform
