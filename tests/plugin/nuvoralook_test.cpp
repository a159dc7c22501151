// The new wallpapers window and its popup on the offscreen platform in every theme: their texts
// readable on a light, a dark and two high-contrast palettes, and the light one's look as it always
// was.

#include "hidebutton.h"
#include "nuvoraicons.h"
#include "nuvorarun.h"
#include "popupnotification.h"
#include "surfacepixels.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

namespace {

// The popup as it was painted before it followed the theme, in the blue of the classic office
// theme: a light gradient body under a darker gripper band in a blue frame, and the close button's
// face while the mouse is over it (darker while pressed).
void PaintClassicPopup(QPainter& painter, bool closeHot, bool closePressed) {
    const QRect body(QPoint(0, 0), PopupNotification::kSize);
    QLinearGradient gradient(0, 0, 0, body.height());
    gradient.setColorAt(0, QColor(227, 239, 255));
    gradient.setColorAt(1, QColor(171, 199, 243));
    painter.fillRect(body, gradient);
    QLinearGradient band(0, 0, 0, 7);
    band.setColorAt(0, QColor(89, 135, 214));
    band.setColorAt(1, QColor(4, 57, 148));
    painter.fillRect(QRect(0, 0, body.width(), 7), band);
    painter.setPen(QColor(59, 97, 156));
    painter.drawRect(body.adjusted(0, 0, -1, -1));
    if (closeHot) {
        const QColor face(255, 238, 194);
        painter.setPen(QColor(0, 0, 128));
        painter.setBrush(closePressed ? face.darker(115) : face);
        painter.drawRect(PopupNotification::kCloseRect.adjusted(-1, -1, 0, 0));
    }
}

// The popup's own painting at a device pixel ratio, over a colour it never paints with.
QImage PaintedAt(QWidget& widget, qreal ratio) {
    QImage image(widget.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(255, 0, 255));
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// Whether every pixel of the device rectangle is ink blended with white, as written in ink on white:
// each channel white where the ink's is, the others equal where the ink's are; and some pixel is
// at least half ink.
bool WrittenOnWhiteIn(const QImage& image, const QRect& rect, QColor ink) {
    bool inked = false;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel(image.pixel(x, y));
            const int channels[3][2] = {
                {pixel.red(), ink.red()}, {pixel.green(), ink.green()}, {pixel.blue(), ink.blue()}};
            int inkless = -1;
            for (const auto& [value, inkValue] : channels) {
                if (inkValue == 255 && value != 255)
                    return false;
                if (inkValue != 255) {
                    if (inkless >= 0 && value != inkless)
                        return false;
                    inkless = value;
                    inked = inked || value - inkValue < 128;
                }
            }
        }
    }
    return inked;
}

} // namespace

class NuvoraLookTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setPalette(PaletteOf(Theme::Light)); }

    // With a light, a dark and two high-contrast palettes: the window's title, the wallpapers'
    // titles and the two links, and the popup's text, stand out from what they are painted on; on a
    // dark ground the hide buttons' pictures keep a readable edge.
    void theWindowAndThePopupReadInEveryTheme_data() {
        QTest::addColumn<int>("theme");
        for (Theme theme : {Theme::Light, Theme::Dark, Theme::WhiteOnBlack, Theme::BlackOnWhite})
            QTest::addRow("%s", NameOf(theme)) << int(theme);
    }

    void theWindowAndThePopupReadInEveryTheme() {
        QFETCH(int, theme);
        QApplication::setPalette(PaletteOf(Theme(theme)));
        Run run(Entries(kEight), 1);
        CNuvoraWnd& window = *run.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = Rendered(window);
        const QColor ground = CommonColour(image, image.rect());
        QList<QRect> texts{QRect(16, 6, 200, 16), window.Layout().showAllLink, window.Layout().hideAllLink};
        for (const QRect& title : window.Layout().titles)
            texts.append(title);
        for (const QRect& text : texts) {
            const double contrast = StrongestContrast(image, DeviceRect(image, text), ground);
            QVERIFY2(contrast >= kReadableContrast, qPrintable(QStringLiteral("text at %1,%2 stands at %3:1")
                                                                   .arg(text.x())
                                                                   .arg(text.y())
                                                                   .arg(contrast)));
        }
        if (IsDarkWindow(PaletteOf(Theme(theme)).color(QPalette::Window))) {
            const int groundX = image.width() - 2;
            for (int slot = 0; slot < CNuvoraWnd::kSlotCount; ++slot) {
                const QRect button = window.HideButtonOf(slot)->geometry().adjusted(-2, -2, 2, 2);
                const double weakest = WeakestEdgeContrast(image, DeviceRect(image, button), groundX);
                QVERIFY2(weakest >= kReadableContrast, qPrintable(QString::number(weakest)));
            }
        }

        PopupNotification popup(kFoundText, NuvoraIcons::Icon(NuvoraIcons::kFound),
                                NuvoraIcons::Icon(NuvoraIcons::kPopupClose));
        popup.resize(PopupNotification::kSize);
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        const QImage popupImage = Rendered(popup);
        // The body's gradient read between the text and the close button.
        const int bodyX = DeviceRect(popupImage, QRect(290, 0, 1, 1)).x();
        const double contrast = StrongestContrastOverRows(
            popupImage, DeviceRect(popupImage, PopupNotification::kTextRect), bodyX);
        QVERIFY2(contrast >= kReadableContrast, qPrintable(QString::number(contrast)));

        if (Theme(theme) == Theme::Light) {
            // The classic window: white, its title black and its links blue.
            QCOMPARE(ground, QColor(Qt::white));
            QVERIFY(WrittenOnWhiteIn(image, DeviceRect(image, texts.front()), Qt::black));
            for (const QRect& link : texts.mid(1))
                QVERIFY2(WrittenOnWhiteIn(image, DeviceRect(image, link), QColor(0, 0, 255)),
                         qPrintable(QStringLiteral("link at %1,%2").arg(link.x()).arg(link.y())));
        }
    }

    // Under a light theme the popup is painted pixel for pixel as before it followed the theme, at
    // the screen's own scale and at twice it: with the mouse away, over the close button and pressing
    // it. No text and no pictures: only its grounds are compared.
    void aLightThemeKeepsTheClassicPopup_data() {
        QTest::addColumn<bool>("closeHot");
        QTest::addColumn<bool>("closePressed");
        QTest::newRow("mouse away") << false << false;
        QTest::newRow("mouse over the close button") << true << false;
        QTest::newRow("close button pressed") << true << true;
    }

    void aLightThemeKeepsTheClassicPopup() {
        QFETCH(bool, closeHot);
        QFETCH(bool, closePressed);
        PopupNotification popup{QString(), QIcon(), QIcon()};
        popup.resize(PopupNotification::kSize);
        const QPointF close = QRectF(PopupNotification::kCloseRect).center();
        if (closeHot) {
            QMouseEvent move(QEvent::MouseMove, close, close, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&popup, &move);
        }
        if (closePressed) {
            QMouseEvent press(QEvent::MouseButtonPress, close, close, Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&popup, &press);
        }
        for (qreal ratio : {1.0, 2.0}) {
            const QImage painted = PaintedAt(popup, ratio);
            QImage classic(painted.size(), QImage::Format_RGB32);
            classic.setDevicePixelRatio(ratio);
            classic.fill(QColor(255, 0, 255));
            QPainter painter(&classic);
            PaintClassicPopup(painter, closeHot, closePressed);
            painter.end();
            for (int y = 0; y < classic.height(); ++y) {
                for (int x = 0; x < classic.width(); ++x) {
                    if (painted.pixel(x, y) != classic.pixel(x, y))
                        QFAIL(qPrintable(QStringLiteral("at %1x, device pixel %2,%3 is %4, was %5")
                                             .arg(ratio)
                                             .arg(x)
                                             .arg(y)
                                             .arg(QColor(painted.pixel(x, y)).name(),
                                                  QColor(classic.pixel(x, y)).name())));
                }
            }
        }
    }
};

QTEST_MAIN(NuvoraLookTest)
#include "nuvoralook_test.moc"
