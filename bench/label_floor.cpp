// The floor of what a pause inside a run can cost on a display: a bare Qt Widgets window with one
// number showing a falling average speed, refreshed by a 20 ms timer as the main window's clock
// refreshes its average-speed number. `make perf` measures each way of painting it on the same
// Xvfb as the program, so that the program's figure can be read against them:
//   perf-label-floor label     a QLabel whose text is set at every tick (what the window had)
//   perf-label-floor painted   the window's LiveNumber, painted by Qt (changed cells from its atlas)
//   perf-label-floor server    the window's LiveNumber, painted by the X server (on X11)
//   perf-label-floor timer     the 20 ms timer alone, painting nothing: the floor itself
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <cstring>

#include "engine/live_status.h"
#include "platform/font_names.h"
#include "platform/gui/fonts.h"
#include "ui/live_number.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::InstallFontSubstitutions();
    const char* variant = argc > 1 ? argv[1] : "label";
    QWidget window;
    window.setWindowTitle(QStringLiteral("label floor ") + QLatin1String(variant));
    window.resize(830, 330);
    const QFont font = platform::FontOf(platform::kGothicFont, 15, true);
    const QRect place(116, 204, 91, 26);
    QLabel* label = nullptr;
    ui::LiveNumber* number = nullptr;
    if (std::strcmp(variant, "label") == 0) {
        label = new QLabel(&window);
        label->setGeometry(place);
        label->setFont(font);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else if (std::strcmp(variant, "painted") == 0 || std::strcmp(variant, "server") == 0) {
        number = new ui::LiveNumber(&window, QStringLiteral("KeikaTime"), font);
        number->setGeometry(place);
        number->SetServerPaintAllowed(std::strcmp(variant, "server") == 0);
    }
    window.show();
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer clock;
    clock.setTimerType(Qt::PreciseTimer);
    clock.setInterval(20);
    engine::StatusNumber text;
    QObject::connect(&clock, &QTimer::timeout, [&] {
        // Ten keys so far: the speed falls by more than 0.1 at every tick for the first seconds.
        const auto seconds = static_cast<float>(1.0 + (elapsed.elapsed() % 10000) / 1000.0);
        text.SetScaled(engine::AverageSpeedTenths(10, seconds), 1);
        if (label != nullptr) label->setText(text.ToString());
        if (number != nullptr) number->SetText(text.View());
    });
    clock.start();
    return app.exec();
}
