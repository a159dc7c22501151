// The main window's first start, with no layout stored, on a 1600 x 900 screen: centred on the
// screen's available area and as large as every pane needs, none of them scrolling.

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
    FrameWorld world;
    CMainFrame& frame = *world.frame;
    frame.SetUpFrame();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize room = frame.DefaultView().RoomForEveryPane();
    qInfo("screen area %dx%d, room for every pane %dx%d, window %dx%d", area.width(), area.height(),
          room.width(), room.height(), frame.width(), frame.height());
    QCOMPARE(area.size(), QSize(1600, 900));

    QVERIFY2(area.contains(frame.frameGeometry()), "the window lies within the screen's available area");
    QVERIFY(qAbs(frame.geometry().center().x() - area.center().x()) <= 1);
    QVERIFY(qAbs(frame.geometry().center().y() - area.center().y()) <= 1);
    for (int pane : kPanes) {
        frame.SelectPane(pane);
        QApplication::processEvents();
        QCOMPARE(frame.DefaultView().CurrentPane(), pane);
        QVERIFY2(!Scrolls(frame), qPrintable(QString("pane %1 scrolls").arg(pane)));
    }
    // No larger than that needs: the window does not simply take the whole area.
    QVERIFY(frame.width() < area.width() && frame.height() < area.height());
}

QTEST_MAIN(FirstWindowTest)
#include "firstwindow_test.moc"
