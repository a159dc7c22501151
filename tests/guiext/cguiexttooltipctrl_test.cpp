// Balloon tooltips: one tool a control, the two timers, what hides a balloon, and where it opens.

#include "cguiextbutton.h"
#include "cguiexttooltipctrl.h"
#include "widgetpixels.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

// An owner window with two buttons and a text field, each a tool but the field.
struct Owner {
    // Only the two buttons become tools. The field is a control that has no tip, used for key
    // presses and as a target under the balloon.
    Owner() {
        window.setGeometry(100, 100, 300, 200);
        first = new CGUIExtButton(QStringLiteral("First"), &window);
        first->setGeometry(10, 10, 80, 24);
        iconOnly = new CGUIExtButton(&window);
        iconOnly->setGeometry(100, 10, 24, 24);
        field = new QLineEdit(&window);
        field->setGeometry(10, 100, 200, 24);
        tips = std::make_unique<CGUIExtToolTipCtrl>(&window);
        tips->AddTool(first, QStringLiteral("The first button"));
        tips->AddTool(iconOnly, QStringLiteral("Delete the selected wallpapers"));
        window.show();
    }

    // Puts the mouse at point of widget and tells the widget so.
    void MoveTo(QWidget* widget, QPoint point) {
        // The real cursor is moved because the show timer checks where it is (see
        // leavingBeforeTheTimerShowsNothing). The move event is what starts that timer.
        QCursor::setPos(widget->mapToGlobal(point));
        QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(QPointF(point)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    // Brings the balloon of widget up as its timer would.
    void ShowOver(QWidget* widget) {
        MoveTo(widget, QPoint(5, 5));
        // Calling OnTimer directly avoids waiting the 2000 ms of the show timer.
        tips->OnTimer(CGUIExtToolTipCtrl::kShowTimer);
    }

    // tips is declared last, so it is destroyed first, before the window it was given.
    QWidget window;
    CGUIExtButton* first;
    CGUIExtButton* iconOnly;
    QLineEdit* field;
    std::unique_ptr<CGUIExtToolTipCtrl> tips;
};

// Counts the events of one type that reach the widgets it watches.
class EventCounter : public QObject {
public:
    // count is held by reference, so the caller's int changes as events pass.
    EventCounter(QEvent::Type type, int& count) : m_type(type), m_count(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type)
            ++m_count;
        // Returning false lets every event go on to its widget.
        return false;
    }

private:
    QEvent::Type m_type;
    int& m_count;
};

} // namespace

class ToolTipTest : public QObject {
    Q_OBJECT

private slots:
    void aControlIsAddedOnce() {
        Owner owner;
        // Adding a control a second time is ignored. The first text stays, with the default title
        // and 30 seconds.
        owner.tips->AddTool(owner.first, QStringLiteral("Another text"));
        QCOMPARE(owner.tips->Tools().size(), size_t(2));
        const TOOLTIPCTRLEX& tool = owner.tips->Tools().front();
        QCOMPARE(tool.strText, QStringLiteral("The first button"));
        QCOMPARE(tool.strTitle, QStringLiteral("Information"));
        QCOMPARE(tool.nSeconds, 30);
    }

    void anIconOnlyButtonIsNamedByItsTip() {
        Owner owner;
        // A button without text takes its tip as its accessible name. A button with text keeps an
        // empty name and gets the tip as its description instead.
        QCOMPARE(owner.iconOnly->accessibleName(), QStringLiteral("Delete the selected wallpapers"));
        QVERIFY(owner.first->accessibleName().isEmpty()); // its text names it
        QCOMPARE(owner.first->accessibleDescription(), QStringLiteral("The first button"));
    }

    void restingOverAToolShowsItsBalloonForThirtySeconds() {
        Owner owner;
        QVERIFY(QTest::qWaitForWindowExposed(&owner.window));
        owner.MoveTo(owner.first, QPoint(5, 5));
        // CurrentTool is the index in the order of AddTool, so first is 0 and iconOnly is 1.
        QCOMPARE(owner.tips->CurrentTool(), 0);
        const QTimer& show = owner.tips->Timer(CGUIExtToolTipCtrl::kShowTimer);
        QVERIFY(show.isActive());
        QCOMPARE(show.interval(), 2000);
        QVERIFY(!owner.tips->IsShown());

        owner.tips->OnTimer(CGUIExtToolTipCtrl::kShowTimer);
        QVERIFY(owner.tips->IsShown());
        QVERIFY(owner.tips->isVisible());
        // Once the balloon is up, the show timer stops and the hide timer runs for nSeconds, 30 s
        // = 30000 ms.
        QVERIFY(!show.isActive());
        const QTimer& hide = owner.tips->Timer(CGUIExtToolTipCtrl::kHideTimer);
        QVERIFY(hide.isActive());
        QCOMPARE(hide.interval(), 30000);

        // The next tool follows after one second while a balloon is up.
        owner.MoveTo(owner.iconOnly, QPoint(5, 5));
        QCOMPARE(owner.tips->CurrentTool(), 1);
        QCOMPARE(show.interval(), 1000);

        owner.tips->OnTimer(CGUIExtToolTipCtrl::kHideTimer);
        QVERIFY(!owner.tips->IsShown());
        QVERIFY(!owner.tips->isVisible());
    }

    // Only the cursor leaves, and no move event is sent, so the timer finds no tool under the
    // cursor and shows nothing.
    void leavingBeforeTheTimerShowsNothing() {
        Owner owner;
        QVERIFY(QTest::qWaitForWindowExposed(&owner.window));
        owner.MoveTo(owner.first, QPoint(5, 5));
        QCursor::setPos(owner.window.mapToGlobal(QPoint(250, 150)));
        owner.tips->OnTimer(CGUIExtToolTipCtrl::kShowTimer);
        QVERIFY(!owner.tips->IsShown());
    }

    void whatHidesTheBalloon_data() {
        QTest::addColumn<int>("what");
        QTest::newRow("key press in another control") << 0;
        QTest::newRow("click") << 1;
        QTest::newRow("mouse over no tool") << 2;
        QTest::newRow("window moved") << 3;
    }
    // what picks one way to end the balloon. QTRY_VERIFY waits because a window move arrives
    // later. Afterwards no tool is current.
    void whatHidesTheBalloon() {
        QFETCH(int, what);
        Owner owner;
        QVERIFY(QTest::qWaitForWindowExposed(&owner.window));
        owner.ShowOver(owner.first);
        QVERIFY(owner.tips->IsShown());
        switch (what) {
        case 0:
            QTest::keyClick(owner.field, Qt::Key_A);
            break;
        case 1:
            QTest::mouseClick(owner.first, Qt::LeftButton);
            break;
        case 2:
            owner.MoveTo(&owner.window, QPoint(250, 150));
            break;
        case 3:
            owner.window.move(owner.window.pos() + QPoint(10, 0));
            break;
        }
        QTRY_VERIFY(!owner.tips->IsShown());
        QVERIFY(!owner.tips->isVisible());
        QCOMPARE(owner.tips->CurrentTool(), -1);
    }

    void aClickOnTheBalloonGoesOnToTheControlUnderIt() {
        Owner owner;
        QVERIFY(QTest::qWaitForWindowExposed(&owner.window));
        owner.ShowOver(owner.first);
        // A point of the balloon's body that lies over the text field.
        const QRect body = owner.tips->Shape().body.translated(owner.tips->pos());
        const QRect field(owner.field->mapToGlobal(QPoint(0, 0)), owner.field->size());
        const QRect both = body.intersected(field);
        QVERIFY(!both.isEmpty());
        const QPoint global = both.center();
        int presses = 0;
        EventCounter counter(QEvent::MouseButtonPress, presses);
        owner.field->installEventFilter(&counter);
        QMouseEvent press(QEvent::MouseButtonPress, owner.tips->mapFromGlobal(QPointF(global)),
                          QPointF(global), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(owner.tips.get(), &press);
        // The press hides the balloon at once. QTRY_COMPARE then waits for the press to reach the
        // field under it.
        QVERIFY(!owner.tips->isVisible());
        QTRY_COMPARE(presses, 1);
    }

    void balloonOpensAboveTheMouseNearTheBottom() {
        Owner owner;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Placing the window 150 pixels from the right edge and 60 from the bottom of the screen
        // leaves too little room below the mouse.
        owner.window.move(screen.right() - 150, screen.bottom() - 60);
        QVERIFY(QTest::qWaitForWindowExposed(&owner.window));
        owner.ShowOver(owner.iconOnly);
        const QPoint mouse = owner.iconOnly->mapToGlobal(QPoint(5, 5));
        const BalloonShape& shape = owner.tips->Shape();
        QVERIFY(shape.stemBelow);
        QCOMPARE(owner.tips->geometry(), shape.window);
        QCOMPARE(shape.window.topLeft() + shape.tip, mouse);
        QVERIFY(shape.window.right() <= screen.right());
        // QRect::bottom is one less than top plus height, so bottom + 1 is the first row below the
        // window: the balloon ends right at the mouse.
        QCOMPARE(shape.window.bottom() + 1, mouse.y());
    }

    void balloonIsWhiteWithAGreyFrame() {
        Owner owner;
        QVERIFY(QTest::qWaitForWindowExposed(&owner.window));
        owner.ShowOver(owner.first);
        const BalloonShape& shape = owner.tips->Shape();
        const QImage image = Painted(*owner.tips);
        const int middle = shape.body.center().y();
        // Coordinates are relative to the balloon's own image. Five pixels in from the body's
        // right edge is white, and the outermost columns of the body are the 128 grey frame.
        QCOMPARE(PixelAt(image, shape.body.width() - 5, middle), QColor(Qt::white));
        QCOMPARE(PixelAt(image, shape.body.width() - 1, middle), QColor(128, 128, 128));
        QCOMPARE(PixelAt(image, 0, middle), QColor(128, 128, 128));
    }
};

// Runs every slot of ToolTipTest. The result is zero when all pass.
int RunToolTipTests(int argc, char** argv) {
    ToolTipTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "cguiexttooltipctrl_test.moc"
