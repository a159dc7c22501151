// The message panel: its lines for the current width, rewrapped on resizing, its gradient and frame, and the
// room it asks of its row.

#include "cguiextmsgwnd.h"
#include "widgetpixels.h"

#include <QHBoxLayout>
#include <QTest>

#include <memory>

class MsgWndTest : public QObject {
    Q_OBJECT

private slots:
    void aFirstWordWiderThanThePanelStartsWithAnEmptyLine() {
        CGUIExtMsgWnd panel;
        panel.resize(60, 100);
        panel.SetText(QStringLiteral("Extraordinarily long"));
        QCOMPARE(panel.Lines(),
                 QStringList({QString(), QStringLiteral("Extraordinarily "), QStringLiteral("long ")}));
        QCOMPARE(panel.accessibleName(), QStringLiteral("Extraordinarily long"));
    }

    void rewrapsWhenResized() {
        CGUIExtMsgWnd panel;
        panel.resize(60, 100);
        panel.SetText(QStringLiteral("No wallpapers yet"));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(panel.Lines().size() > 1);
        panel.resize(600, 100);
        QCOMPARE(panel.Lines(), QStringList({QStringLiteral("No wallpapers yet ")}));
    }

    void paintsGradientFrameAndText() {
        CGUIExtMsgWnd panel;
        panel.resize(200, 100);
        panel.SetText(QStringLiteral("Hello"));
        const QImage image = Painted(panel);
        QCOMPARE(PixelAt(image, 0, 0), QColor(64, 64, 64));
        QCOMPARE(PixelAt(image, 199, 50), QColor(64, 64, 64));
        QCOMPARE(PixelAt(image, 100, 99), QColor(64, 64, 64));
        QCOMPARE(PixelAt(image, 190, 1), QColor(200, 215, 225));
        QCOMPARE(PixelAt(image, 190, 50), QColor(227, 235, 240));
        QCOMPARE(PixelAt(image, 190, 98), QColor(253, 254, 254));
        // The text starts 8 pixels in: dark pixels there, none to the left of it.
        int darkest = 255;
        int leftmost = 200;
        for (int y = 1; y < 40; ++y) {
            for (int x = 1; x < 100; ++x) {
                const int grey = qGray(image.pixel(x, y));
                darkest = std::min(darkest, grey);
                if (grey < 150)
                    leftmost = std::min(leftmost, x);
            }
        }
        QVERIFY(darkest < 100);
        QVERIFY(leftmost >= 8);
    }

    // The panel takes the width the rest of its row leaves it: a long text makes the row higher,
    // never wider than its other controls make it.
    void aLongTextMakesItsRowHigherNotWider() {
        const auto rowWith = [](QWidget* first) {
            auto row = std::make_unique<QWidget>();
            auto* layout = new QHBoxLayout(row.get());
            layout->addWidget(first);
            auto* other = new QWidget;
            other->setFixedSize(120, 30);
            layout->addWidget(other);
            return row;
        };
        auto* panel = new CGUIExtMsgWnd;
        panel->SetText(QString("Select a category before adding wallpapers. ").repeated(4));
        const std::unique_ptr<QWidget> withPanel = rowWith(panel);
        const std::unique_ptr<QWidget> withEmptySpace = rowWith(new QWidget);
        QCOMPARE(withPanel->sizeHint().width(), withEmptySpace->sizeHint().width());
        QVERIFY(withPanel->hasHeightForWidth());
        QVERIFY(withPanel->heightForWidth(300) > withPanel->heightForWidth(900));
        QVERIFY(withPanel->heightForWidth(900) > 30);
    }
};

int RunMsgWndTests(int argc, char** argv) {
    MsgWndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "cguiextmsgwnd_test.moc"
