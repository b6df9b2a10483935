// The floor of what a pause inside a run can cost on a display: a bare Qt Widgets window with one
// label showing a falling average speed, refreshed by a 20 ms timer as the main window's clock
// refreshes its average-speed label. `make perf` measures it on the same Xvfb as the program,
// so that the program's figure can be read against it.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("label floor"));
    window.resize(830, 330);
    auto* label = new QLabel(&window);
    label->setGeometry(116, 204, 91, 26);
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSize(15);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    window.show();
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer clock;
    clock.setTimerType(Qt::PreciseTimer);
    clock.setInterval(20);
    QObject::connect(&clock, &QTimer::timeout, [&] {
        // Ten keys so far: the speed falls by more than 0.1 at every tick for the first seconds.
        const double seconds = 1.0 + static_cast<double>(elapsed.elapsed() % 10000) / 1000.0;
        label->setText(QString::number(600.0 / seconds, 'f', 1) + u' ');
    });
    clock.start();
    return app.exec();
}
