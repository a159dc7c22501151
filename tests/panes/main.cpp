// Runs the panes' widget tests, one Qt Test class after another, in one application.

#include <QApplication>

int RunCategoryViewTests(int argc, char** argv);
int RunDefaultViewTests(int argc, char** argv);
int RunCategoryPaneTests(int argc, char** argv);
int RunEffectPaneTests(int argc, char** argv);
int RunCategoryPreviewTests(int argc, char** argv);
int RunWallpaperPaneTests(int argc, char** argv);
int RunWallpaperListTests(int argc, char** argv);

int main(int argc, char** argv) {
    // The one QApplication is built before any runner, because Qt widgets need it, and every test
    // class below then shares it.
    QApplication app(argc, argv);
    int failed = 0;
    // All runners go even after failures; their results add up, and any non-zero sum exits 1.
    for (auto run : {RunCategoryViewTests, RunDefaultViewTests, RunCategoryPaneTests, RunEffectPaneTests,
                     RunCategoryPreviewTests, RunWallpaperPaneTests, RunWallpaperListTests})
        failed += run(argc, argv);
    return failed ? 1 : 0;
}
