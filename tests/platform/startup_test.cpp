// The second-instance message box and the font substitutions.
#include <QApplication>
#include <QFontInfo>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "platform/gui/fonts.h"
#include "ui/startup.h"

class StartupTest : public QObject {
    Q_OBJECT

 private slots:
    void alreadyRunningMessage() {
        QString seen;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen = box->text();
            box->accept();
        });
        ui::ShowAlreadyRunning();
        QCOMPARE(seen, QStringLiteral("すでに起動しています。"));
    }

    void fontNamesAreSubstituted() {
        platform::InstallFontSubstitutions();
        QVERIFY(!QFont::substitutes(QStringLiteral("ＭＳ ゴシック")).isEmpty());
        QVERIFY(!QFont::substitutes(QStringLiteral("ＭＳ Ｐゴシック")).isEmpty());
        QVERIFY(!QFont::substitutes(QStringLiteral("FixedSys")).isEmpty());
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
