// ファイル → 記録のバックアップ... / 記録の復元...: the archive written where the user chose, a
// damaged archive refused before anything changes, and a merge chosen in the preview shown at
// once by the main window.
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/wiring.h"
#include "backup/archive.h"
#include "backup/restore.h"
#include "coach/practice_log.h"
#include "platform/clock.h"
#include "platform/program_folder.h"
#include "played_folders.h"
#include "ui/main_window/main_window.h"
#include "views/records_transfer/records_transfer.h"
#include "widgets/fonts.h"
#include "widgets/modal.h"
#include "window_test_settings.h"

using corpus::InputMode;
using fixture::Run;

namespace {

// Answers the next file dialog with `path`.
void ChooseFile(const QString& path) {
    // Queued before the menu action is triggered, because the action opens the dialog modally. The
    // lambda selects the path and accepts. If the modal is not a file dialog, QVERIFY fails the
    // test and returns from the lambda without closing it.
    widgets::AnswerNextModal([path](QDialog& d) {
        auto* files = qobject_cast<QFileDialog*>(&d);
        QVERIFY(files);
        files->selectFile(path);
        d.done(QDialog::Accepted);
    });
}

// Answers the next message box, keeping its text.
void ReadMessage(QString* text) {
    // The text is stored through the pointer before the box is accepted, so the caller can check
    // it once the triggered action has returned. The string pointed to must outlive the queued
    // answer.
    widgets::AnswerNextModal([text](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        QVERIFY(box);
        *text = box->text();
        box->accept();
    });
}

}  // namespace

// All slots share one main window over the folder "here" and run in declaration order. The merge
// test comes last and is the one that changes its records.
class RecordsTransferWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<ui::MainWindow> window_;

    // Looks up an action anywhere in the window by object name, or returns nullptr.
    QAction* Action(const char* name) { return window_->findChild<QAction*>(QLatin1String(name)); }

 private slots:
    void initTestCase() {
        widgets::InstallFontSubstitutions();
        const QString here = dir_.filePath("here");
        // "here" holds one English chapter 9 run at 150 ms per key, and "there" the same chapter
        // at 110 ms. That makes the other folder's run the faster one the merge test expects to
        // lead.
        QVERIFY(fixture::Type(here, {{InputMode::English, 9, corpus::kWholeChapter, 46020, 150}}));
        QVERIFY(window_test::WriteRangeSettings(here, InputMode::English, 9, false, 0));
        QVERIFY(fixture::Type(dir_.filePath("there"),
                              {{InputMode::English, 9, corpus::kWholeChapter, 46021, 110}}));
        // The archive of "there" is made before the window opens, for the merge test to restore.
        QVERIFY(backup::CreateArchive(dir_.filePath("there"), dir_.filePath("there.hkbackup")).ok);
        widgets::RequireModalAnswers(true);
        window_ = std::make_unique<ui::MainWindow>(
            ui::MainWindowContext{&platform::ProgramClock(), here});
        // The records-transfer hooks are wired before HooksChanged and StartUp are called.
        app::WireRecordsTransfer(window_->Hooks());
        window_->HooksChanged();
        window_->StartUp();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanupTestCase() { window_.reset(); }

    void menuItems() {
        const QList<QAction*> items = window_->findChild<QMenu*>("mnuFile")->actions();
        // Backup and restore must come straight after the export item. QList::value returns
        // nullptr past either end instead of failing.
        const int exportAt = static_cast<int>(items.indexOf(Action("mnuExport")));
        QCOMPARE(items.value(exportAt + 1), Action("mnuBackup"));
        QCOMPARE(items.value(exportAt + 2), Action("mnuRestore"));
        QCOMPARE(Action("mnuBackup")->text(), QStringLiteral("記録のバックアップ(&B)..."));
        QCOMPARE(Action("mnuRestore")->text(), QStringLiteral("記録の復元(&R)..."));
        QVERIFY(Action("mnuBackup")->isEnabled() && Action("mnuRestore")->isEnabled());
    }

    void backUpToTheChosenFile() {
        const QString path = dir_.filePath("mine.hkbackup");
        ChooseFile(path);
        QString message;
        ReadMessage(&message);
        // Both answers are queued in the order the modals appear: the file dialog, then the
        // message box. Zero pending answers afterwards shows that both modals were shown.
        Action("mnuBackup")->trigger();
        QCOMPARE(widgets::PendingModalAnswers(), 0);
        QVERIFY2(message.contains(QStringLiteral("バックアップしました")) &&
                     message.contains(QStringLiteral(" ファイル、")),
                 qPrintable(message));
        const backup::ReadResult read = backup::ReadArchive(path);
        QVERIFY2(read.ok, qPrintable(read.error));
        backup::FileContents records = read.Files;
        // The log file is removed before comparing files. The archive's log is checked by its run
        // count against the open log instead.
        QVERIFY(records.erase("Practice.sqlite"));  // copied from the open log, checked on reading
        QCOMPARE(records, backup::ReadProgramFiles(dir_.filePath("here")));
        QCOMPARE(read.PracticeLogRuns, window_->PracticeLog()->RunCount());
    }

    void refusesADamagedArchive() {
        const QString path = dir_.filePath("damaged.hkbackup");
        QVERIFY(fixture::Put(path, "PK not really"));
        // A snapshot taken before the restore attempt, compared afterwards to show the refusal
        // changed nothing.
        const auto before = backup::ReadProgramFiles(dir_.filePath("here"));
        ChooseFile(path);
        QString message;
        ReadMessage(&message);
        Action("mnuRestore")->trigger();
        QCOMPARE(widgets::PendingModalAnswers(), 0);
        QVERIFY2(message.contains(QStringLiteral("復元できません")) &&
                     message.contains(QStringLiteral("not a readable archive")),
                 qPrintable(message));
        QCOMPARE(backup::ReadProgramFiles(dir_.filePath("here")), before);
    }

    void mergeShowsTheNewBest() {
        // The best time and speed label text from before the merge, to compare with what the
        // window shows after it.
        const float mine = window_->CurrentRankTable()[0].Seconds;
        const QString speed = window_->Controls().Label14[0]->text();
        ChooseFile(dir_.filePath("there.hkbackup"));
        QString preview;
        // The preview dialog appears between the file dialog and the message box. Its label text
        // is kept and its merge button clicked.
        widgets::AnswerNextModal([&](QDialog& d) {
            QCOMPARE(d.objectName(), QStringLiteral("dlgRestorePreview"));
            preview = d.findChild<QLabel*>("lblRestorePreview")->text();
            d.findChild<QPushButton*>("cmdMerge")->click();
        });
        QString message;
        ReadMessage(&message);
        Action("mnuRestore")->trigger();
        QCOMPARE(widgets::PendingModalAnswers(), 0);
        // The archive's log holds the single run typed into "there", and the preview reports it.
        QVERIFY2(preview.contains(QStringLiteral("現在の記録")) &&
                     preview.contains(QStringLiteral("第9章 最高")) &&
                     preview.contains(QStringLiteral("練習ログ</th><td align=center>1 回")),
                 qPrintable(preview));
        // The window's practice log was closed around the merge and holds both runs now.
        QVERIFY(window_->PracticeLog());
        QCOMPARE(window_->PracticeLog()->RunCount(), 2);
        QVERIFY2(message.contains(QStringLiteral("統合しました")), qPrintable(message));
        // The other machine's faster run leads the table the window shows; this one's follows.
        const records::RankTable& shown = window_->CurrentRankTable();
        QVERIFY(shown[0].Seconds < mine);
        QCOMPARE(shown[1].Seconds, mine);
        QVERIFY(window_->Controls().Label14[0]->text() != speed);
    }
};

QTEST_MAIN(RecordsTransferWindowTest)
#include "records_transfer_window_test.moc"
