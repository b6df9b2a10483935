#pragma once

// Window tests save what a window shows as a PNG when HK_SCREENSHOTS names a folder (run under
// Xvfb for the pictures of docs/); without it nothing is saved.

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <QtTest>

namespace screenshot {

inline void Save(QWidget* window, const QString& fileName) {
    const QString folder = qEnvironmentVariable("HK_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QApplication::processEvents();
    QVERIFY(window->grab().save(QDir(folder).filePath(fileName)));
}

}  // namespace screenshot
