/*
 * Checks how thumbnails are sized and built. FitIntoBox is driven by a table of picture and box
 * sizes. MakeThumbnail is run on files written into a temporary folder, and its result is compared
 * against a direct Resample or against the known colour of a solid picture. The last test checks
 * that a file that cannot be read as a picture yields false and leaves the Thumbnail empty.
 */
#include "thumbnail.h"

#include "bmpwriter.h"
#include "resample.h"
#include "tempdir.h"
#include "testimages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// One table row: the picture's size, the box it must fit, and the thumbnail size FitIntoBox should
// return.
struct FitCase {
    int width, height, boxWidth, boxHeight;
    int expectedWidth, expectedHeight;
};

class FitIntoBoxTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitIntoBoxTest, KeepsTheAspectAndTouchesTheBox) {
    const FitCase& c = GetParam();
    const ThumbnailSize size = FitIntoBox(c.width, c.height, c.boxWidth, c.boxHeight);
    EXPECT_EQ(size.width, c.expectedWidth);
    EXPECT_EQ(size.height, c.expectedHeight);
}

// The smaller of the two scale factors wins, and the other side is truncated. For 6000 x 4000 in
// 160 x 120, 160/6000 is below 120/4000, so the width is 160 and the height is 4000 * 160 / 6000 =
// 106.67, which becomes 106. For 1000 x 1001 the height binds and the width is 1000 * 120 / 1001 =
// 119.88, which becomes 119. For 20000 x 1 the height is 0.008, which is raised to 1. A zero side
// in either the picture or the box gives 0 x 0.
INSTANTIATE_TEST_SUITE_P(Sizes, FitIntoBoxTest,
                         testing::Values(FitCase{6000, 4000, 160, 120, 160, 106}, // wide: the box's width
                                         FitCase{4000, 6000, 160, 120, 80, 120},  // tall: the box's height
                                         FitCase{320, 240, 160, 120, 160, 120},   // the box's own shape
                                         FitCase{40, 20, 160, 120, 160, 80},      // small ones grow
                                         FitCase{30, 90, 160, 120, 40, 120},      //
                                         FitCase{1000, 1001, 160, 120, 119, 120}, // truncated, not rounded
                                         FitCase{20000, 1, 160, 120, 160, 1}, // never thinner than a pixel
                                         FitCase{1, 20000, 160, 120, 1, 120}, //
                                         FitCase{0, 10, 160, 120, 0, 0},      // empty picture
                                         FitCase{10, 10, 0, 120, 0, 0}));     // empty box

class MakeThumbnailTest : public testing::Test {
protected:
    // Builds a full path to a file inside the fixture's temporary folder, so each test writes only
    // there.
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    TempDir m_dir;
};

// A 300 x 100 picture in a 160 x 120 box is width-bound, giving a height of 100 * 160 / 300 = 53.
// CoordinateImage gives every pixel a distinct value, so any shift or different filter shows up
// against the Resample reference. The Thumbnail's width and height report the source size, not the
// thumbnail size.
TEST_F(MakeThumbnailTest, ABitmapIsTheWholePictureResampledBilinearly) {
    const Image picture = CoordinateImage(300, 100);
    ASSERT_TRUE(WriteBmpFile(picture, Path("wide.bmp")));

    Thumbnail thumbnail;
    ASSERT_TRUE(MakeThumbnail(Path("wide.bmp"), 160, 120, thumbnail));
    EXPECT_EQ(thumbnail.width, 300);
    EXPECT_EQ(thumbnail.height, 100);

    Image expected;
    ASSERT_TRUE(Resample(picture, 160, 53, Interpolation::Bilinear, expected));
    EXPECT_EQ(thumbnail.pixels, expected);
}

// The file is written with an upper-case extension and must still be read. The 2400 x 1600 source
// fits to 160 x 106. JPEG is lossy, so corner, edge and centre samples are allowed 3 levels of
// drift from the solid colour.
TEST_F(MakeThumbnailTest, ALargeJpegIsDecodedSmallAndKeepsItsColour) {
    WriteJpeg(Path("big.JPG"), SolidImage(2400, 1600, 40, 160, 220), 90);

    Thumbnail thumbnail;
    ASSERT_TRUE(MakeThumbnail(Path("big.JPG"), 160, 120, thumbnail));
    EXPECT_EQ(thumbnail.width, 2400);
    EXPECT_EQ(thumbnail.height, 1600);
    ASSERT_EQ(thumbnail.pixels.width(), 160);
    ASSERT_EQ(thumbnail.pixels.height(), 106);
    for (int y : {0, 53, 105}) {
        for (int x : {0, 80, 159}) {
            const uint8_t* p = thumbnail.pixels.pixel(x, y);
            EXPECT_NEAR(p[0], 40, 3);
            EXPECT_NEAR(p[1], 160, 3);
            EXPECT_NEAR(p[2], 220, 3);
        }
    }
}

// Four cases: text with a non-picture extension, a .png name over bytes that are not PNG, a folder
// named like a JPEG, and a file that does not exist. A fresh Thumbnail is made for each name, so
// an empty result cannot come from an earlier round.
TEST_F(MakeThumbnailTest, GivesNothingForWhatIsNotAReadablePicture) {
    WriteFileBytes(m_dir / "notes.txt", "text");
    WriteFileBytes(m_dir / "broken.png", "not a png at all");
    std::filesystem::create_directory(m_dir / "folder.jpg");

    for (const char* name : {"notes.txt", "broken.png", "folder.jpg", "missing.bmp"}) {
        Thumbnail thumbnail;
        EXPECT_FALSE(MakeThumbnail(Path(name), 160, 120, thumbnail)) << name;
        EXPECT_TRUE(thumbnail.pixels.empty()) << name;
        EXPECT_EQ(thumbnail.width, 0) << name;
    }
}

} // namespace
