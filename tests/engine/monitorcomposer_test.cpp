/*
 * Checks the composition of one picture per monitor at each monitor's size, and the single
 * spanning bitmap that places these images at their desktop positions. Each composed image is
 * compared with the same picture composed alone at that size. The spanning file is written, then
 * read back and compared pixel by pixel. Further tests cover overlapping monitors, shared
 * compositions with a random background drawn once, and failure on an unreadable source.
 */
#include "monitorcomposer.h"

#include "bmpwriter.h"
#include "composewallpaper.h"
#include "imagefile.h"
#include "randomsource.h"
#include "tempdir.h"
#include "testpictures.h"

#include <gtest/gtest.h>

namespace {

class MonitorComposerTest : public testing::Test {
protected:
    MonitorComposerTest() {
        // Both fixtures are BMP files: a 120 by 80 landscape picture and a 30 by 50 portrait one.
        EXPECT_TRUE(WriteBmpFile(CoordinateImage(120, 80), wide));
        EXPECT_TRUE(WriteBmpFile(CheckerImage(30, 50), tall));
        settings.ResizePosition = RP_BestFit;
        settings.ResizeQuality = RQ_Best;
        settings.BackgroundColor = "255";
    }

    // The picture composed alone at a size, as one monitor would have it.
    Image Alone(const std::string& source, int width, int height) {
        RandomSource unused;
        Image image;
        // This gives a reference image for one monitor of that size, composed with the fixture's
        // settings.
        EXPECT_TRUE(ComposeWallpaperImage(source, settings, width, height, unused, image));
        return image;
    }

    // The spanning bitmap as it is written, read back.
    Image Spanning(const ScreenLayout& layout, const std::vector<std::shared_ptr<const Image>>& images) {
        const std::string path = (dir / "spanning.bmp").string();
        // Written to disk and decoded back, so the test checks the bytes of the file and not only
        // the in-memory layout.
        EXPECT_TRUE(WriteSpanningBitmap(layout, images, path));
        DecodedImage read;
        EXPECT_TRUE(LoadImageFile(path, ImageFormat::Bmp, read));
        return std::move(read.pixels);
    }

    static ScreenLayout Layout(std::initializer_list<ScreenRect> rects) {
        ScreenLayout layout;
        for (const ScreenRect& rect : rects)
            layout.monitors.push_back({std::to_string(layout.monitors.size() + 1), rect});
        return layout;
    }

    // Declared before the paths, because members are initialised in declaration order and the
    // paths are built from dir.
    TempDir dir;
    std::string wide = (dir / "wide.bmp").string();
    std::string tall = (dir / "tall.bmp").string();
    WallpaperSettings settings;
};

TEST_F(MonitorComposerTest, EachMonitorGetsThePictureComposedAtItsOwnSize) {
    // Left of the origin, a gap, and one above the other's top.
    const ScreenLayout layout = Layout({{0, 0, 64, 48}, {80, -10, 40, 60}, {-50, 20, 50, 20}});
    RandomSource random(1);
    std::vector<std::shared_ptr<const Image>> images;
    // A single entry serves all three monitors.
    ASSERT_TRUE(ComposeMonitors({{wide, settings}}, layout, random, images, nullptr));
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(*images[0], Alone(wide, 64, 48));
    EXPECT_EQ(*images[1], Alone(wide, 40, 60));
    EXPECT_EQ(*images[2], Alone(wide, 50, 20));

    const Image spanning = Spanning(layout, images);
    // The desktop runs from x = -50 to 80 + 40 = 120, a width of 170. It runs from y = -10 to -10
    // + 60 = 50, a height of 60.
    ASSERT_EQ(spanning.width(), 170);
    ASSERT_EQ(spanning.height(), 60);
    for (int y = 0; y < spanning.height(); ++y) {
        for (int x = 0; x < spanning.width(); ++x) {
            // The bitmap's origin is the desktop's top-left corner (-50, -10).
            const int dx = x - 50, dy = y - 10; // desktop coordinates
            uint32_t expected = 0;              // black in the gaps
            // Later monitors overwrite earlier ones, matching the overlap rule checked in the next
            // test.
            for (size_t m = 0; m < layout.monitors.size(); ++m) {
                const ScreenRect& r = layout.monitors[m].rect;
                if (dx >= r.x && dx < r.x + r.width && dy >= r.y && dy < r.y + r.height)
                    expected = ColourAt(*images[m], dx - r.x, dy - r.y);
            }
            ASSERT_EQ(ColourAt(spanning, x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(MonitorComposerTest, AMirrorShowsTheLaterMonitorWhereTheyOverlap) {
    const ScreenLayout layout = Layout({{0, 0, 60, 40}, {0, 0, 30, 50}});
    RandomSource random(1);
    std::vector<std::shared_ptr<const Image>> images;
    ASSERT_TRUE(ComposeMonitors({{wide, settings}, {tall, settings}}, layout, random, images, nullptr));
    const Image spanning = Spanning(layout, images);
    ASSERT_EQ(spanning.width(), 60);
    ASSERT_EQ(spanning.height(), 50);
    EXPECT_EQ(ColourAt(spanning, 10, 10), ColourAt(*images[1], 10, 10));
    EXPECT_EQ(ColourAt(spanning, 45, 10), ColourAt(*images[0], 45, 10));
    // (45, 45) is right of the 30-wide monitor and below the 40-high one, so it belongs to neither
    // monitor.
    EXPECT_EQ(ColourAt(spanning, 45, 45), 0u);
    EXPECT_EQ(*images[1], Alone(tall, 30, 50));
}

TEST_F(MonitorComposerTest, OnePictureDrawsItsChancesOnceForEveryMonitor) {
    settings.BackgroundColor = "Random";
    const ScreenLayout layout = Layout({{0, 0, 64, 48}, {64, 0, 64, 48}, {128, 0, 30, 90}});
    std::vector<std::shared_ptr<const Image>> first, again;
    RandomSource random(7), same(7);
    ASSERT_TRUE(ComposeMonitors({{wide, settings}}, layout, random, first, nullptr));
    ASSERT_TRUE(ComposeMonitors({{wide, settings}}, layout, same, again, nullptr));
    // Monitors of one size showing one picture share its composition.
    EXPECT_EQ(first[0], first[1]);
    EXPECT_NE(first[0], first[2]);
    // The background drawn once: the margins above a wide picture and beside it on a tall monitor.
    EXPECT_EQ(ColourAt(*first[0], 0, 0), ColourAt(*first[2], 0, 0));
    // The threads' timing changes nothing.
    for (size_t m = 0; m < first.size(); ++m)
        EXPECT_EQ(*first[m], *again[m]);
}

TEST_F(MonitorComposerTest, AnUnreadablePictureFailsAndSaysWhich) {
    const ScreenLayout layout = Layout({{0, 0, 64, 48}, {64, 0, 64, 48}});
    RandomSource random(1);
    std::vector<std::shared_ptr<const Image>> images;
    std::string error;
    const std::string missing = (dir / "missing.png").string();
    EXPECT_FALSE(ComposeMonitors({{wide, settings}, {missing, settings}}, layout, random, images, &error));
    // The error message must name the failing source's path.
    EXPECT_NE(error.find(missing), std::string::npos) << error;
}

} // namespace
