// The wallpaper pane on the offscreen platform over a real collection in a temporary home: the list
// and what it shows, the preview and its texts, drags out of the list and drops of files into it.

#include "cguiextmsgwnd.h"
#include "cintwallpaperdialog.h"
#include "creditlist.h"
#include "cwallpaperlistctrl.h"
#include "picturethreadpool.h"
#include "resourceids.h"
#include "sourceprofile.h"
#include "wallpaperpaneworld.h"
#include "wallpaperpathlist.h"

#include <QAbstractButton>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QUrl>

#include <atomic>
#include <filesystem>

namespace {

// The same text is shown for a missing file and for a file that is not a readable picture.
const QString kNotFound = "The image could not be found.";

QLabel* Preview(const CIntWallpaperDialog& pane) {
    return pane.findChild<QLabel*>("preview");
}
QLabel* PreviewText(const CIntWallpaperDialog& pane) {
    return pane.findChild<QLabel*>("previewText");
}

// The text under the preview, or "(hidden)".
QString ShownText(const CIntWallpaperDialog& pane) {
    // A hidden label is reported as "(hidden)", so data rows can expect the hidden state as a
    // plain string.
    return PreviewText(pane)->isVisible() ? PreviewText(pane)->text() : QStringLiteral("(hidden)");
}

// The size of the picture in the preview, or an empty size when none shows.
QSize ShownPicture(const CIntWallpaperDialog& pane) {
    QLabel* preview = Preview(pane);
    // A hidden preview gives an invalid QSize(), which the data rows use for "no picture".
    return preview->isVisible() ? preview->pixmap().size() : QSize();
}

} // namespace

// Each slot builds its own WallpaperPaneWorld, so no records, files or host counters carry over
// between slots.
class WallpaperPaneTest : public QObject {
    Q_OBJECT

private slots:
    void listsTheCategoryFoldersFirstWithoutRegardToCase() {
        WallpaperPaneWorld world;
        // Files are added out of order; the list must sort them itself.
        for (const char* name : {"b.png", "A.png", "c.png"})
            world.Add(WPT_File, world.Path(name));
        for (const char* name : {"zeta", "Alpha"})
            world.Add(WPT_Folder, world.Path(name));
        // A record of another category must not appear.
        world.Add(WPT_File, world.Path("other.png"), "Default");
        // Only the category spelt exactly so: a differently cased one is another category here.
        world.database.WallpaperPaths().push_back(
            {WPT_File, "NATURE", world.Path("upper.png").toStdString()});
        // A record without a type is not listed either.
        world.database.WallpaperPaths().push_back(
            {WPT_None, "Nature", world.Path("untyped.png").toStdString()});

        auto pane = world.MakePane();
        const CWallpaperListCtrl& list = pane->List();
        // Folders come first, then files, each group sorted ignoring case: "Alpha" before "zeta",
        // "A.png" before "b.png".
        QCOMPARE(Texts(list), QStringList({world.Path("Alpha"), world.Path("zeta"), world.Path("A.png"),
                                           world.Path("b.png"), world.Path("c.png")}));
        QCOMPARE(list.model()->headerData(0, Qt::Horizontal).toString(), QString("File / Folder"));
        // Folders and files carry different pictures.
        const auto icon = [&](int row) {
            // Renders each row's decoration at 16 pixels so pictures can be compared as images.
            return list.model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage();
        };
        // Rows 0 and 1 are folders and rows 2 and 4 are files; same kind means the same picture,
        // different kinds differ.
        QCOMPARE(icon(0), icon(1));
        QCOMPARE(icon(2), icon(4));
        QVERIFY(icon(0) != icon(2));
    }

    void theRootShowsOnlyTheMessage() {
        WallpaperPaneWorld world;
        world.Add(WPT_File, world.Path("sea.png"));
        // An empty category is the root.
        world.host.selectedCategory = "";
        auto pane = world.MakePane();
        auto* message = pane->findChild<CGUIExtMsgWnd*>("selectCategoryMessage");
        auto* add = pane->findChild<QAbstractButton*>("addWallpapersButton");
        QVERIFY(message->isVisible());
        QCOMPARE(message->Text(),
                 QString("Select a category before adding wallpapers. The categories are located in "
                         "Category Explorer (left pane control)."));
        // At the root the list is hidden, disabled and holds no rows, and the add button is
        // hidden.
        QVERIFY(!pane->List().isVisible());
        QVERIFY(!pane->List().isEnabled());
        QVERIFY(!add->isVisible());
        QCOMPARE(pane->List().Count(), 0);

        world.host.selectedCategory = "Nature";
        // ReloadList reads the host's category again and restores the list and the add button.
        pane->ReloadList();
        QVERIFY(!message->isVisible());
        QVERIFY(pane->List().isVisible());
        QVERIFY(pane->List().isEnabled());
        QVERIFY(add->isVisible());
        QCOMPARE(Texts(pane->List()), QStringList{world.Path("sea.png")});
    }

    void previewShowsWhatIsSelected_data() {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("picture");
        // Rows: 0 the folder "Albums", 1 "gone.jpg" (missing), 2 "notes.txt" (no picture format),
        // 3 "sea.png" (320 x 200), 4 "tall.bmp" (30 x 90).
        QTest::newRow("a picture") << QList<int>{3} << "Width: 320\nHeight: 200\n" << QSize(160, 100);
        QTest::newRow("a small tall picture, enlarged") << QList<int>{4} << "Width: 30\nHeight: 90\n"
                                                        << QSize(40, 120);
        QTest::newRow("a missing file") << QList<int>{1} << kNotFound << QSize();
        QTest::newRow("a file of no picture format") << QList<int>{2} << kNotFound << QSize();
        // A folder, several rows or no row hide both the text and the picture.
        QTest::newRow("a folder") << QList<int>{0} << "(hidden)" << QSize();
        QTest::newRow("two pictures") << QList<int>{3, 4} << "(hidden)" << QSize();
        QTest::newRow("nothing") << QList<int>{} << "(hidden)" << QSize();
    }

    void previewShowsWhatIsSelected() {
        QFETCH(QList<int>, rows);
        QFETCH(QString, text);
        QFETCH(QSize, picture);
        WallpaperPaneWorld world;
        // The folder exists on disk, while gone.jpg is never written.
        std::filesystem::create_directory(world.home.home() / "Albums");
        world.Add(WPT_Folder, world.Path("Albums"));
        world.Add(WPT_File, world.Path("gone.jpg"));
        world.WritePicture("notes.txt", 20, 20);
        world.Add(WPT_File, world.Path("notes.txt"));
        // A known fill colour lets the centre pixel prove that the pixmap is this picture.
        world.Add(WPT_File, world.WritePicture("sea.png", 320, 200, QColor(20, 120, 200)));
        world.Add(WPT_File, world.WritePicture("tall.bmp", 30, 90));
        auto pane = world.MakePane();
        CWallpaperListCtrl& list = pane->List();

        // From a picture shown, so that every change below is the pane's doing.
        SelectRows(list, {3});
        // QTRY because the preview is decoded on a worker thread and arrives later.
        QTRY_COMPARE(ShownPicture(*pane), QSize(160, 100));
        const QImage shown = Preview(*pane)->pixmap().toImage();
        // (80, 50) is the centre of the 160x100 pixmap.
        QCOMPARE(shown.pixelColor(80, 50), QColor(20, 120, 200));

        list.clearSelection();
        QTRY_COMPARE(ShownText(*pane), QString("(hidden)"));
        // Select adds to the selection, so several rows can be chosen together.
        for (int row : rows)
            list.selectionModel()->select(list.model()->index(row, 0), QItemSelectionModel::Select);
        QTRY_COMPARE(ShownText(*pane), text);
        QTRY_COMPARE(ShownPicture(*pane), picture);
    }

    void aDownloadedPictureShowsItsCredit() {
        WallpaperPaneWorld world;
        const QString sea = world.WritePicture("sea.png", 320, 200);
        world.Add(WPT_File, sea);
        CreditList credits;
        PictureCredit credit;
        credit.Path = sea.toStdString();
        credit.Title = "Lighthouse at dawn";
        credit.Author = "Erika Mustermann";
        credit.Licence = "CC BY-SA 4.0";
        credits.Credits().push_back(credit);
        QVERIFY(credits.Save(world.database.ProfileFilePath(kCreditsFile)));
        auto pane = world.MakePane();
        SelectRows(pane->List(), {0});
        // The credit stored for the picture's path follows the size lines: the title, the author
        // after "By", and the licence line.
        QTRY_COMPARE(ShownText(*pane),
                     QString("Width: 320\nHeight: 200\nLighthouse at dawn\nBy Erika Mustermann\n"
                             "Licence: CC BY-SA 4.0\n"));
    }

    void aResultOvertakenBySelectionIsDropped() {
        WallpaperPaneWorld world;
        world.Add(WPT_File, world.Path("a.png"));
        world.Add(WPT_File, world.Path("b.png"));
        auto pane = world.MakePane();

        // A decoder that holds each picture until the test lets it go.
        QSemaphore gateA, gateB;
        std::atomic<int> entered = 0, returned = 0;
        pane->SetPreviewDecoder([&](const QString& path) {
            const bool a = path.endsWith("a.png");
            ++entered;
            (a ? gateA : gateB).acquire();
            QImage image(16, 8, QImage::Format_RGB32);
            image.fill(Qt::red);
            ++returned;
            // The reported sizes differ from the 16x8 image, so the text tells whose result the
            // pane accepted.
            return PreviewLoader::Preview{image, a ? QSize(111, 11) : QSize(222, 22)};
        });

        SelectRows(pane->List(), {0});
        // The first decode has started before the selection moves, so both decodes are in flight
        // together.
        QTRY_COMPARE(entered.load(), 1);
        SelectRows(pane->List(), {1});
        QTRY_COMPARE(entered.load(), 2);
        // b is released first, so the current selection's result arrives first.
        gateB.release();
        QTRY_COMPARE(ShownText(*pane), QString("Width: 222\nHeight: 22\n"));

        // The first picture comes back last, after the selection moved on.
        gateA.release();
        QTRY_COMPARE(returned.load(), 2);
        // Waiting for the pool and then delivering posted events makes sure a's late result has
        // reached the pane before the check.
        PictureThreadPool().waitForDone();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // The text still describes b, so the overtaken result was discarded.
        QCOMPARE(ShownText(*pane), QString("Width: 222\nHeight: 22\n"));
        QCOMPARE(ShownPicture(*pane), QSize(16, 8));
    }

    void dragCarriesTheSelectedRecords() {
        WallpaperPaneWorld world;
        world.Add(WPT_Folder, world.Path("Albums"));
        world.Add(WPT_File, world.Path("sea.png"));
        world.Add(WPT_File, world.Path("semi;colon.png"));
        auto pane = world.MakePane();
        CWallpaperListCtrl& list = pane->List();
        const COVWallpaperPath folder{WPT_Folder, "Nature", world.Path("Albums").toStdString()};
        const COVWallpaperPath file{WPT_File, "Nature", world.Path("sea.png").toStdString()};

        // Selects the rows and builds the drag data, which is null when nothing can be carried.
        const auto dragged = [&](std::initializer_list<int> rows) {
            SelectRows(list, rows);
            return list.CreateDragData();
        };
        std::unique_ptr<QMimeData> data = dragged({0, 1});
        QVERIFY(data);
        // A single format, the pane's own record list, with no URLs.
        QCOMPARE(data->formats(), QStringList{kWallpaperPathListMimeType});
        const QByteArray text = data->data(kWallpaperPathListMimeType);
        // The folder comes first and is encoded as "D", then its category, with ";" as the
        // separator.
        QVERIFY(text.startsWith("D;Nature;"));
        // Decoding yields the same records in selection order.
        QCOMPARE(DecodeWallpaperPathList(text.toStdString()), (std::vector<COVWallpaperPath>{folder, file}));

        // A path holding ";" cannot be carried; the others still go, and alone it starts no drag.
        data = dragged({0, 1, 2});
        QCOMPARE(DecodeWallpaperPathList(data->data(kWallpaperPathListMimeType).toStdString()),
                 (std::vector<COVWallpaperPath>{folder, file}));
        // Neither the ";" path alone nor an empty selection starts a drag.
        QVERIFY(!dragged({2}));
        QVERIFY(!dragged({}));
    }

    void filesDroppedFromAFileManagerGoToTheMainWindow_data() {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QStringList>("passed");
        // Only local files and folders pass, in their original order; other schemes are dropped,
        // and with none left the drop is refused.
        const QUrl picture = QUrl::fromLocalFile("/pictures/sea.png");
        const QUrl folder = QUrl::fromLocalFile("/pictures/Albums");
        QTest::newRow("files and folders")
            << QList<QUrl>{picture, folder} << QStringList{"/pictures/sea.png", "/pictures/Albums"};
        QTest::newRow("web addresses left out")
            << QList<QUrl>{QUrl("https://example.com/a.jpg"), picture, QUrl("sftp://host/b.png")}
            << QStringList{"/pictures/sea.png"};
        QTest::newRow("nothing local") << QList<QUrl>{QUrl("https://example.com/a.jpg")} << QStringList{};
    }

    void filesDroppedFromAFileManagerGoToTheMainWindow() {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QStringList, passed);
        WallpaperPaneWorld world;
        auto pane = world.MakePane();
        QWidget* viewport = pane->List().viewport();
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = viewport->rect().center();

        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        // The enter is accepted only when at least one local path is present.
        QCOMPARE(enter.isAccepted(), !passed.isEmpty());
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);

        if (passed.isEmpty()) {
            // A refused drop reports nothing to the host.
            QVERIFY(world.host.drops.empty());
            return;
        }
        // A copy, never a move, so the file manager keeps its files.
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        // One call carries every path, together with the pane's current category.
        QCOMPARE(world.host.drops.size(), size_t(1));
        QCOMPARE(world.host.drops[0].paths, passed);
        QCOMPARE(world.host.drops[0].category, QString("Nature"));
    }

    void theWallpaperPathListItselfIsNoDrop() {
        WallpaperPaneWorld world;
        auto pane = world.MakePane();
        QMimeData data;
        // The explicit 27 is the full length of the literal. The pane's own record-list format is
        // refused on entering, even though its records are well formed.
        data.setData(kWallpaperPathListMimeType, QByteArray("F;Nature;/pictures/sea.png;", 27));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(pane->List().viewport(), &enter);
        QVERIFY(!enter.isAccepted());
    }

    void helpOpensThePanesTopic() {
        WallpaperPaneWorld world;
        auto pane = world.MakePane();
        pane->List().setFocus();
        QTest::keyClick(&pane->List(), Qt::Key_F1);
        pane->findChild<QAbstractButton*>("helpButton")->click();
        // F1 in the list and the help button each record the wallpapers pane's context, once per
        // press.
        QCOMPARE(world.host.helpContexts,
                 (QList<int>{HelpContext::WallpapersPane, HelpContext::WallpapersPane}));
    }
};

int RunWallpaperPaneTests(int argc, char** argv) {
    WallpaperPaneTest test;
    // qExec returns 0 when every test passes and otherwise a nonzero failure count.
    return QTest::qExec(&test, argc, argv);
}

#include "cintwallpaperdialog_test.moc"
