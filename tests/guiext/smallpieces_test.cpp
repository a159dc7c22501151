// The small pieces: dialog background, bold font, the list helpers and icons from bitmap numbers.

#include "cguiextdialogbackground.h"
#include "cguiextfont.h"
#include "cguiextlistctrl.h"
#include "iconfrombitmap.h"
#include "resourceids.h"
#include "widgetpixels.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

class SmallPiecesTest : public QObject {
    Q_OBJECT

private slots:
    // The brush stays empty until Apply is called. The pixel at 110,30 lies inside the label, so
    // the grey it shows comes through a label that does not fill its own background.
    void backgroundIsGrey240UnderTransparentText() {
        QWidget window;
        window.resize(120, 40);
        auto* label = new QLabel(QStringLiteral("x"), &window);
        label->setGeometry(0, 0, 120, 40);
        CGUIExtDialogBackground background;
        QCOMPARE(background.Brush().style(), Qt::NoBrush);
        background.Apply(window);
        QCOMPARE(background.Brush().color(), QColor(240, 240, 240));
        const QImage image = Painted(window);
        QCOMPARE(PixelAt(image, 110, 30), QColor(240, 240, 240));
        QVERIFY(!label->autoFillBackground());
    }

    // The copy is bold at weight 700 and keeps the size and family, while the control's own font
    // stays normal.
    void boldCopyKeepsTheFont() {
        QLabel control;
        QFont font(QStringLiteral("DejaVu Sans"), 11);
        control.setFont(font);
        CGUIExtFont bold;
        bold.CreateBoldCopy(control);
        QCOMPARE(bold.Font().weight(), 700);
        QCOMPARE(bold.Font().pointSize(), 11);
        QCOMPARE(bold.Font().family(), control.font().family());
        QCOMPARE(control.font().weight(), int(QFont::Normal));
    }

    // Rows are selected in the order 3 and then 1, but the results follow list order, {1, 3}. The
    // second argument picks the column the texts come from.
    void selectedRowsInListOrder() {
        CGUIExtListCtrl list;
        list.setColumnCount(2);
        for (const char* name : {"Alps", "Beach", "City", "Desert"})
            list.addTopLevelItem(
                new QTreeWidgetItem({QString::fromLatin1(name), QStringLiteral("%1.png").arg(name)}));
        list.topLevelItem(3)->setSelected(true);
        list.topLevelItem(1)->setSelected(true);
        QCOMPARE(CGUIExtListCtrl::GetSelectedIndexes(list), (std::vector<int>{1, 3}));
        QCOMPARE(CGUIExtListCtrl::GetSelectedTexts(list), QStringList({"Beach", "Desert"}));
        QCOMPARE(CGUIExtListCtrl::GetSelectedTexts(list, 1), QStringList({"Beach.png", "Desert.png"}));
        list.clearSelection();
        QVERIFY(CGUIExtListCtrl::GetSelectedIndexes(list).empty());
    }

    // The same static helpers also read a plain QListWidget, again in list order.
    void helpersServeAnyList() {
        QListWidget list;
        list.addItems({"a", "b", "c"});
        list.setSelectionMode(QAbstractItemView::MultiSelection);
        list.item(2)->setSelected(true);
        list.item(0)->setSelected(true);
        QCOMPARE(CGUIExtListCtrl::GetSelectedTexts(list), QStringList({"a", "c"}));
    }

    void theListWorksFromTheKeyboard() {
        CGUIExtListCtrl list;
        list.addTopLevelItem(new QTreeWidgetItem({QStringLiteral("one")}));
        list.addTopLevelItem(new QTreeWidgetItem({QStringLiteral("two")}));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.setFocus();
        list.setCurrentItem(list.topLevelItem(0));
        // Shift+Down from the current row extends the selection to both rows.
        QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(CGUIExtListCtrl::GetSelectedIndexes(list), (std::vector<int>{0, 1}));
    }

    // Only an exact 255,0,255 loses its alpha; 254,0,255 and pure red come back unchanged.
    void magentaBecomesTransparent() {
        QImage image(3, 1, QImage::Format_RGB32);
        image.setPixel(0, 0, qRgb(255, 0, 255));
        image.setPixel(1, 0, qRgb(254, 0, 255));
        image.setPixel(2, 0, qRgb(255, 0, 0));
        const QImage result = WithMagentaTransparent(image);
        QCOMPARE(qAlpha(result.pixel(0, 0)), 0);
        QCOMPARE(result.pixel(1, 0), qRgb(254, 0, 255));
        QCOMPARE(result.pixel(2, 0), qRgb(255, 0, 0));
    }

    // Each known bitmap number gives a 16 × 16 icon; a number with no bitmap gives a null icon.
    void iconsFromBitmapNumbers() {
        for (int number : {BitmapId::PromptOk, BitmapId::PromptCancel, BitmapId::Information}) {
            const QIcon icon = IconFromBitmap(number);
            QVERIFY(!icon.isNull());
            QCOMPARE(icon.availableSizes().first(), QSize(16, 16));
        }
        QVERIFY(IconFromBitmap(3104).isNull());
    }
};

int RunSmallPiecesTests(int argc, char** argv) {
    SmallPiecesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "smallpieces_test.moc"
