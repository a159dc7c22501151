// Runs the toolkit's widget tests, one Qt Test class after another, in one application.

#include <QApplication>

int RunButtonTests(int argc, char** argv);
int RunToolTipTests(int argc, char** argv);
int RunMsgWndTests(int argc, char** argv);
int RunPromptTests(int argc, char** argv);
int RunDropTargetTests(int argc, char** argv);
int RunSmallPiecesTests(int argc, char** argv);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failed = 0;
    for (auto run : {RunButtonTests, RunToolTipTests, RunMsgWndTests, RunPromptTests, RunDropTargetTests,
                     RunSmallPiecesTests})
        failed += run(argc, argv);
    return failed ? 1 : 0;
}
