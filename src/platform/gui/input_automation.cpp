/*
 * Detects whether a known input-automation library is loaded into this process. On Windows each
 * module name is asked for directly by handle. Elsewhere the file paths mapped into the process
 * are read from /proc/self/maps and matched by file name, with or without a version suffix.
 */
#include "platform/gui/input_automation.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace platform {

QStringList AutomationModuleNames() {
#ifdef Q_OS_WIN
    return {QStringLiteral("AutoHotkey.dll"), QStringLiteral("AutoHotkeyMini.dll")};
#else
    return {QStringLiteral("libxdo.so.3"), QStringLiteral("libxdo.so")};
#endif
}

bool IsAutomationModuleLoaded(const QStringList& loadedModules) {
    const QStringList names = AutomationModuleNames();
    for (const QString& module : loadedModules) {
        const QString file = QFileInfo(module).fileName();
        for (const QString& name : names) {
            if (file.compare(name, Qt::CaseInsensitive) == 0) return true;
            // Versioned files match too: "libxdo.so.3.1" starts with "libxdo.so.3." and with
            // "libxdo.so.".
            if (file.startsWith(name + QLatin1Char('.'), Qt::CaseInsensitive)) return true;
        }
    }
    return false;
}

QStringList LoadedModules() {
    QStringList modules;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return modules;
    QSet<QString> seen;
    // Each line: address perms offset dev inode [path]
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // Lines without a slash, such as anonymous mappings, are skipped. The path runs from the
        // first slash to the end of the line.
        const int slash = line.indexOf('/');
        if (slash < 0) continue;
        const QString path = QString::fromLocal8Bit(line.mid(slash)).trimmed();
        // A library mapped in several segments appears on several lines. seen keeps each path
        // once, in the order first met.
        if (!seen.contains(path)) {
            seen.insert(path);
            modules << path;
        }
    }
    return modules;
}

bool AutomationModuleLoaded() {
#ifdef Q_OS_WIN
    for (const QString& name : AutomationModuleNames()) {
        if (GetModuleHandleA(name.toLatin1().constData()) != nullptr) return true;
    }
    return false;
#else
    return IsAutomationModuleLoaded(LoadedModules());
#endif
}

}  // namespace platform
