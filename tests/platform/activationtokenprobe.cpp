// Shows a window on the platform Qt is given and prints, on one line, the activation token the
// program would hand a file manager from it; exits 3 when the window never shows.
#include "activationtoken.h"

#include <QGuiApplication>
#include <QRasterWindow>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QRasterWindow window;
    window.resize(120, 80);
    window.show();
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!window.isExposed())
            return;
        look.stop();
        std::printf("%s\n", qPrintable(ActivationToken(&window)));
        app.quit();
    });
    look.start(20);
    QTimer::singleShot(20000, [&] { app.exit(3); });
    return app.exec();
}
