// Small parts of the main window: captions, the elapsed-time item, twips, the automation check.
#include <QtTest>

#include "platform/gui/input_automation.h"
#include "ui/main_window/chapter_labels.h"
#include "ui/twips.h"

using corpus::InputMode;

class WindowPartsTest : public QObject {
    Q_OBJECT

 private slots:
    void elapsedCaption_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("now");
        QTest::addColumn<QString>("caption");
        QTest::newRow("right after start-up") << 500 << 500 << "00時間 00分 経過(&T)  F11";
        QTest::newRow("one hour five minutes") << 0 << 3900 << "01時間 05分 経過(&T)  F11";
        QTest::newRow("59 seconds") << 100 << 159 << "00時間 00分 経過(&T)  F11";
        QTest::newRow("across midnight") << 86000 << 400 << "00時間 13分 経過(&T)  F11";
        QTest::newRow("ten hours") << 3600 << 3600 + 36000 + 59 * 60 << "10時間 59分 経過(&T)  F11";
    }
    void elapsedCaption() {
        QFETCH(int, start);
        QFETCH(int, now);
        QFETCH(QString, caption);
        QCOMPARE(ui::ElapsedCaption(ui::ElapsedSeconds(start, now)), caption);
    }

    void chapterCaptions_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("points");
        const int ro = int(InputMode::Romaji);
        const int ka = int(InputMode::Kana);
        const int en = int(InputMode::English);
        QTest::newRow("preamble") << ro << 0 << "【 前 文 】(&A)"
                                  << "【 前 文 】" << 12.0;
        QTest::newRow("chapter 3 is set smaller") << ka << 3 << "【 ３章　国民の権利及び義務 】(&D)"
                                                  << "【 ３章 国民の権利及び義務 】" << 11.0;
        QTest::newRow("chapter 4 menu") << ro << 4 << "【 ４章　国会】 (&E)"
                                        << "【 ４章　国会 】" << 12.0;
        QTest::newRow("chapter 11") << ro << 11 << "【 １１章　補則 】(&L)"
                                    << "【 １１章　補則 】" << 12.0;
        QTest::newRow("English preamble") << en << 0 << "【 Preamble 】"
                                          << "【 Preamble 】" << 12.0;
        QTest::newRow("English chapter 3")
            << en << 3 << "【 Chapter 3　RIGHTS AND DUTIES OF THE PEOPLE 】"
            << "【 Chapter 3 】" << 12.0;
        QTest::newRow("English chapter 4 ends with a blank")
            << en << 4 << "【 Chapter 4　THE DIET 】 "
            << "【 Chapter 4 】" << 12.0;
    }
    void chapterCaptions() {
        QFETCH(int, mode);
        QFETCH(int, chapter);
        QFETCH(QString, menu);
        QFETCH(QString, title);
        QFETCH(double, points);
        const auto m = InputMode(mode);
        QCOMPARE(ui::ChapterMenuCaption(m, chapter), menu);
        QCOMPARE(ui::ChapterTitle(m, chapter), title);
        QCOMPARE(ui::ChapterTitlePointSize(m, chapter), points);
    }

    void modeCaptions() {
        QCOMPARE(ui::WindowCaption(InputMode::Romaji),
                 QStringLiteral("ホシカゼ憲法  （日本語ローマ字入力）"));
        QCOMPARE(ui::WindowCaption(InputMode::Kana),
                 QStringLiteral("ホシカゼ憲法  （日本語かな入力）"));
        QCOMPARE(ui::WindowCaption(InputMode::English),
                 QStringLiteral("ホシカゼ憲法  （英語入力）"));
        QCOMPARE(ui::SectionPracticeCaption(0), QStringLiteral("段落別練習(&N)"));
        QCOMPARE(ui::SectionPracticeCaption(7), QStringLiteral("条項別練習(&N)"));
    }

    void twips() {
        QCOMPARE(ui::Px(15), 1);
        QCOMPARE(ui::Px(240), 16);
        QCOMPARE(ui::Px(345), 23);
        QCOMPARE(ui::Px(7), 0);
        QCOMPARE(ui::Px(8), 1);
        QCOMPARE(ui::Px(-15), -1);
        QCOMPARE(ui::Twips(16), 240);
    }

    void automationModules_data() {
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<bool>("found");
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("an ordinary process")
            << QStringList{"/usr/lib/x86_64-linux-gnu/libQt6Widgets.so.6.4.2",
                           "/usr/lib/x86_64-linux-gnu/libc.so.6"}
            << false;
        QTest::newRow("xdotool's library")
            << QStringList{"/usr/lib/x86_64-linux-gnu/libxdo.so.3"} << true;
        QTest::newRow("its development name") << QStringList{"/opt/lib/libxdo.so"} << true;
        QTest::newRow("a longer version") << QStringList{"libxdo.so.3.1"} << true;
        QTest::newRow("a similar name")
            << QStringList{"/usr/lib/libxdoo.so.3", "libxdo2.so"} << false;
    }
    void automationModules() {
        QFETCH(QStringList, modules);
        QFETCH(bool, found);
#ifdef Q_OS_WIN
        QSKIP("module names of another system");
#endif
        QCOMPARE(platform::IsAutomationModuleLoaded(modules), found);
    }

    void thisProcessLoadsNoAutomationModule() {
        const QStringList loaded = platform::LoadedModules();
#ifdef Q_OS_LINUX
        QVERIFY(!loaded.isEmpty());
#endif
        QVERIFY(!platform::AutomationModuleLoaded());
    }
};

QTEST_MAIN(WindowPartsTest)
#include "window_parts_test.moc"
