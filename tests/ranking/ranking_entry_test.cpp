// The ranking entry windows: frmMsg without all twelve chapter records, FormSoufu refusing a
// blank name, and the clipboard, frmCopyOK and the page after a link click; the ranking document
// of the help menu.

#include "views/ranking_entry/ranking_entry.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/wiring.h"
#include "platform/cp932.h"
#include "platform/gui/desktop_services.h"
#include "platform/program_folder.h"
#include "ranking/check_value.h"
#include "ranking/entry_summary.h"
#include "ranking/ranking_site.h"
#include "records/best_records.h"
#include "records/record_files.h"
#include "screenshot.h"
#include "ui/main_window/main_window_hooks.h"
#include "ui/ranking_menu.h"

using corpus::InputMode;

namespace {

// Runs `step` with the active modal window once it is the one named `name`.
void WhenModal(const QString& name, std::function<void(QWidget*)> step) {
    // The timer has no parent and deletes itself once it finds the right window. A window that
    // never appears leaves it polling.
    auto* timer = new QTimer;
    timer->setInterval(5);
    // The call that opens a modal window does not return until that window closes, so the test
    // cannot act after it. The timer fires inside the modal window's own loop instead.
    QObject::connect(timer, &QTimer::timeout, [timer, name, step] {
        QWidget* w = QApplication::activeModalWidget();
        // A hidden or differently named modal window, or none at all, is skipped, and the next
        // tick tries again.
        if (!w || w->objectName() != name || !w->isVisible()) return;
        // Stopping before step matters: step may open another modal loop, and a still-running
        // timer would call step again inside it.
        timer->stop();
        timer->deleteLater();
        step(w);
    });
    timer->start();
}

void ClickOk(QWidget* dialog) {
    // Message boxes use the standard OK button. The program's other dialogs have a push button
    // named Command1, which is clicked as their OK.
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        box->button(QMessageBox::Ok)->click();
        return;
    }
    dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
}

// Romaji records of every chapter (unless `chapters` is fewer) and, through the chapter runs,
// of every section, all at a quarter second per key.
void StoreRecords(const QString& root, int chapters = 12) {
    const InputMode mode = InputMode::Romaji;
    // The rank folder must exist before the files are written into it.
    QDir().mkpath(records::RankFolder(root, mode));
    records::ChapterRankTables tables{};
    // Chapters at or beyond `chapters` keep zero-initialised slots, which count as no record.
    // StoreRecords(root, 11) therefore leaves chapter 11 missing.
    for (int c = 0; c < chapters; ++c) {
        // KeyCount / 4 s is a quarter second per key, or 240 keys per minute.
        tables[c][0].Seconds = corpus::LookupSection(mode, c, corpus::kWholeChapter).KeyCount / 4.f;
        // Chapter c is dated 46000 + c and every section 45900, so the latest date is the last
        // stored chapter's.
        tables[c].SetBestDate(46000 + c);
        // Each chapter's section times go into that chapter's own through file.
        records::SectionRankTables through{};
        for (int s = 0; s < corpus::SectionCount(c); ++s) {
            through[s][0].Seconds = corpus::LookupSection(mode, c, s).KeyCount / 4.f;
            through[s].SetBestDate(45900);
        }
        QVERIFY(
            records::WriteSectionRankFile(records::ThroughRankFilePath(root, mode, c), through).ok);
    }
    QVERIFY(records::WriteChapterRankFile(records::ChapterRankFilePath(root, mode), tables).ok);
}

}  // namespace

class RankingEntryTest : public QObject {
    Q_OBJECT

 private slots:
    void init();
    void cleanup();
    void noticeWithoutTwelveChapters();
    void entryWindow();
    void blankNameRefused();
    void linkClickCopiesThenOpens_data();
    void linkClickCopiesThenOpens();
    void cancelCopiesNothing();
    void hoverColours();
    void topPageAndHooks();
    void rankingDocument();
    void noDesktopProgram_data();
    void noDesktopProgram();
    void shippedDocumentIsCp932();

 private:
    // What the entry shows for the romaji records stored in the program folder.
    ranking::EntryFigures RomajiFigures() const {
        // Reads whatever StoreRecords wrote into dir_, so a test must store records before calling
        // this.
        return ranking::ComputeEntryFigures(
            records::LoadBestRecords(dir_.path(), InputMode::Romaji));
    }

    QTemporaryDir dir_;
    // URLs the replaced desktop opener was asked to open, in order.
    QList<QUrl> opened_;
    // A shown main window at a fixed place, so dialog positions can be checked against it.
    QWidget main_;
};

void RankingEntryTest::init() {
    QVERIFY(dir_.isValid());
    opened_.clear();
    // The desktop opener is replaced by one that records each URL and reports success.
    platform::SetDesktopOpenerForTesting([this](const QUrl& url) {
        opened_ << url;
        return true;
    });
    // A known clipboard text lets each test tell whether anything was copied.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    main_.setGeometry(100, 80, 830, 470);
    main_.show();
}

void RankingEntryTest::cleanup() {
    platform::SetDesktopOpenerForTesting({});
    // Emptying and recreating the folder keeps dir_'s path usable for the next test, since dir_
    // lives as long as the test object.
    QDir(dir_.path()).removeRecursively();
    QDir().mkpath(dir_.path());
}

void RankingEntryTest::noticeWithoutTwelveChapters() {
    // Only 11 chapters have records, so the entry shows the notice instead of the form.
    StoreRecords(dir_.path(), 11);
    settings::SettingsFile settings;
    QStringList texts;
    QRect place;
    // This must be registered before ShowRankingEntry, because that call does not return until the
    // notice closes.
    WhenModal("frmMsg", [&](QWidget* notice) {
        texts << notice->windowTitle() << notice->findChild<QLabel*>("Label1")->text();
        place = notice->frameGeometry();
        ClickOk(notice);
    });
    views::ShowRankingEntry(&main_, dir_.path(), settings, InputMode::Romaji);
    QCOMPARE(texts, (QStringList{"ホシカゼ憲法",
                                 "ウェブランキングに参加するには「通し練習」12モードすべて打ち切る"
                                 "（記録を出す）必要があります。"}));
    const QRect main = main_.frameGeometry();
    // The notice sits 102 pixels below the main window's top and is centred across it, with equal
    // margins left and right.
    QCOMPARE(place.top(), main.top() + 102);
    QCOMPARE(place.left() - main.left(), main.right() - place.right());
    // Dismissing the notice copies nothing and opens nothing.
    QCOMPARE(QApplication::clipboard()->text(), "before");
    QVERIFY(opened_.isEmpty());
}

// The window as it opens: name field, preview of lines 1 to 8, place and size.
void RankingEntryTest::entryWindow() {
    StoreRecords(dir_.path());
    views::FormSoufu form(RomajiFigures(), QStringLiteral("星風"), &main_);
    QCOMPARE(form.windowTitle(), "名前と記録のエントリー");
    // The form opens 50 pixels below the main window's position, at the same x.
    QCOMPARE(form.pos(), main_.pos() + QPoint(0, 50));
    auto* text2 = form.findChild<QLineEdit*>("Text2");
    QCOMPARE(text2->text(), "星風");
    QCOMPARE(text2->maxLength(), 15);
    const QStringList preview = form.findChild<QPlainTextEdit*>("Text1")->toPlainText().split('\n');
    // Eight lines, each ended, split into nine pieces with an empty last piece.
    QCOMPARE(preview.size(), 9);  // eight lines, each ended
    QCOMPARE(preview[0], "◆掲載名（ハンドルネーム）: 星風");
    // These are the figures of the quarter-second records that StoreRecords wrote.
    QCOMPARE(preview[2], "★総合ポイント : 780000 - 240.000,D");
    QCOMPARE(preview[7], "◆達成日 : 25.12.20");
    QCOMPARE(preview[8], "");
    for (const char* name : {"lnkEntry", "lnkLogin", "lnkMail"}) {
        auto* link = form.findChild<views::EntryLink*>(name);
        QVERIFY(link);
        QCOMPARE(link->toolTip(), " クリック！");
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    }
    QCOMPARE(form.findChild<views::EntryLink*>("lnkEntry")->text(), ranking::kRegistrationPage);
    QCOMPARE(form.findChild<views::EntryLink*>("lnkLogin")->text(), ranking::kUserCheckPage);
    QCOMPARE(form.findChild<views::EntryLink*>("lnkMail")->text(), ranking::kContactAddress);

    // The mail link opens a mailto URL built from kContactAddress.
    QTest::mouseClick(form.findChild<views::EntryLink*>("lnkMail"), Qt::LeftButton);
    QCOMPARE(opened_, QList<QUrl>{QUrl("mailto:" + ranking::kContactAddress)});
}

void RankingEntryTest::blankNameRefused() {
    StoreRecords(dir_.path());
    settings::SettingsFile settings;
    // A name made only of spaces counts as blank.
    settings.EntryName = QStringLiteral("   ");
    QStringList steps;
    WhenModal("FormSoufu", [&](QWidget* form) {
        steps << "form";
        // The message box must be waited for before the click, since the click does not return
        // while the box is open. After its OK the form comes back and is waited for again.
        WhenModal("msgBox", [&, form](QWidget* box) {
            steps << qobject_cast<QMessageBox*>(box)->text();
            ClickOk(box);
            WhenModal("FormSoufu", [&](QWidget* again) {
                auto* text2 = again->findChild<QLineEdit*>("Text2");
                steps << "name '" + text2->text() + "'";
                // After the refusal the name field is emptied and holds focus, ready for a new
                // name.
                if (again->focusWidget() == text2) steps << "focus";
                // Escape closes the form without an entry.
                QTest::keyClick(again, Qt::Key_Escape);
            });
        });
        QTest::mouseClick(form->findChild<views::EntryLink*>("lnkEntry"), Qt::LeftButton);
    });
    views::ShowRankingEntry(&main_, dir_.path(), settings, InputMode::Romaji);
    QCOMPARE(steps, (QStringList{"form", "掲載名を入力してください。", "name ''", "focus"}));
    // The refused name is not stored, and nothing reaches the clipboard or the desktop.
    QCOMPARE(settings.EntryName, "   ");
    QCOMPARE(QApplication::clipboard()->text(), "before");
    QVERIFY(opened_.isEmpty());
}

void RankingEntryTest::linkClickCopiesThenOpens_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("tabs");  // Tab presses from the name field, then Enter; 0: a click
    QTest::newRow("registration") << "lnkEntry" << ranking::kRegistrationPage << 0;
    QTest::newRow("user check") << "lnkLogin" << ranking::kUserCheckPage << 0;
    QTest::newRow("registration, keyboard") << "lnkEntry" << ranking::kRegistrationPage << 1;
    QTest::newRow("user check, keyboard") << "lnkLogin" << ranking::kUserCheckPage << 2;
}

// The name is stored as typed; the summary with that name is on the clipboard while frmCopyOK
// shows; the clicked link's page opens only after its OK.
void RankingEntryTest::linkClickCopiesThenOpens() {
    QFETCH(QString, link);
    QFETCH(QString, page);
    QFETCH(int, tabs);
    StoreRecords(dir_.path());
    settings::SettingsFile settings;
    settings.EntryName = QStringLiteral("old");
    QString clipboardAtNotice;
    int openedAtNotice = -1;
    QStringList texts;
    int top = 0;
    WhenModal("FormSoufu", [&](QWidget* form) {
        auto* text2 = form->findChild<QLineEdit*>("Text2");
        // The name has spaces at both ends to show that it is stored and copied untrimmed.
        text2->setText(QStringLiteral(" 星 風 "));
        WhenModal("frmCopyOK", [&](QWidget* notice) {
            texts << notice->windowTitle() << notice->findChild<QLabel*>("Label1")->text();
            top = notice->frameGeometry().top();
            clipboardAtNotice = QApplication::clipboard()->text();
            // Taken while frmCopyOK shows: no page may have been opened yet.
            openedAtNotice = static_cast<int>(opened_.size());
            ClickOk(notice);
        });
        auto* target = form->findChild<views::EntryLink*>(link);
        if (tabs == 0) {
            QTest::mouseClick(target, Qt::LeftButton);
            return;
        }
        // Focus may reach the name field only once the form has shown, so QTRY_COMPARE waits for
        // it.
        QTRY_COMPARE(QApplication::focusWidget(), text2);
        // One Tab from the name field reaches lnkEntry, and two reach lnkLogin.
        for (int t = 0; t < tabs; ++t) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        // A focused link shows white text, just as a hovered one does.
        QCOMPARE(target->palette().color(QPalette::WindowText), QColor(Qt::white));
        // Saves an image of the form with the focused link.
        screenshot::Save(form, QStringLiteral("ranking-entry.png"));
        QTest::keyClick(target, Qt::Key_Return);
    });
    views::ShowRankingEntry(&main_, dir_.path(), settings, InputMode::Romaji);

    QCOMPARE(texts,
             (QStringList{"記録をお待ちしています",
                          "記録がクリップボードにコピーされました。「ユーザー認証」を行った後、"
                          "所定のエリアに記録を貼り付けて送信してください。"}));
    QCOMPARE(top, main_.frameGeometry().top() + 102);
    QCOMPARE(settings.EntryName, " 星 風 ");
    const QStringList lines = clipboardAtNotice.split("\r\n");
    // Nine lines joined by CR LF, the last being the check value, with no line end after it.
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines[0], "◆掲載名（ハンドルネーム）:  星 風 ");
    QCOMPARE(lines[1], "【ホシカゼ憲法Ｒ】: ver3.0.0");
    QVERIFY(ranking::VerifyEntry(clipboardAtNotice));
    // The opener was still unused when frmCopyOK showed, and afterwards it holds exactly the
    // clicked page.
    QCOMPARE(openedAtNotice, 0);
    QCOMPARE(opened_, QList<QUrl>{QUrl(page)});
}

void RankingEntryTest::cancelCopiesNothing() {
    StoreRecords(dir_.path());
    settings::SettingsFile settings;
    settings.EntryName = QStringLiteral("name");
    WhenModal("FormSoufu", [](QWidget* form) {
        // Command1 closes the form here, and the edited name is discarded.
        form->findChild<QLineEdit*>("Text2")->setText("other");
        form->findChild<QPushButton*>("Command1")->click();
    });
    views::ShowRankingEntry(&main_, dir_.path(), settings, InputMode::Romaji);
    // Cancelling keeps the stored name, leaves the clipboard as it was and opens nothing.
    QCOMPARE(settings.EntryName, "name");
    QCOMPARE(QApplication::clipboard()->text(), "before");
    QVERIFY(opened_.isEmpty());
}

void RankingEntryTest::hoverColours() {
    StoreRecords(dir_.path());
    views::FormSoufu form(RomajiFigures(), QString(), &main_);
    auto* entry = form.findChild<views::EntryLink*>("lnkEntry");
    auto* login = form.findChild<views::EntryLink*>("lnkLogin");
    auto colour = [](QLabel* l) { return l->palette().color(QPalette::WindowText); };
    QCOMPARE(colour(entry), QColor(Qt::blue));
    // A move to (2, 2) inside lnkEntry, sent straight to the label, stands for the pointer
    // entering it.
    QMouseEvent overEntry(QEvent::MouseMove, QPointF(2, 2), entry->mapToGlobal(QPointF(2, 2)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(entry, &overEntry);
    QCOMPARE(colour(entry), QColor(Qt::white));
    // The white text stands on the link's blue, not on the window's light grey.
    QVERIFY(entry->autoFillBackground());
    QCOMPARE(entry->palette().color(QPalette::Window), QColor(Qt::blue));
    // Hover changes only the link under the pointer.
    QVERIFY(!login->autoFillBackground());
    QCOMPARE(colour(login), QColor(Qt::blue));
    QWidget* frame = form.findChild<QWidget*>("Frame1");
    // Moving over Frame1 returns the link to its normal look: blue text and no filled background.
    QMouseEvent overFrame(QEvent::MouseMove, QPointF(1, 1), frame->mapToGlobal(QPointF(1, 1)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &overFrame);
    QCOMPARE(colour(entry), QColor(Qt::blue));
    QVERIFY(!entry->autoFillBackground());
}

void RankingEntryTest::topPageAndHooks() {
    // Called without a window, this opens the top page through the desktop opener.
    views::ConnectRanking();
    QCOMPARE(opened_, QList<QUrl>{QUrl(ranking::kTopPage)});
    ui::MainWindowHooks hooks;
    app::WireRankingMenu(hooks);
    // The wiring must set all three ranking menu hooks.
    QVERIFY(hooks.ConnectRanking && hooks.ShowRankingEntry && hooks.OpenRankingReadMe);
}

// ランキングについて: the shipped document opens in the viewer; without it a message says so.
void RankingEntryTest::rankingDocument() {
    bool shown = false;
    WhenModal("msgBox", [&](QWidget* box) {
        shown = true;
        QCOMPARE(qobject_cast<QMessageBox*>(box)->text(),
                 "「ランキングシステムについて」が見つかりません。");
        ClickOk(box);
    });
    // No document exists yet in the folder, so the message shows and nothing is opened.
    ui::OpenRankingReadMe(&main_, {dir_.path(), dir_.path()});
    QVERIFY(shown);
    QVERIFY(opened_.isEmpty());

    const QString path = dir_.filePath(QStringLiteral("ランキングシステムについて.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // An empty file is enough, because only its presence is checked before opening it.
    file.close();
    ui::OpenRankingReadMe(&main_, {dir_.path(), dir_.path()});
    // The document opens as a local file URL.
    QCOMPARE(opened_, QList<QUrl>{QUrl::fromLocalFile(path)});
}

void RankingEntryTest::noDesktopProgram_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("top page") << "top page";
    QTest::newRow("ranking document") << "ranking document";
    QTest::newRow("related page") << "related page";
}

// When the desktop has no program for a page or a document, a message names it.
void RankingEntryTest::noDesktopProgram() {
    QFETCH(QString, what);
    // This opener records the URL but reports failure, as when no program handles it.
    platform::SetDesktopOpenerForTesting([this](const QUrl& url) {
        opened_ << url;
        return false;
    });
    // The document is created so the ranking document row reaches the opener instead of the
    // not-found message.
    const QString document = dir_.filePath(QStringLiteral("ランキングシステムについて.txt"));
    QFile file(document);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QString message;
    WhenModal("msgBox", [&](QWidget* box) {
        message = qobject_cast<QMessageBox*>(box)->text();
        ClickOk(box);
    });
    QUrl url;
    if (what == "top page") {
        url = QUrl(ranking::kTopPage);
        views::ConnectRanking(&main_);
    } else if (what == "ranking document") {
        url = QUrl::fromLocalFile(document);
        ui::OpenRankingReadMe(&main_, {dir_.path(), dir_.path()});
    } else {
        // The related page row needs stored records, since the form is built from their figures.
        StoreRecords(dir_.path());
        url = QUrl(ranking::kTopPage);
        views::FormSoufu form(RomajiFigures(), QString(), &main_);
        form.show();
        // The signal is emitted directly, without a mouse click, and is expected to open the top
        // page.
        emit form.findChild<views::EntryLink*>("lnkTop")->clicked();
    }
    QCOMPARE(opened_, QList<QUrl>{url});
    QCOMPARE(message, platform::NoDesktopProgramMessage(url));
    // The message names the local path for a document and the URL text for a page.
    QVERIFY(message.contains(url.isLocalFile() ? document : url.toString()));
}

// The build ships the document beside the executable in code page 932 with CR LF.
void RankingEntryTest::shippedDocumentIsCp932() {
    // The document is looked for beside the test executable.
    QFile file(QCoreApplication::applicationDirPath() + "/ランキングシステムについて.txt");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    // Every LF is part of a CR LF pair, and so is every CR.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
    const QString text = platform::Cp932::Decode(bytes);
    // Decoding produces no replacement character, so every byte sequence decodes as code page 932.
    QVERIFY(!text.contains(QChar(0xFFFD)));
    // Encoding the text again gives back the exact same bytes.
    QCOMPARE(platform::Cp932::Encode(text), bytes);
    QVERIFY(text.contains(ranking::kContactAddress));
    QVERIFY(text.contains(QStringLiteral("チェック値")));
}

QTEST_MAIN(RankingEntryTest)
#include "ranking_entry_test.moc"
