// Keyboard only: from the main window, each window reached through the menus with Alt and the
// items' access keys, every control in it visited with Tab and shown with a visible focus mark,
// then closed with Esc, back to the main window. In ダーク and ハイコントラスト the focus mark of
// the main window is the scheme's own focus colour.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/wiring.h"
#include "platform/clock.h"
#include "settings/display_options.h"
#include "ui/main_window/main_window.h"
#include "widgets/focus_frame.h"
#include "widgets/fonts.h"
#include "widgets/modal.h"
#include "widgets/scheme_colours.h"
#include "window_test_settings.h"

namespace {

// The window's pixels around `w` with and without the keyboard on `w`: what the focus mark
// changes, as "x,y" of the first changed pixel, or empty when nothing shows the focus. With
// `colour` valid, only a changed pixel of that colour counts.
QString FocusMark(QWidget* w, const QColor& colour = QColor()) {
    QWidget* window = w->window();
    const QRect around =
        QRect(w->mapTo(window, QPoint(0, 0)), w->size()).adjusted(-3, -3, 3, 3) & window->rect();
    // Given as Tab gives it: desktop styles show the focus once the keyboard moved it.
    w->clearFocus();
    w->setFocus(Qt::TabFocusReason);
    const QImage focused = window->grab(around).toImage();
    w->clearFocus();
    const QImage unfocused = window->grab(around).toImage();
    w->setFocus(Qt::TabFocusReason);
    if (focused.size() != unfocused.size()) return QStringLiteral("size");
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            const QColor pixel = focused.pixelColor(x, y);
            if (pixel == unfocused.pixelColor(x, y)) continue;
            if (colour.isValid() && pixel.rgb() != colour.rgb()) continue;
            return QStringLiteral("%1,%2").arg(x).arg(y);
        }
    }
    return QString();
}

// Tabs once round `window` from the control that has the keyboard: the controls that show no
// focus mark, by name.
QStringList ControlsWithoutFocusMark(QWidget* window, const QColor& colour = QColor()) {
    QStringList missing;
    QWidget* first = QApplication::focusWidget();
    if (first == nullptr || first->window() != window) return {QStringLiteral("no focus")};
    // Tab and back: the keyboard has moved the focus, which desktops show from then on.
    QTest::keyClick(first, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    first = QApplication::focusWidget();
    if (first == nullptr || first->window() != window) return {QStringLiteral("Tab left")};
    QWidget* w = first;
    for (int i = 0; i < 40; ++i) {
        if (FocusMark(w, colour).isEmpty())
            missing << w->objectName() + u' ' + QLatin1String(w->metaObject()->className());
        QTest::keyClick(w, Qt::Key_Tab);
        w = QApplication::focusWidget();
        if (w == nullptr || w == first || w->window() != window) break;
    }
    return missing;
}

}  // namespace

class KeyboardWalkTest : public QObject {
    Q_OBJECT

 private:
    std::unique_ptr<QTemporaryDir> dir_;
    platform::FakeClock clock_;
    std::unique_ptr<ui::MainWindow> window_;

    ui::MainWindow& Start(const QByteArray& display) {
        dir_ = std::make_unique<QTemporaryDir>();
        window_test::WriteRangeSettings(dir_->path(), corpus::InputMode::Romaji, 1, true, 0);
        QFile f(settings::DisplayOptionsPath(dir_->path()));
        if (f.open(QIODevice::WriteOnly)) f.write(display);
        f.close();
        window_ = std::make_unique<ui::MainWindow>(ui::MainWindowContext{&clock_, dir_->path()});
        app::WireMainWindow(*window_);
        window_->StartUp();
        if (!QTest::qWaitForWindowActive(window_.get())) qWarning("main window not active");
        return *window_;
    }

 private slots:
    void initTestCase() {
        widgets::InstallFontSubstitutions();
        widgets::FocusFrame::InstallForAllWindows();  // as main() does
    }
    void cleanup() {
        window_.reset();
        dir_.reset();
    }

    void mainWindowShowsItsFocus_data() {
        QTest::addColumn<QByteArray>("display");
        QTest::newRow("標準") << QByteArray();
        QTest::newRow("ダーク") << QByteArray("Scheme=dark\n");
        QTest::newRow("ハイコントラスト") << QByteArray("Scheme=high-contrast\n");
    }
    void mainWindowShowsItsFocus() {
        QFETCH(QByteArray, display);
        ui::MainWindow& w = Start(display);
        const settings::ColourScheme& scheme = w.Scheme();
        const QColor mark = scheme.KeepsDesktopPalette ? QColor() : widgets::ToColor(scheme.Focus);
        const QStringList missing = ControlsWithoutFocusMark(&w, mark);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    }

    void windowsOpenWorkAndCloseByKeys_data() {
        QTest::addColumn<char>("menu");
        QTest::addColumn<char>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("成績一覧") << 'K' << 'P' << "frmRanking";
        QTest::newRow("総合成績") << 'K' << 'G' << "frmSougou";
        QTest::newRow("練習実績") << 'K' << 'R' << "frmRireki";
        QTest::newRow("練習グラフ") << 'K' << 'C' << "";
        QTest::newRow("苦手キー") << 'K' << 'W' << "";
        QTest::newRow("苦手克服") << 'K' << 'K' << "";
        QTest::newRow("目標設定") << 'O' << 'M' << "frmIndicator";
        QTest::newRow("ミス率上限設定") << 'O' << 'U' << "frmMiss";
        QTest::newRow("ローマ字表示設定") << 'O' << 'R' << "frmSetting";
        QTest::newRow("表示設定") << 'O' << 'D' << "frmDisplay";
    }
    void windowsOpenWorkAndCloseByKeys() {
        QFETCH(char, menu);
        QFETCH(char, item);
        QFETCH(QString, window);
        ui::MainWindow& w = Start(QByteArray());
        QString opened;
        QStringList missing;
        bool closed = false;
        widgets::AnswerNextModal([&](QDialog& d) {
            opened = d.objectName();
            // The menu bar hands the keyboard back to the main window as its menu closes; a
            // window manager would give it to the dialog that has just opened.
            d.activateWindow();
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &d, 5000);
            // A window that opens with the keyboard on none of its controls gives it with Tab.
            QWidget* focus = QApplication::focusWidget();
            if (focus == nullptr || focus->window() != &d) QTest::keyClick(&d, Qt::Key_Tab);
            missing = ControlsWithoutFocusMark(&d);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d,
                            Qt::Key_Escape);
            closed = !d.isVisible();
            if (!closed) d.reject();
        });
        QTest::keyClick(&w, menu, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY2(popup != nullptr, "the menu did not open");
        QTest::keyClick(popup, item);
        QVERIFY2(!opened.isEmpty(), "no window opened");
        if (!window.isEmpty()) QCOMPARE(opened, window);
        QVERIFY2(missing.isEmpty(), qPrintable(opened + u'\n' + missing.join(u'\n')));
        QVERIFY2(closed, qPrintable(opened + QStringLiteral(" stayed open after Esc")));
        // Back at the main window, with no window left open over it.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(w.isVisible());
    }
};

QTEST_MAIN(KeyboardWalkTest)
#include "keyboard_walk_test.moc"
