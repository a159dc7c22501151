/*
 * Tests ComposeWallpaper, which reads a source picture, places it on a screen-sized canvas by its
 * resize position, fills the rest with the chosen background colour and writes a bitmap to the
 * target. The Compose fixture writes each test picture as source.bmp in a temporary folder,
 * composes it to Orviascape.bmp with a seeded RandomSource, then reads the bitmap back and checks
 * its size. ExpectMargins samples pixels on both sides of each margin edge. The cases cover
 * placement, background rules, the choice of resampling, formats by extension, and failures that
 * must leave an existing target alone.
 */
#include "composewallpaper.h"

#include "bmpwriter.h"
#include "imagefile.h"
#include "randomsource.h"
#include "tempdir.h"
#include "testimages.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// ColourAt puts red in the low byte, so a background number of 255 is red and 16711680 is blue.
constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000;

// Settings as a category with the given values and an All Categories record of BestFit, Best, "0".
WallpaperSettings Settings(int32_t position, const std::string& background = "255",
                           int32_t quality = RQ_Best) {
    // A category value of Default falls back to this All Categories record.
    WallpaperSettings settings;
    settings.ResizePosition = position;
    settings.ResizeQuality = quality;
    settings.BackgroundColor = background;
    settings.AllCategories.ResizePosition = RP_BestFit;
    settings.AllCategories.ResizeQuality = RQ_Best;
    settings.AllCategories.BackgroundColor = "0";
    return settings;
}

class Compose : public testing::Test {
protected:
    // Writes picture as a bitmap source, composes it and reads the result back.
    Image Run(const Image& picture, const WallpaperSettings& settings, int width, int height,
              uint32_t seed = 1) {
        // Every Run overwrites the same source file.
        const std::string source = (m_dir / "source.bmp").string();
        EXPECT_TRUE(WriteBmpFile(picture, source));
        return RunFile(source, settings, width, height, seed);
    }
    Image RunFile(const std::string& source, const WallpaperSettings& settings, int width, int height,
                  uint32_t seed = 1) {
        // A fixed seed makes random backgrounds repeatable; the background test passes 77 to match
        // its reference draws.
        RandomSource random(seed);
        EXPECT_TRUE(ComposeWallpaper(source, target(), settings, width, height, random));
        DecodedImage result;
        EXPECT_TRUE(LoadImageFile(target(), ImageFormat::Bmp, result));
        EXPECT_EQ(result.width, width);
        EXPECT_EQ(result.height, height);
        return result.pixels;
    }
    std::string target() const { return (m_dir / "Orviascape.bmp").string(); }

    TempDir m_dir;
};

// Rows [0, top) and [height - bottom, height) are background; columns likewise.
void ExpectMargins(const Image& canvas, uint32_t background, int left, int right, int top, int bottom) {
    const int w = canvas.width(), h = canvas.height();
    // Only pixels at and beside each margin edge, the corners and the middle row are checked. A
    // zero margin makes left - 1 or top - 1 negative, and those points are skipped. The check
    // holds only if the picture's colour differs from the background.
    for (int x : {0, left - 1, left, w - right - 1, w - right, w - 1}) {
        for (int y : {0, top - 1, top, h / 2, h - bottom - 1, h - bottom, h - 1}) {
            if (x < 0 || y < 0 || x >= w || y >= h)
                continue;
            const bool margin = x < left || x >= w - right || y < top || y >= h - bottom;
            EXPECT_EQ(ColourAt(canvas, x, y) == background, margin) << "at " << x << "," << y;
        }
    }
}

} // namespace

TEST_F(Compose, BestFitExamples) {
    const struct {
        // For 800 x 600 on 1280 x 1024 the scale is the smaller of 1.6 and 1.71, which gives 1280
        // x 960 with 32 rows above and 32 below. For 1000 x 501 on 1024 x 768 the height becomes
        // 513, leaving 255 rows: 128 on top and 127 below.
        int w, h, screenWidth, screenHeight, left, right, top, bottom;
    } cases[] = {
        {800, 600, 1280, 1024, 0, 0, 32, 32},   // sx = 1.6: 1280 x 960
        {1000, 500, 1024, 768, 0, 0, 128, 128}, // 1024 x 512
        {600, 800, 1280, 1024, 256, 256, 0, 0}, // too tall: 768 x 1024
        {1000, 501, 1024, 768, 0, 0, 128, 127}, // 1024 x 513.02: odd margin, extra row on top
    };
    for (const auto& c : cases) {
        const Image canvas =
            Run(SolidImage(c.w, c.h, 0, 200, 0), Settings(RP_BestFit), c.screenWidth, c.screenHeight);
        ExpectMargins(canvas, kRed, c.left, c.right, c.top, c.bottom);
        EXPECT_EQ(ColourAt(canvas, c.screenWidth / 2, c.screenHeight / 2), 0x00C800u) << c.w;
    }
}

TEST_F(Compose, CenterPutsTheOddColumnRightAndTheOddRowOnTop) {
    // 1025 - 100 leaves 925 columns, split 462 left and 463 right. A height of 101 leaves 667
    // rows, split 334 on top and 333 below.
    Image canvas = Run(SolidImage(100, 100, 0, 200, 0), Settings(RP_Center), 1025, 768);
    ExpectMargins(canvas, kRed, 462, 463, 334, 334);
    canvas = Run(SolidImage(100, 101, 0, 200, 0), Settings(RP_Center), 1025, 768);
    ExpectMargins(canvas, kRed, 462, 463, 334, 333);
}

TEST_F(Compose, CenterCutsALargerPictureTwoLeftThreeRightThreeTopTwoBottom) {
    const Image picture = CoordinateImage(15, 15);
    // A 15 x 15 picture cut to 10 x 10 loses 2 columns on the left and 3 rows on top, so canvas
    // (x, y) shows picture (x + 2, y + 3).
    const Image canvas = Run(picture, Settings(RP_Center), 10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(ColourAt(canvas, x, y), ColourAt(picture, x + 2, y + 3)) << x << "," << y;
}

TEST_F(Compose, TileStartsAtTheTopLeftCorner) {
    const Image picture = CoordinateImage(300, 200);
    // Canvas (x, y) shows picture (x % 300, y % 200), so pixel 1023, 767 shows 123, 167.
    const Image canvas = Run(picture, Settings(RP_Tile), 1024, 768);
    EXPECT_EQ(ColourAt(canvas, 0, 0), ColourAt(picture, 0, 0));
    EXPECT_EQ(ColourAt(canvas, 0, 767), ColourAt(picture, 0, 167));
    EXPECT_EQ(ColourAt(canvas, 1023, 767), ColourAt(picture, 123, 167));
    for (int y = 0; y < 768; y += 37)
        for (int x = 0; x < 1024; x += 13)
            ASSERT_EQ(ColourAt(canvas, x, y), ColourAt(picture, x % 300, y % 200)) << x << "," << y;
}

TEST_F(Compose, StretchFillsTheScreen) {
    // Stretch ignores the aspect ratio: a 30 x 70 solid exactly fills the 64 x 48 canvas.
    const Image canvas = Run(SolidImage(30, 70, 9, 8, 7), Settings(RP_Stretch), 64, 48);
    EXPECT_EQ(canvas, SolidImage(64, 48, 9, 8, 7));
}

TEST_F(Compose, DefaultPositionTakesAllCategories) {
    WallpaperSettings settings = Settings(RP_Default);
    settings.AllCategories.ResizePosition = RP_Center;
    ExpectMargins(Run(SolidImage(100, 100, 0, 200, 0), settings, 1025, 768), kRed, 462, 463, 334, 334);
    // Default in both places: nothing is placed, the canvas is the background colour alone.
    settings.AllCategories.ResizePosition = RP_Default;
    EXPECT_EQ(Run(SolidImage(100, 100, 0, 200, 0), settings, 50, 40), SolidImage(50, 40, 0, 0, 255));
}

TEST_F(Compose, BackgroundColourRules) {
    RandomSource reference(77);
    // This generator is seeded as Run seeds the composer. It draws blue, green and red in that
    // order, each taken modulo 256.
    const uint32_t blue = reference.next() % 256, green = reference.next() % 256,
                   red = reference.next() % 256;
    const uint32_t random = red | green << 8 | blue << 16;
    const struct {
        const char* category;
        const char* all;
        uint32_t expected;
    } cases[] = {
        {"255", "0", kRed},
        {"16711680", "0", kBlue},
        {"Default", "65280", 0x00FF00},
        {"Default", "Random", random},
        {"Random", "255", random},
        {"12abc", "0", 12},
        {"abc", "255", 0},
        {"", "255", 0},
        {"random", "255", 0}, // names are exact
    };
    // Default takes the All Categories value. A number is read from its leading digits, so "12abc"
    // gives 12 and text without digits gives 0.
    for (const auto& c : cases) {
        WallpaperSettings settings = Settings(RP_Center, c.category);
        settings.AllCategories.BackgroundColor = c.all;
        const Image canvas = Run(SolidImage(2, 2, 1, 1, 1), settings, 6, 6, 77);
        EXPECT_EQ(ColourAt(canvas, 0, 0), c.expected) << c.category << " / " << c.all;
    }
}

TEST_F(Compose, GlobalTintIsTheTruncatedAverageOfTheWholePicture) {
    Image picture(4, 1);
    const uint8_t values[4][3] = {{10, 0, 255}, {11, 0, 255}, {11, 100, 0}, {11, 101, 0}};
    for (int x = 0; x < 4; ++x)
        std::copy_n(values[x], 3, picture.pixel(x, 0));
    // blue 43 / 4 = 10, green 201 / 4 = 50, red 510 / 4 = 127
    const uint32_t tint = 127 | 50 << 8 | 10 << 16;
    for (int32_t position : {RP_Center, RP_BestFit}) {
        const Image canvas = Run(picture, Settings(position, "Global Tint"), 8, 8);
        EXPECT_EQ(ColourAt(canvas, 0, 0), tint);
    }
}

TEST_F(Compose, NearestPixelOnlyForKeepPixelAppearanceEnlargements) {
    // Counts the distinct byte values on the canvas: a nearest-pixel enlargement of the checker
    // keeps two, and any blending adds more.
    auto greys = [](const Image& canvas) {
        std::set<uint8_t> values(canvas.bytes().begin(), canvas.bytes().end());
        return values.size();
    };
    // The category's Default quality takes KeepPixelAppearance from All Categories. Nearest pixel
    // is used only when the picture grows in both directions, so a larger source, or one taller
    // than the screen, is blended.
    WallpaperSettings keep = Settings(RP_Stretch, "0", RQ_Default);
    keep.AllCategories.ResizeQuality = RQ_KeepPixelAppearance;
    EXPECT_EQ(greys(Run(CheckerImage(640, 480), keep, 1280, 1024)), 2u);   // nearest: only black and white
    EXPECT_GT(greys(Run(CheckerImage(2000, 1500), keep, 1280, 1024)), 2u); // larger source: bilinear
    EXPECT_GT(greys(Run(CheckerImage(640, 480), Settings(RP_Stretch), 1280, 1024)), 2u); // Best
    EXPECT_GT(greys(Run(CheckerImage(640, 1100), keep, 1280, 1024)), 2u); // taller than the screen
}

TEST_F(Compose, ReadsEveryFormatByItsExtension) {
    // Extensions are matched without regard to case; JPEG is lossy, so the red byte only needs to
    // come within 3 of 200.
    WriteJpeg(m_dir / "photo.JPEG", SolidImage(16, 16, 50, 100, 200), 95);
    Image canvas = RunFile((m_dir / "photo.JPEG").string(), Settings(RP_Stretch), 8, 8);
    EXPECT_NEAR(canvas.pixel(4, 4)[2], 200, 3);
    PngLayout png{1, 1, 2, 8, false, {1, 2, 3}, {}, {}};
    WritePng(m_dir / "a.Png", png);
    EXPECT_EQ(RunFile((m_dir / "a.Png").string(), Settings(RP_Stretch), 3, 3), SolidImage(3, 3, 3, 2, 1));
    WriteGif(m_dir / "a.gif", {1, 1, 0, 0, 1, 1, 0, -1, false, {9, 8, 7, 0, 0, 0}, {0}});
    EXPECT_EQ(RunFile((m_dir / "a.gif").string(), Settings(RP_Stretch), 3, 3), SolidImage(3, 3, 7, 8, 9));
}

TEST_F(Compose, FailuresLeaveTheTargetUntouched) {
    // Each failure must leave these bytes in place.
    WriteFileBytes(target(), "previous wallpaper");
    WriteBmpFile(SolidImage(4, 4, 1, 2, 3), (m_dir / "picture.bmp").string());
    // This copy holds valid BMP bytes and is refused by its extension alone.
    std::filesystem::copy_file(m_dir / "picture.bmp", m_dir / "picture.tif");
    std::string truncated = ReadFileBytes(m_dir / "picture.bmp");
    WriteFileBytes(m_dir / "broken.bmp", truncated.substr(0, truncated.size() - 20));
    WriteJpeg(m_dir / "cut.jpg", CoordinateImage(64, 64), 90);
    const std::string jpeg = ReadFileBytes(m_dir / "cut.jpg");
    WriteFileBytes(m_dir / "cut.jpg", jpeg.substr(0, jpeg.size() * 2 / 3));
    // An unknown extension, a missing file, a BMP short of its last 20 bytes, a JPEG cut to two
    // thirds at a small size and at its own size, a zero width, and a width of 70000.
    const struct {
        const char* source;
        int width, height;
    } cases[] = {
        {"picture.tif", 8, 8}, {"missing.png", 8, 8}, {"broken.bmp", 8, 8},      {"cut.jpg", 8, 8},
        {"cut.jpg", 64, 64},   {"picture.bmp", 0, 8}, {"picture.bmp", 70000, 8},
    };
    for (const auto& c : cases) {
        // Each case is tried with a plain background and with Global Tint, which takes its colour
        // from the picture.
        for (const char* background : {"0", "Global Tint"}) {
            RandomSource random;
            EXPECT_FALSE(ComposeWallpaper((m_dir / c.source).string(), target(),
                                          Settings(RP_BestFit, background), c.width, c.height, random))
                << c.source;
            EXPECT_EQ(ReadFileBytes(target()), "previous wallpaper") << c.source;
        }
    }
}
