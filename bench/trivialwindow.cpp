// The floor of app_bench.sh's idle memory: a Qt Widgets program that shows an empty main window
// titled "Trivial" and waits, as small as a Qt program with a window gets on the same desktop.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Trivial"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
