#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The start-up check for input-automation tools: when a module of a known tool that types
// for the user is loaded into this process, finished runs are not saved.
//
// The modules looked for, by file name:
//  - Linux and other Unix systems: the two names of xdotool's library, "libxdo.so.3" (the one
//    programs load) and "libxdo.so" (its development name). A tool that types into this
//    program from inside it must bring that library in (LD_PRELOAD or a loaded plug-in);
//    xdotool run as a separate program, as the end-to-end tests do, loads nothing here.
//  - Windows: "AutoHotkey.dll" and "AutoHotkeyMini.dll", the injectable builds of AutoHotkey.
QStringList AutomationModuleNames();

// True when one of `loadedModules` (paths or file names) is an automation module: its file
// name equals one of the names, or is one of them followed by a version suffix (".3.1").
bool IsAutomationModuleLoaded(const QStringList& loadedModules);

// The modules loaded into this process (Linux: the mapped files of /proc/self/maps; empty
// where the system gives no such list).
QStringList LoadedModules();

// The check of this process.
bool AutomationModuleLoaded();

}  // namespace platform
