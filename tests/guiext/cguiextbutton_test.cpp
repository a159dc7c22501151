// The gradient button: colours of its gradient and border raised, sunken, hovered and disabled, where
// its icon and text go, the hover that follows the mouse, latched mode and the keyboard.

#include "cguiextbutton.h"
#include "widgetpixels.h"

#include <QCursor>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

namespace {

// A 16 by 16 square of one pure colour, so FirstPixel can find where the icon was drawn by
// matching that colour alone.
QIcon SolidIcon(Qt::GlobalColor colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// The first point, row by row, where image has colour; (-1, -1) when nowhere.
QPoint FirstPixel(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The match is exact, so only the icon's own pixels count. The first hit in row order
            // is the top-left corner of a solid square icon.
            if (PixelAt(image, x, y) == colour)
                return {x, y};
        }
    }
    return {-1, -1};
}

// The lowest grey level inside the image, skipping the outermost ring of pixels so the border
// colours never count. It stays 255 when no pixel is darker, or when the image is too small to
// have an inside.
int DarkestLevel(const QImage& image) {
    int darkest = 255;
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

// The left-most column inside the border, where nothing but the gradient is painted.
constexpr int kColumn = 2;

} // namespace

// Each private slot is one test. A slot ending in _data supplies the rows for the slot of the same
// name.
class ButtonTest : public QObject {
    Q_OBJECT

private slots:
    // The row1, row12 and row22 columns are the gradient at the top, middle and bottom of a
    // 24-pixel-high button. topLeft is the colour of the top and left edges, and bottomRight is
    // the colour of the bottom and right edges.
    void paintsGradientAndBorder_data() {
        QTest::addColumn<bool>("sunken");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("row1");
        QTest::addColumn<QColor>("row12");
        QTest::addColumn<QColor>("row22");
        QTest::addColumn<QColor>("topLeft");
        QTest::addColumn<QColor>("bottomRight");
        const QColor light(170, 170, 170), dark(128, 128, 128);
        QTest::newRow("raised") << false << true << QColor(252, 252, 255) << QColor(223, 223, 233)
                                << QColor(197, 197, 207) << light << dark;
        // Sunken turns the gradient's ends round (194 at the top, 249 at the bottom) and swaps the
        // two edge colours, while the middle stays the same.
        QTest::newRow("sunken") << true << true << QColor(194, 194, 204) << QColor(223, 223, 233)
                                << QColor(249, 249, 255) << dark << light;
        // Disabling changes neither the gradient nor the border: this row equals the raised one.
        QTest::newRow("disabled") << false << false << QColor(252, 252, 255) << QColor(223, 223, 233)
                                  << QColor(197, 197, 207) << light << dark;
    }
    void paintsGradientAndBorder() {
        QFETCH(bool, sunken);
        QFETCH(bool, enabled);
        QFETCH(QColor, row1);
        QFETCH(QColor, row12);
        QFETCH(QColor, row22);
        QFETCH(QColor, topLeft);
        QFETCH(QColor, bottomRight);
        CGUIExtButton button;
        button.resize(80, 24);
        // Sunken is reached through latched mode with a false state (see
        // latchedModeFollowsTheOwner). For the raised rows latched mode is off, so the state set
        // next is ignored.
        button.SetLatchedMode(sunken);
        button.SetLatchedState(!sunken);
        button.setEnabled(enabled);
        const QImage image = Painted(button);
        QCOMPARE(PixelAt(image, kColumn, 1), row1);
        QCOMPARE(PixelAt(image, kColumn, 12), row12);
        QCOMPARE(PixelAt(image, kColumn, 22), row22);
        // These are the midpoints of the four edges of the 80 by 24 button: top, left, right,
        // bottom.
        QCOMPARE(PixelAt(image, 40, 0), topLeft);
        QCOMPARE(PixelAt(image, 0, 12), topLeft);
        QCOMPARE(PixelAt(image, 79, 12), bottomRight);
        QCOMPARE(PixelAt(image, 40, 23), bottomRight);
    }

    // The button sits inside a window placed on the screen because hovering follows the real
    // cursor. The cursor is moved and a move event is sent as well, and QTRY_VERIFY waits until
    // the hover is seen.
    void hoverFollowsTheMouse() {
        QWidget window;
        window.setGeometry(100, 100, 200, 100);
        CGUIExtButton button(&window);
        button.setGeometry(10, 10, 80, 24);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QPoint inside = button.mapToGlobal(QPoint(40, 12));
        QCursor::setPos(inside);
        QTest::mouseMove(&button, QPoint(40, 12));
        QTRY_VERIFY(button.IsHovered());
        QImage image = Painted(button);
        // Hovered, the middle of the gradient brightens from 223 to 232, and all four edges turn
        // the same dark grey.
        QCOMPARE(PixelAt(image, kColumn, 12), QColor(232, 232, 242));
        for (QPoint side : {QPoint(40, 0), QPoint(0, 12), QPoint(79, 12), QPoint(40, 23)})
            QCOMPARE(PixelAt(image, side.x(), side.y()), QColor(64, 64, 64));

        // The point (150, 60) in button coordinates lies outside the button but still inside the
        // window. Once the hover ends, the raised edge colours return.
        QCursor::setPos(button.mapToGlobal(QPoint(150, 60)));
        QTRY_VERIFY(!button.IsHovered());
        image = Painted(button);
        QCOMPARE(PixelAt(image, 0, 12), QColor(170, 170, 170));
        QCOMPARE(PixelAt(image, 79, 12), QColor(128, 128, 128));
    }

    void iconPlacement_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sunken");
        QTest::addColumn<bool>("pressedIcon");
        QTest::addColumn<QPoint>("redAt");
        QTest::addColumn<QPoint>("blueAt");
        const QPoint none(-1, -1);
        // 80 by 24 with a 16 by 16 icon centres it at ((80-16)/2, (24-16)/2) = (32, 4).
        QTest::newRow("no text, centred") << QString() << false << false << QPoint(32, 4) << none;
        // Sunken moves the icon one pixel right and down.
        QTest::newRow("no text, sunken, shifted") << QString() << true << false << QPoint(33, 5) << none;
        // With text, the icon goes to the left margin at x = 4 and stays centred vertically.
        QTest::newRow("text, at the margin")
            << QStringLiteral("Go") << false << false << QPoint(4, 4) << none;
        // A pressed icon replaces the normal one when sunken, drawn at the unshifted centre, and
        // no red remains.
        QTest::newRow("sunken with a pressed icon") << QString() << true << true << none << QPoint(32, 4);
    }
    void iconPlacement() {
        QFETCH(QString, text);
        QFETCH(bool, sunken);
        QFETCH(bool, pressedIcon);
        QFETCH(QPoint, redAt);
        QFETCH(QPoint, blueAt);
        CGUIExtButton button(text);
        button.resize(80, 24);
        button.SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        // SetIcon reports success. When no pressed icon is wanted, an empty QIcon is passed.
        QVERIFY(button.SetIcon(16, 16, SolidIcon(Qt::red), pressedIcon ? SolidIcon(Qt::blue) : QIcon()));
        // Latched mode is always on here, so the row's sunken value alone decides the state.
        button.SetLatchedMode(true);
        button.SetLatchedState(!sunken);
        const QImage image = Painted(button);
        QCOMPARE(FirstPixel(image, Qt::red), redAt);
        QCOMPARE(FirstPixel(image, Qt::blue), blueAt);
    }

    void textIsBlackOrGreyWhenDisabled() {
        // Smoothed glyph edges are lighter than the pen; the stems carry its colour.
        CGUIExtButton button(QStringLiteral("HHH"));
        button.resize(80, 24);
        // The enabled text is near black. The border is skipped by DarkestLevel, so the disabled
        // border's 128 cannot pass the grey check below by itself.
        QVERIFY(DarkestLevel(Painted(button)) < 64);
        button.setEnabled(false);
        const int darkest = DarkestLevel(Painted(button));
        // QVERIFY2 prints the measured level when the check fails.
        QVERIFY2(darkest >= 128 && darkest < 150, qPrintable(QString::number(darkest)));
    }

    void keyboardPressesIt() {
        CGUIExtButton button(QStringLiteral("&Apply"));
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        button.setFocus();
        QSignalSpy clicked(&button, &QAbstractButton::clicked);
        // Space on the focused button emits clicked exactly once.
        QTest::keyClick(&button, Qt::Key_Space);
        QCOMPARE(clicked.count(), 1);
        // Only the TabFocus bit is tested, so a stronger focus policy that includes it also
        // passes.
        QCOMPARE(button.focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    }

    // Outside latched mode IsSunken is always false. In latched mode a false state means sunken
    // and a true state means raised. The false state set before latched mode was switched on takes
    // effect once it is.
    void latchedModeFollowsTheOwner() {
        CGUIExtButton button;
        QVERIFY(!button.IsSunken());
        button.SetLatchedState(false);
        QVERIFY(!button.IsSunken()); // not latched: the state is not used
        button.SetLatchedMode(true);
        QVERIFY(button.IsSunken());
        button.SetLatchedState(true);
        QVERIFY(!button.IsSunken());
    }
};

// Runs every slot of ButtonTest with the command-line options QTest understands. The result is
// zero when all of them pass.
int RunButtonTests(int argc, char** argv) {
    ButtonTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "cguiextbutton_test.moc"
