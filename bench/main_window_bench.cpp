// Keystroke cost of the real main window on the offscreen platform: an English section typed
// into frmMain as key events, each followed by the repaint it causes (the event loop runs after
// every key). Reports time per keystroke; the engine alone is engine_bench.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "platform/clock.h"
#include "settings/settings_file.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_controls.h"
#include "widgets/fonts.h"
#include "widgets/modal.h"

namespace {

constexpr int kChapter = 9;
constexpr int kSection = 1;

// frmMain in a fresh program folder, on an English section with the countdown off.
struct Window {
    QTemporaryDir dir;
    platform::FakeClock clock;
    std::unique_ptr<ui::MainWindow> window;

    Window() {
        settings::SettingsFile s;
        s.LastInputMode = static_cast<std::uint8_t>(corpus::InputMode::English);
        s.LastChapter = kChapter;
        s.LastSectionMode = true;
        s.LastSectionIndex = kSection;
        s.CountdownSetting = 3;
        s.MissLimitInitialized = true;
        s.MissRateLimit = 25;
        settings::SaveSettings(dir.path(), s);
        window = std::make_unique<ui::MainWindow>(ui::MainWindowContext{&clock, dir.path()});
        window->Hooks().ShowRecordDetail = [](ui::MainWindow&, records::DetailSource) {};
        window->HooksChanged();
        window->StartUp();
        QCoreApplication::processEvents();
    }

    engine::RunController& Run() { return window->Controller(); }

    // READY, then the event loop until "GO!" (the countdown timer's first tick).
    bool StartRun() {
        window->Controls().Start->click();
        QElapsedTimer waited;
        waited.start();
        while (Run().Phase() != engine::RunPhase::Running && waited.elapsed() < 10000) {
            clock.AdvanceMs(50);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return Run().Phase() == engine::RunPhase::Running;
    }

    void Key(int qtKey, Qt::KeyboardModifiers mods, const QString& text) {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr) target = window->Controls().central;
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, 0, 0, 0, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods, 0, 0, 0, text);
        QApplication::sendEvent(target, &release);
    }

    void Type(QChar c) {
        const int key = c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode());
        Key(key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    }
};

// Every key of the section but the last (so that no run is stored), then Esc outside the timing.
void BM_TypeEnglishSectionIntoWindow(benchmark::State& state) {
    Window w;
    std::int64_t strokes = 0;
    int keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!w.StartRun()) {
            state.SkipWithError("the run did not start");
            break;
        }
        const corpus::RunText& text = w.Run().Text();
        keys = w.Run().KeyCount() - 1;
        state.ResumeTiming();
        for (int k = 0; k < keys; ++k) {
            w.clock.AdvanceMs(150);
            w.Type(text.KeyChars[k]);
            QCoreApplication::processEvents();
        }
        state.PauseTiming();
        if (w.Run().KeyPos() != keys) state.SkipWithError("a key was not taken");
        w.Key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        strokes += keys;
    }
    state.counters["per_keystroke"] = benchmark::Counter(
        static_cast<double>(strokes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["keystrokes"] = keys;
}
BENCHMARK(BM_TypeEnglishSectionIntoWindow)->Unit(benchmark::kMillisecond);

// A pause inside a run: the 20 ms clock ticks with no key, each refreshing the average speed
// (which changes at almost every tick in the first seconds of a run: 400 ticks are 8 s) and
// the repaint it causes.
void BM_ClockTickInAPause(benchmark::State& state) {
    Window w;
    if (!w.StartRun()) {
        state.SkipWithError("the run did not start");
        return;
    }
    const corpus::RunText& text = w.Run().Text();
    for (int k = 0; k < 10; ++k) {
        w.clock.AdvanceMs(150);
        w.Type(text.KeyChars[k]);
    }
    QCoreApplication::processEvents();
    QTimer* clockTimer = w.window->Controls().Timer1;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        w.clock.AdvanceMs(20);
        QMetaObject::invokeMethod(clockTimer, "timeout");
        QCoreApplication::processEvents();
        ++ticks;
    }
    w.Key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QCoreApplication::processEvents();
    state.counters["per_tick"] = benchmark::Counter(
        static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ClockTickInAPause)->Unit(benchmark::kMicrosecond)->Iterations(400)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    widgets::InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
