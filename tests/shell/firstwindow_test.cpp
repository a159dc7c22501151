// The main window's first start, with no layout stored: centred on the screen's available area and
// as large as every pane needs, or, on a screen too small for that, filling the area with the
// panes scrolling. Registered twice: on the offscreen platform's 800 x 600 screen and on a
// 1600 x 900 one.

#include "cdefaultview.h"
#include "framefixture.h"
#include "resourceids.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// Whether the pane shown needs a scroll bar in the view.
bool Scrolls(CMainFrame& frame) {
    const auto* scroll = frame.DefaultView().findChild<QScrollArea*>();
    return scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible();
}

const int kPanes[] = {PaneNumber::StartPage, PaneNumber::Wallpapers, PaneNumber::CategorySettings,
                      PaneNumber::Effects};

} // namespace

class FirstWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensCentredWithEveryPaneWithinTheScreen();
};

void FirstWindowTest::opensCentredWithEveryPaneWithinTheScreen() {
    // Set where the test is registered: whether this screen has room for every pane.
    const bool roomy = qEnvironmentVariableIntValue("FIRST_WINDOW_SCREEN_FITS_EVERY_PANE") == 1;
    FrameWorld world;
    CMainFrame& frame = *world.frame;
    frame.SetUpFrame();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();

    QVERIFY2(area.contains(frame.frameGeometry()), "the window lies within the screen's available area");
    QVERIFY(qAbs(frame.geometry().center().x() - area.center().x()) <= 1);
    QVERIFY(qAbs(frame.geometry().center().y() - area.center().y()) <= 1);
    int scrolling = 0;
    for (int pane : kPanes) {
        frame.SelectPane(pane);
        QApplication::processEvents();
        QCOMPARE(frame.DefaultView().CurrentPane(), pane);
        scrolling += Scrolls(frame) ? 1 : 0;
    }
    if (roomy) {
        QCOMPARE(scrolling, 0);
        // No larger than that needs: the window does not simply take the whole area.
        QVERIFY(frame.width() < area.width() && frame.height() < area.height());
        const QSize room = frame.DefaultView().RoomForEveryPane();
        QVERIFY(frame.DefaultView().width() <= room.width() + 8 ||
                frame.DefaultView().height() <= room.height() + 8);
    } else {
        // Too small a screen: the window takes the area where it falls short, and the panes scroll.
        QVERIFY(frame.width() == area.width() || frame.height() == area.height());
        QVERIFY(scrolling > 0);
    }
}

QTEST_MAIN(FirstWindowTest)
#include "firstwindow_test.moc"
