// The preview widget: composed off the user-interface thread at the changer's screen size, the
// latest request wins over one still running, and a new picture of the category is taken up.

#include "categorypreview.h"
#include "composepreview.h"
#include "qimageofimage.h"
#include "recordingpanehost.h"
#include "samplepicture.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class CategoryPreviewTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RecordingPaneHost> m_host;

    // What the preview of category should show for the collection as it is now.
    QImage Expected(const std::string& category) {
        PreviewJob job;
        job.sampleEntries = SampleSearchList(m_host->database.WallpaperPaths(), category);
        job.settings = PreviewSettings(category, m_host->database.Categories(), m_host->database.Effects());
        job.screenWidth = 320;
        job.screenHeight = 180;
        job.width = 192;
        job.height = 108;
        return QImageOf(ComposePreview(job).thumbnail);
    }
    static bool Settled(const CategoryPreview& preview) {
        return QTest::qWaitFor([&preview] { return !preview.IsComposing(); });
    }

private slots:
    void init() {
        m_host = std::make_unique<RecordingPaneHost>(std::vector<std::string>{"Nature"});
        m_host->database.Changer().Screen = ScreenLayout::Single(320, 180);
    }
    void cleanup() { m_host.reset(); }

    void theThumbnailHasTheScreensProportions() {
        QCOMPARE(CategoryPreview::ThumbnailSize({1920, 1080}), QSize(192, 108));
        QCOMPARE(CategoryPreview::ThumbnailSize({1280, 1024}), QSize(192, 153));
        QCOMPARE(CategoryPreview::ThumbnailSize({0, 0}), QSize(192, 120));
        CategoryPreview preview;
        preview.Update(m_host->database, "Nature");
        QCOMPARE(preview.sizeHint(), QSize(194, 110));
        QVERIFY(Settled(preview));
        QCOMPARE(preview.Thumbnail().size(), QSize(192, 108));
    }

    void theLatestRequestWins() {
        CategoryPreview preview;
        QSignalSpy ready(&preview, &CategoryPreview::thumbnailReady);
        preview.Update(m_host->database, "Nature");
        const QImage plain = Expected("Nature");
        m_host->database.AddEffect("Negative", "Nature");
        preview.Update(m_host->database, "Nature");
        QVERIFY(preview.IsComposing());
        QVERIFY(Settled(preview));
        // The first picture was still being composed when the second was asked for: it is dropped.
        QCOMPARE(ready.count(), 1);
        QCOMPARE(preview.Thumbnail(), Expected("Nature"));
        QVERIFY(preview.Thumbnail() != plain);
    }

    void aPictureOfTheCategoryIsTakenUp() {
        CategoryPreview preview;
        preview.Update(m_host->database, "Nature");
        QVERIFY(Settled(preview));
        const QImage builtIn = preview.Thumbnail();

        const std::filesystem::path picture = m_host->home.home() / "red.png";
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(QString::fromStdString(picture.string())));
        m_host->database.AddWallpaperPath(WPT_File, "Nature", picture.string());
        m_host->database.FindCategory("Nature")->ResizePosition = RP_Stretch;
        preview.Update(m_host->database, "Nature");
        QVERIFY(Settled(preview));
        QVERIFY(preview.Thumbnail() != builtIn);
        QCOMPARE(preview.Thumbnail().pixelColor(96, 54), QColor(Qt::red));
        QCOMPARE(preview.Thumbnail(), Expected("Nature"));
    }

    // A picture behind more missing files than the first search looks at is found all the same,
    // and the picture shown is never the built-in one meanwhile.
    void aPictureBehindManyMissingFilesIsFound() {
        for (int i = 0; i < 100; ++i)
            m_host->database.AddWallpaperPath(
                WPT_File, "Nature", (m_host->home.home() / ("gone " + std::to_string(i) + ".png")).string());
        const std::filesystem::path picture = m_host->home.home() / "red.png";
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(QString::fromStdString(picture.string())));
        m_host->database.AddWallpaperPath(WPT_File, "Nature", picture.string());
        m_host->database.FindCategory("Nature")->ResizePosition = RP_Stretch;

        CategoryPreview preview;
        QSignalSpy ready(&preview, &CategoryPreview::thumbnailReady);
        preview.Update(m_host->database, "Nature");
        QVERIFY(Settled(preview));
        QCOMPARE(ready.count(), 1);
        QCOMPARE(preview.Thumbnail().pixelColor(96, 54), QColor(Qt::red));
        // Asked again, the sample found is kept.
        preview.Update(m_host->database, "Nature");
        QVERIFY(Settled(preview));
        QCOMPARE(preview.Thumbnail().pixelColor(96, 54), QColor(Qt::red));
    }
};

int RunCategoryPreviewTests(int argc, char** argv) {
    CategoryPreviewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "categorypreview_test.moc"
