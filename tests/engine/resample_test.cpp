/*
 * Checks the image resampler in two ways. Bilinear output must equal, bit for bit, a slow
 * reference built here from triangle-filter taps for each output column or row. Both interpolation
 * modes must also keep simple properties: a copy at the same size, flat colour kept flat,
 * averaging when shrinking, pixels repeated for nearest-pixel, a window matching the whole result,
 * and bad sizes refused. The reference runs Taps for each output column or row, then Weigh sums
 * the fixed-point products, the horizontal pass first and the vertical second. Noise sources
 * seeded from their size make any difference in a weight or a rounding step show up.
 */
#include "resample.h"

#include "testimages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// The resampler written plainly, one output value at a time: the triangle filter's fixed-point
// weights per axis (support widened by the shrink factor), a horizontal pass rounded to 8 bits,
// then a vertical pass; an axis whose size stays is not filtered.
struct Tap {
    int at;
    // Weight in fixed point with 22 fractional bits, so the taps of one output sum to about
    // 4194304 (1 << 22).
    int32_t weight;
};

std::vector<Tap> Taps(int inSize, int outSize, int i) {
    const double scale = static_cast<double>(inSize) / outSize, support = std::max(scale, 1.0);
    const double center = (i + 0.5) * scale;
    // lo and hi are clipped to the image, so near an edge fewer taps remain, and dividing by total
    // below makes them sum to one again.
    const int lo = std::max(static_cast<int>(center - support + 0.5), 0);
    const int hi = std::min(static_cast<int>(center + support + 0.5), inSize);
    // No more than 2 * ceil(support) + 1 taps; a shrink by 3.7 gets at most 9.
    const int taps = std::min(hi - lo, static_cast<int>(std::ceil(support)) * 2 + 1);
    std::vector<double> k(taps);
    double total = 0;
    for (int t = 0; t < taps; ++t) {
        // lo + t + 0.5 is the centre of input pixel lo + t. The distance is measured in units of
        // support, so the kernel reaches zero one support away.
        const double distance = std::fabs((lo + t - center + 0.5) / support);
        total += k[t] = distance < 1.0 ? 1.0 - distance : 0.0;
    }
    std::vector<Tap> out;
    for (int t = 0; t < taps; ++t)
        out.push_back({lo + t, static_cast<int32_t>(std::lround(k[t] / total * (1 << 22)))});
    return out;
}

// Rounds to nearest because the sum starts at half of 1 << 22 before the shift. 255 times weights
// summing near 1 << 22 stays below the int32 limit. The clamp keeps the 0..255 range when rounded
// weights sum slightly above one.
uint8_t Weigh(const std::vector<Tap>& taps, auto value) {
    int32_t sum = 1 << 21;
    for (const Tap& tap : taps)
        sum += value(tap.at) * tap.weight;
    return static_cast<uint8_t>(std::clamp(sum >> 22, 0, 255));
}

// Each horizontal result is rounded to 8 bits before the vertical pass reads it. The vertical pass
// indexes across by out's stride, which works because across has the output width in either
// branch.
Image ReferenceBilinear(const Image& source, int width, int height) {
    Image across = source;
    if (width != source.width()) {
        across = Image(width, source.height());
        for (int x = 0; x < width; ++x) {
            const auto taps = Taps(source.width(), width, x);
            for (int y = 0; y < source.height(); ++y)
                for (int c = 0; c < 3; ++c)
                    across.pixel(x, y)[c] = Weigh(taps, [&](int at) { return source.pixel(at, y)[c]; });
        }
    }
    // Only the width changed, or neither size did, in which case the copy of source is returned.
    if (height == source.height())
        return across;
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        const auto taps = Taps(source.height(), height, y);
        // Walks every byte of the row, so all three channels go through the same vertical taps.
        for (size_t i = 0; i < out.stride(); ++i)
            out.row(y)[i] = Weigh(taps, [&](int at) { return across.row(at)[i]; });
    }
    return out;
}

Image NoiseImage(int width, int height) {
    // The seed comes from the size: each case gets different noise, yet runs repeat exactly.
    std::mt19937 generator(static_cast<unsigned>(width * 7919 + height));
    Image image(width, height);
    for (uint8_t& value : image.bytes())
        value = static_cast<uint8_t>(generator());
    return image;
}

} // namespace

TEST(Resample, BilinearIsThePlainTriangleFilterToTheLastBit) {
    // Shrinks by small and large factors (up to kernels of dozens of taps), enlargements, one axis
    // at a time, and widths too narrow for the vector loops or not a multiple of their steps.
    const struct {
        int fromWidth, fromHeight, toWidth, toHeight;
    } cases[] = {
        {375, 250, 324, 216}, {600, 400, 162, 108}, {401, 77, 9, 5},  {800, 60, 3, 2},
        {13, 11, 97, 61},     {80, 60, 384, 216},   {50, 40, 50, 17}, {50, 40, 31, 40},
        {1, 5, 7, 3},         {2, 2, 5, 9},         {3, 7, 2, 7},     {5, 3, 4, 1},
    };
    for (const auto& c : cases) {
        const Image source = NoiseImage(c.fromWidth, c.fromHeight);
        Image out;
        // Each listed case must succeed and then match the reference exactly.
        ASSERT_TRUE(Resample(source, c.toWidth, c.toHeight, Interpolation::Bilinear, out));
        EXPECT_EQ(out, ReferenceBilinear(source, c.toWidth, c.toHeight))
            << c.fromWidth << "x" << c.fromHeight << " to " << c.toWidth << "x" << c.toHeight;
    }
}

TEST(Resample, SameSizeIsACopyAndAFlatPictureStaysFlat) {
    const Image source = CoordinateImage(40, 30);
    Image out;
    ASSERT_TRUE(Resample(source, 40, 30, Interpolation::Bilinear, out));
    EXPECT_EQ(out, source);
    // A flat colour (blue 10, green 200, red 99) must come out unchanged at shrinks, enlargements
    // and 1 x 1, so the weights of each output must round back to the same byte.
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
    // The bounds sit close to mid-grey, 127.5, the mean of the 0s and 255s being mixed.
    EXPECT_GE(*lo, 118);
    EXPECT_LE(*hi, 137);
    // Nearest-pixel copies source pixels, so only 0 or 255 can appear.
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
    // Only green is checked; all three channels were set alike. x = 2 gives 0.875 * 0 + 0.125 *
    // 200 = 25. x = 3 (centre 0.875) gives 0.625 * 0 + 0.375 * 200 = 75.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(out.pixel(x, 0)[1], expected[x]) << x;
}

TEST(Resample, NearestPixelRepeatsSourcePixels) {
    const Image source = CoordinateImage(3, 2);
    Image out;
    ASSERT_TRUE(Resample(source, 6, 6, Interpolation::NearestPixel, out));
    // 3 x 2 to 6 x 6 doubles x and triples y, so output (x, y) must equal source (x / 2, y / 3).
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
            // The window is tw / 2 by th / 3 at (tw / 4, th / 3), so it lies inside the tw by th
            // result. ResampleInto reads the source through ImageRows and writes to part's first
            // row, stride, width and height.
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
    // Zero width, 70000 width and an empty source must all be refused.
    EXPECT_FALSE(Resample(source, 0, 5, Interpolation::Bilinear, out));
    EXPECT_FALSE(Resample(source, 70000, 5, Interpolation::Bilinear, out));
    EXPECT_FALSE(Resample(Image(), 5, 5, Interpolation::Bilinear, out));
    Image part(4, 4);
    ImageRows rows(source);
    // A 4-wide window at x = 3 would reach column 7 of a 6-wide result.
    EXPECT_FALSE(ResampleInto(rows, 6, 6, Interpolation::Bilinear, 3, 0, {part.row(0), part.stride(), 4, 4}));
}
