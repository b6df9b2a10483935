// The help menu's printouts and documents: "Temp.txt" written and handed to the desktop, the
// messages when it cannot be written or a document is missing, and the shipped "ReadMe.txt".
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "platform/cp932.h"
#include "platform/file_store.h"
#include "platform/gui/desktop_services.h"
#include "platform/program_folder.h"
#include "platform/single_instance.h"
#include "records/read_only_folder.h"
#include "records/record_folders.h"
#include "reference/reference_text.h"
#include "settings/race_settings.h"
#include "settings/settings_file.h"
#include "ui/help_menu.h"

namespace {

// Returns an empty array on failure, so a missing file fails the size and content checks instead
// of stopping the test.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs `action`, answering the message boxes it shows; returns their texts.
QStringList AnswerMessages(const std::function<void()>& action) {
    // Every 10 ms the timer looks for the active modal widget. A modal QMessageBox runs its own
    // event loop, so the timer still fires while `action` waits; it records the box's text and
    // accepts it, letting `action` return. The texts come back in the order shown, and the timer
    // stops when it goes out of scope.
    QStringList texts;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&texts] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts << box->text();
            box->accept();
        }
    });
    timer.start();
    action();
    return texts;
}

}  // namespace

class HelpDocumentsTest : public QObject {
    Q_OBJECT

 private:
    // A fresh folder for each test, made in init and removed in cleanup.
    std::unique_ptr<QTemporaryDir> dir_;
    // URLs handed to the desktop opener; the test's recorder takes the place of really opening
    // them.
    QList<QUrl> opened_;

    QString FilePath(const QString& name) const { return QDir(dir_->path()).filePath(name); }

 private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        opened_.clear();
        // The recorder reports success, so no failure message follows an open.
        platform::SetDesktopOpenerForTesting([this](const QUrl& url) {
            opened_ << url;
            return true;
        });
    }
    void cleanup() {
        // An empty function removes the recorder, so no later test sees it.
        platform::SetDesktopOpenerForTesting({});
        dir_.reset();
    }

    void printout_data() {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("lines");
        // Each row gives the expected number of CR LF line ends in that chapter's printout.
        QTest::newRow("全　文") << reference::kFullPrintout << 1249;
        QTest::newRow("前　文") << 0 << 56;
        QTest::newRow("第９章") << 9 << 8 + 1 + 10;
    }
    // Written twice: one file of the printout's lines (never two copies), opened each time.
    void printout() {
        QFETCH(int, chapter);
        QFETCH(int, lines);
        const QStringList messages = AnswerMessages([this, chapter] {
            ui::ShowPrintout(nullptr, dir_->path(), chapter);
            ui::ShowPrintout(nullptr, dir_->path(), chapter);
        });
        QVERIFY(messages.isEmpty());
        const QUrl temp = QUrl::fromLocalFile(FilePath(QStringLiteral("Temp.txt")));
        // Both calls opened the same file.
        QCOMPARE(opened_, QList<QUrl>({temp, temp}));
        const QByteArray bytes = ReadAll(FilePath(QStringLiteral("Temp.txt")));
        QCOMPARE(bytes.count("\r\n"), lines);
        // The file is byte-equal to one encoding of the printout, so the second call replaced the
        // first file instead of appending to it.
        QCOMPARE(bytes, reference::EncodeTextFile(reference::PrintoutLines(chapter)));
    }

    void printoutCannotBeWritten() {
        ReadOnlyFolder readOnly(dir_->path());
        // Where permissions cannot make the folder read-only, the test is skipped instead of
        // failing.
        if (!readOnly.Usable()) QSKIP("the folder cannot be made read-only here");
        const QStringList messages = AnswerMessages(
            [this] { ui::ShowPrintout(nullptr, dir_->path(), reference::kFullPrintout); });
        // Exactly one message, beginning with the Temp.txt save failure, and nothing is opened.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("Temp.txtを保存できませんでした。")),
                 qPrintable(messages[0]));
        QVERIFY(opened_.isEmpty());
    }

    void readMe() {
        QStringList messages = AnswerMessages([this] {
            // Both folders given are the empty temporary folder, so no ReadMe.txt can be found.
            ui::OpenReadMe(nullptr, {dir_->path(), dir_->path()});
        });
        QCOMPARE(messages, QStringList{QStringLiteral("ReadMe.txtが見つかりません。")});
        QVERIFY(opened_.isEmpty());

        // An empty file is enough for it to be found and opened.
        QFile file(FilePath(QStringLiteral("ReadMe.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        messages = AnswerMessages([this] {
            ui::OpenReadMe(nullptr, {dir_->path(), dir_->path()});
        });
        QVERIFY(messages.isEmpty());
        QCOMPARE(opened_, QList<QUrl>{QUrl::fromLocalFile(file.fileName())});
    }

    // The build puts "ReadMe.txt" beside the executable: code page 932, CR LF.
    void readMeShipped() {
        const QByteArray bytes = ReadAll(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ReadMe.txt")));
        QVERIFY(bytes.size() > 1000);
        // Every LF belongs to a CR LF and so does every CR, so the file has no bare line ends.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
        const QString text = platform::Cp932::Decode(bytes);
        QVERIFY(!text.contains(QChar::ReplacementCharacter));
        // Decoding gives no replacement characters and encoding again gives the same bytes, so the
        // file round-trips through code page 932.
        QCOMPARE(platform::Cp932::Encode(text), bytes);
        // Every file the program writes, and each feature of its own, is described.
        QStringList written = {settings::kSettingsFileName,
                               settings::kRaceSettingsFileName,
                               QString::fromLatin1(platform::SingleInstance::kLockFileName),
                               QString::fromUtf16(reference::kPrintoutFileName),
                               platform::kJournalFileName,
                               platform::kDamagedJournalFileName,
                               platform::kTemporarySuffix,
                               QStringLiteral("best.csv"),
                               QStringLiteral("history.csv"),
                               QStringLiteral("runs.json"),
                               QStringLiteral("Display.ini"),
                               QStringLiteral("Backups"),
                               QStringLiteral("MergedBackups.txt"),
                               QStringLiteral(".hkbackup")};
        // Record folders are looked for by the last part of their path.
        for (const QString& folder : records::RecordFolderNames())
            written << folder.section(u'/', -1);
        for (const QString& name : written)
            QVERIFY2(text.contains(name), qPrintable(name + QStringLiteral(" not described")));
        for (const char* feature :
             {"練習グラフ", "苦手キー", "苦手克服", "記録のエクスポート", "自己ベストと競争",
              "記録のバックアップ", "記録の復元", "表示設定"})
            QVERIFY2(text.contains(QString::fromUtf8(feature)), feature);
    }

    // With no desktop program to open the printout, a message says so and names the file.
    void printoutWithoutDesktopProgram() {
        // The opener reports failure but still records the attempt, so the test can check which
        // file was tried.
        platform::SetDesktopOpenerForTesting([this](const QUrl& url) {
            opened_ << url;
            return false;
        });
        const QStringList messages = AnswerMessages(
            [this] { ui::ShowPrintout(nullptr, dir_->path(), reference::kFullPrintout); });
        const QUrl printout = QUrl::fromLocalFile(FilePath(QStringLiteral("Temp.txt")));
        QCOMPARE(opened_, QList<QUrl>{printout});
        QCOMPARE(messages, QStringList{platform::NoDesktopProgramMessage(printout)});
    }
};

QTEST_MAIN(HelpDocumentsTest)
#include "help_documents_test.moc"
