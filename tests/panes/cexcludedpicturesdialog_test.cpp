// The excluded pictures dialog over a real list file: what it shows, and what taking pictures off
// the list and emptying it leave in the file.

#include "cexcludedpicturesdialog.h"

#include "excludedpictures.h"
#include "tempdir.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Writes three picture paths to a list file in a temporary folder, opens the dialog on that file
// and checks the rows. Selecting two rows enables Show Again, whose click rewrites the file with
// only the unselected path and drops those rows. Empty List then empties both the file and the
// dialog's Pictures, leaving one placeholder row that cannot be selected and a disabled Empty List
// button.
class ExcludedPicturesDialogTest : public QObject {
    Q_OBJECT

private slots:
    void showsTakesOffAndEmptiesTheList() {
        const TempDir dir;
        const std::string list = (dir / "ExcludedPictures.txt").string();
        const std::vector<std::string> pictures = {"/p/a.png", "/p/b.png", "/p/c.png"};
        QVERIFY(WriteExcludedPictures(list, pictures));
        CExcludedPicturesDialog dialog(list);
        auto* rows = dialog.findChild<QListWidget*>("excludedList");
        auto* showAgain = dialog.findChild<QPushButton*>("showAgainButton");
        auto* emptyList = dialog.findChild<QPushButton*>("emptyListButton");
        QCOMPARE(rows->count(), 3);
        QCOMPARE(rows->item(1)->text(), QString("/p/b.png"));
        // Show Again stays disabled while no row is selected.
        QVERIFY(!showAgain->isEnabled());

        rows->item(0)->setSelected(true);
        rows->item(2)->setSelected(true);
        QVERIFY(showAgain->isEnabled());
        QTest::mouseClick(showAgain, Qt::LeftButton);
        QCOMPARE(ReadExcludedPictures(list), std::vector<std::string>{"/p/b.png"});
        QCOMPARE(rows->count(), 1);
        QCOMPARE(rows->item(0)->text(), QString("/p/b.png"));

        QTest::mouseClick(emptyList, Qt::LeftButton);
        QVERIFY(ReadExcludedPictures(list).empty());
        QVERIFY(dialog.Pictures().empty());
        // The one row left is the placeholder text, not a picture.
        QCOMPARE(rows->count(), 1);
        QCOMPARE(rows->item(0)->text(), QString("No picture is excluded."));
        QVERIFY(!(rows->item(0)->flags() & Qt::ItemIsSelectable));
        QVERIFY(!emptyList->isEnabled());
    }
};

QTEST_MAIN(ExcludedPicturesDialogTest)
#include "cexcludedpicturesdialog_test.moc"
