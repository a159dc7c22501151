// Runs the wallpaper pane's tests, one Qt Test class after another, in one application.

#include <QApplication>

int RunWallpaperPaneTests(int argc, char** argv);
int RunWallpaperListTests(int argc, char** argv);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failed = 0;
    for (auto run : {RunWallpaperPaneTests, RunWallpaperListTests})
        failed += run(argc, argv);
    return failed ? 1 : 0;
}
