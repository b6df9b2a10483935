// What the program does before its main window: the program folder for the data files with its
// single-instance lock, the refusals at start-up, the font substitutions, Qt's Japanese texts and
// the end by SIGTERM or SIGHUP.
#include "ui/startup.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "platform/gui/qt_translations.h"
#include "platform/program_folder.h"
#include "platform/single_instance.h"
#include "platform/termination_signals.h"
#include "widgets/fonts.h"
#include "widgets/modal.h"

namespace {

// Answers the next message box with OK and keeps its text.
void AnswerNextMessageBox(QString* seen) {
    widgets::AnswerNextModal([seen](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        QVERIFY(box);
        *seen = box->text();
        box->accept();
    });
}

// A folder that nobody, root included, can write: a path below a plain file.
QString UnwritableFolder(const QTemporaryDir& dir) {
    QFile f(dir.filePath(QStringLiteral("plain")));
    if (!f.open(QIODevice::WriteOnly)) qWarning("cannot create %s", qPrintable(f.fileName()));
    return f.fileName() + QStringLiteral("/sub");
}

QString LockIn(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(platform::SingleInstance::kLockFileName));
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

 private slots:
    void alreadyRunningMessage() {
        QString seen;
        AnswerNextMessageBox(&seen);
        ui::ShowAlreadyRunning();
        QCOMPARE(widgets::PendingModalAnswers(), 0);
        QCOMPARE(seen, QStringLiteral("すでに起動しています。"));
    }

    // A copy run from a folder it can write keeps its data and its lock there; an installed
    // program leaves its own folder alone even when it could write it.
    void writableProgramFolder_data() {
        QTest::addColumn<bool>("installed");
        QTest::newRow("portable") << false;
        QTest::newRow("installed") << true;
    }
    void writableProgramFolder() {
        QFETCH(bool, installed);
        QTemporaryDir program;
        QTemporaryDir home;
        const QString perUser = home.filePath(QStringLiteral("data"));
        const ui::OpenedProgramFolder opened =
            ui::OpenProgramFolder(program.path(), perUser, installed);
        QVERIFY(opened);
        const QString used = installed ? perUser : program.path();
        QCOMPARE(opened.Path, used);
        QVERIFY(QFile::exists(LockIn(used)));
        QCOMPARE(QFile::exists(LockIn(program.path())), !installed);
        QCOMPARE(QDir(perUser).exists(), installed);
    }

    // A program folder that cannot be written is not "already running": the data go to the
    // per-user folder, and standard error says why.
    void unwritableFolderFallsBackToPerUser() {
        QTemporaryDir program;
        QTemporaryDir home;
        const QString folder = UnwritableFolder(program);
        const QString perUser = home.filePath(QStringLiteral("data"));
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(
                QStringLiteral(
                    "^hoshikaze-kenpo: the program folder cannot be written \\(%1: Not a "
                    "directory\\); the data files go to %2$")
                    .arg(QRegularExpression::escape(folder), QRegularExpression::escape(perUser))));
        const ui::OpenedProgramFolder opened = ui::OpenProgramFolder(folder, perUser, false);
        QVERIFY(opened);
        QCOMPARE(opened.Path, perUser);
        QVERIFY(QFile::exists(LockIn(perUser)));
    }

    // The refusals: each a message box with the folder and the reason, also on standard error.
    void refusals() {
        QTemporaryDir program;
        QTemporaryDir home;
        const QString perUser = home.filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(perUser));
        {
            platform::SingleInstance other(perUser);
            QVERIFY(other.TryAcquire());
            QString seen;
            AnswerNextMessageBox(&seen);
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable(QStringLiteral("hoshikaze-kenpo: another instance is "
                                                           "running on the folder %1")
                                                .arg(perUser)));
            QVERIFY(!ui::OpenProgramFolder(program.path(), perUser, true));
            QCOMPARE(seen, QStringLiteral("すでに起動しています。"));
        }
        const QString nowhere = UnwritableFolder(home);
        const QString text = QStringLiteral(
                                 "データを保存するフォルダに書き込めないため、起動できません。\n"
                                 "%1: Not a directory")
                                 .arg(nowhere);
        QString seen;
        AnswerNextMessageBox(&seen);
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("hoshikaze-kenpo: ") +
                                        QString(text).replace(u'\n', QStringLiteral(" / "))));
        QVERIFY(!ui::OpenProgramFolder(program.path(), nowhere, true));
        QCOMPARE(seen, text);
    }

    void fontNamesAreSubstituted() {
        widgets::InstallFontSubstitutions();
        QVERIFY(!QFont::substitutes(QStringLiteral("ＭＳ ゴシック")).isEmpty());
        QVERIFY(!QFont::substitutes(QStringLiteral("ＭＳ Ｐゴシック")).isEmpty());
        QVERIFY(!QFont::substitutes(QStringLiteral("FixedSys")).isEmpty());
    }

    // Qt's own dialogs speak Japanese: the standard buttons and the folder chooser.
    void qtSpeaksJapanese() {
        QVERIFY(platform::InstallQtTranslations(*qApp));
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
        QFileDialog chooser;
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        chooser.setFileMode(QFileDialog::Directory);
        const QLabel* look = chooser.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        QVERIFY(look);
        QVERIFY2(look->text().contains(QRegularExpression(QStringLiteral("[\\x{3040}-\\x{9FFF}]"))),
                 qPrintable(look->text()));
    }

    // SIGTERM and SIGHUP reach the event loop as a call, and end the program no more.
    void terminationSignals() {
        int calls = 0;
        {
            platform::TerminationSignals termination([&calls] { ++calls; });
            for (int s : {SIGTERM, SIGHUP}) {
                const int before = calls;
                QCOMPARE(::raise(s), 0);
                QTRY_COMPARE_WITH_TIMEOUT(calls, before + 1, 30000);
            }
        }
        QCOMPARE(calls, 2);
    }

    // A termination closes the modal dialog as Esc does, then the main window.
    void closeForTermination() {
        QWidget main;
        main.show();
        bool dialogRejected = false;  // with the main window still open
        QTimer::singleShot(0, &main, [&main] { ui::CloseForTermination(main); });
        QDialog dialog(&main);
        dialog.setModal(true);
        connect(&dialog, &QDialog::rejected, this, [&] { dialogRejected = main.isVisible(); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(dialogRejected);
        QTRY_VERIFY_WITH_TIMEOUT(!main.isVisible(), 30000);
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
