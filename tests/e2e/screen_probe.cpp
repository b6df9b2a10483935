// Looks at a window of the X display for the end-to-end tests:
//   e2e-screen-probe count WINDOW RRGGBB   pixels of exactly that colour in the window
//   e2e-screen-probe save WINDOW FILE      the window's picture as PNG
// WINDOW is an X window id in decimal (as xdotool prints it).
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 4 ||
        (args[1] != QLatin1String("count") && args[1] != QLatin1String("save"))) {
        std::fprintf(stderr, "usage: e2e-screen-probe count WINDOW RRGGBB | save WINDOW FILE\n");
        return 2;
    }
    bool ok = false;
    const WId window = args[2].toULongLong(&ok);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!ok || screen == nullptr) return 2;
    const QImage image = screen->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return 1;
    if (args[1] == QLatin1String("save")) return image.save(args[3], "PNG") ? 0 : 1;
    const QRgb wanted = 0xFF000000u | args[3].toUInt(&ok, 16);
    if (!ok) return 2;
    long count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) count += line[x] == wanted ? 1 : 0;
    }
    std::printf("%ld\n", count);
    return 0;
}
