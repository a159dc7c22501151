#include "resample.h"

#include "testimages.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(Resample, SameSizeIsACopyAndAFlatPictureStaysFlat) {
    const Image source = CoordinateImage(40, 30);
    Image out;
    ASSERT_TRUE(Resample(source, 40, 30, Interpolation::Bilinear, out));
    EXPECT_EQ(out, source);
    const Image flat = SolidImage(7, 5, 10, 200, 99);
    for (auto [w, h] : {std::pair{3, 2}, {20, 11}, {7, 13}, {1, 1}}) {
        ASSERT_TRUE(Resample(flat, w, h, Interpolation::Bilinear, out));
        EXPECT_EQ(out, SolidImage(w, h, 10, 200, 99)) << w << "x" << h;
    }
}

TEST(Resample, BilinearShrinkAveragesInsteadOfAliasing) {
    // One-pixel checks shrunk by 4.3: a widened filter gives even grey, point sampling would not.
    const Image checks = CheckerImage(430, 301);
    Image out;
    ASSERT_TRUE(Resample(checks, 100, 70, Interpolation::Bilinear, out));
    const auto [lo, hi] = std::minmax_element(out.bytes().begin(), out.bytes().end());
    EXPECT_GE(*lo, 118);
    EXPECT_LE(*hi, 137);
    ASSERT_TRUE(Resample(checks, 100, 70, Interpolation::NearestPixel, out));
    EXPECT_TRUE(
        std::all_of(out.bytes().begin(), out.bytes().end(), [](uint8_t v) { return v == 0 || v == 255; }));
}

TEST(Resample, BilinearEnlargementBlendsNeighbours) {
    Image source(2, 1);
    std::fill_n(source.pixel(1, 0), 3, 200); // black, then grey 200
    Image out;
    ASSERT_TRUE(Resample(source, 8, 1, Interpolation::Bilinear, out));
    // Centres at 0.0625 .. 0.9375 of the way: edges keep their colour, the middle ramps.
    const uint8_t expected[8] = {0, 0, 25, 75, 125, 175, 200, 200};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(out.pixel(x, 0)[1], expected[x]) << x;
}

TEST(Resample, NearestPixelRepeatsSourcePixels) {
    const Image source = CoordinateImage(3, 2);
    Image out;
    ASSERT_TRUE(Resample(source, 6, 6, Interpolation::NearestPixel, out));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(ColourAt(out, x, y), ColourAt(source, x / 2, y / 3)) << x << "," << y;
}

TEST(Resample, AWindowIsExactlyThatPartOfTheWholeResult) {
    const Image source = CoordinateImage(97, 61);
    for (Interpolation interpolation : {Interpolation::Bilinear, Interpolation::NearestPixel}) {
        for (auto [tw, th] : {std::pair{40, 25}, {150, 90}, {97, 30}, {50, 61}}) {
            Image whole;
            ASSERT_TRUE(Resample(source, tw, th, interpolation, whole));
            Image part(tw / 2, th / 3);
            ImageRows rows(source);
            ASSERT_TRUE(ResampleInto(rows, tw, th, interpolation, tw / 4, th / 3,
                                     {part.row(0), part.stride(), part.width(), part.height()}));
            for (int y = 0; y < part.height(); ++y)
                for (int x = 0; x < part.width(); ++x)
                    ASSERT_EQ(ColourAt(part, x, y), ColourAt(whole, tw / 4 + x, th / 3 + y))
                        << tw << "x" << th;
        }
    }
}

TEST(Resample, RefusesImpossibleSizesAndWindows) {
    const Image source = SolidImage(4, 4, 1, 2, 3);
    Image out;
    EXPECT_FALSE(Resample(source, 0, 5, Interpolation::Bilinear, out));
    EXPECT_FALSE(Resample(source, 70000, 5, Interpolation::Bilinear, out));
    EXPECT_FALSE(Resample(Image(), 5, 5, Interpolation::Bilinear, out));
    Image part(4, 4);
    ImageRows rows(source);
    EXPECT_FALSE(ResampleInto(rows, 6, 6, Interpolation::Bilinear, 3, 0, {part.row(0), part.stride(), 4, 4}));
}
