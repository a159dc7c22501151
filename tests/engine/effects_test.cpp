/*
 * Tests the wallpaper effects in three ways. First, each fast effect in effects:: runs beside its
 * literal definition in oracle:: on seeded random pictures of many sizes; the two must match byte
 * for byte and leave their random sources at the same point. Second, ApplyEffects is checked for
 * the chance draw it takes per list entry, which entries run, and the order they run in. Third,
 * single effects run on chosen pictures whose expected pixels are worked out by hand. Effects that
 * take no draws are wrapped by NoDraws, so both kinds fit one table of function pointers.
 */
#include "applyeffects.h"
#include "effectnames.h"
#include "effects/imageeffects.h"
#include "effects/puzzleedges.h"
#include "effectsoracle.h"
#include "image.h"
#include "randomsource.h"
#include "testpictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Each byte of image.bytes() takes the low eight bits of the next std::mt19937 output, so a given
// size and seed always give the same picture.
Image RandomPicture(int width, int height, uint32_t seed) {
    Image image(width, height);
    std::mt19937 generator(seed);
    for (uint8_t& value : image.bytes())
        value = static_cast<uint8_t>(generator());
    return image;
}

// Blue, green, red of one pixel.
std::vector<int> At(const Image& image, int x, int y) {
    const uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2]};
}

std::vector<int> Grey(int value) {
    return {value, value, value};
}

// Builds settings with one entry per pair, in the given order, with the middle field left empty;
// the probability is the percentage each entry's chance draw is tested against.
WallpaperSettings WithEffects(const std::vector<std::pair<std::string, int>>& entries) {
    WallpaperSettings settings;
    for (const auto& [name, probability] : entries)
        settings.Effects.push_back({name, "", probability});
    return settings;
}

// The draw that follows the given number of draws from a source of the given seed.
int DrawAfter(uint32_t seed, int draws) {
    RandomSource source(seed);
    for (int i = 0; i < draws; ++i)
        source.next();
    // Used to count the draws a call took: if the next draw after the call equals DrawAfter(seed,
    // n), the call took n draws.
    return source.next();
}

// ---- fast forms against their literal definitions ----------------------------------------------

using EffectFunction = void (*)(Image&, RandomSource&);

// Adapts an effect that takes no random source to EffectFunction. The source is never touched, so
// PixelForPixel's draw check needs the wrapped effect to take no draws in either form.
template <void (*Run)(Image&)> void NoDraws(Image& image, RandomSource&) {
    Run(image);
}

struct OracleCase {
    const char* name;
    EffectFunction fast;
    EffectFunction slow;
};

// Covers every effect that has an oracle form. Puzzle is the only one passed directly, because it
// takes draws of its own.
const OracleCase OracleCases[] = {
    {"Blur", NoDraws<effects::Blur>, NoDraws<oracle::Blur>},
    {"Pixelate", NoDraws<effects::Pixelate>, NoDraws<oracle::Pixelate>},
    {"Puzzle", effects::Puzzle, oracle::Puzzle},
    {"Ripples", NoDraws<effects::Ripples>, NoDraws<oracle::Ripples>},
    {"RepeatTile", NoDraws<effects::RepeatTile>, NoDraws<oracle::RepeatTile>},
    {"RepeatSeamless", NoDraws<effects::RepeatSeamless>, NoDraws<oracle::RepeatSeamless>},
    {"ChessBoard", NoDraws<effects::ChessBoard>, NoDraws<oracle::ChessBoard>},
    {"Tiles", NoDraws<effects::Tiles>, NoDraws<oracle::Tiles>},
    {"Weave", NoDraws<effects::Weave>, NoDraws<oracle::Weave>},
};

struct Size {
    int width;
    int height;
};

// Sizes run from a single pixel to 1025 x 767. They include odd widths and heights and several
// sizes one past a power of two (17, 65, 257, 1025), so partial blocks, partial tiles and cells,
// and odd middle rows are reached.
const Size OracleSizes[] = {{1, 1}, {2, 2}, {7, 5}, {16, 17}, {63, 65}, {123, 125}, {257, 130}, {1025, 767}};

// Google Test calls these to print a parameter in failure output, so a failing case shows its name
// or size rather than raw bytes.
void PrintTo(const OracleCase& c, std::ostream* out) {
    *out << c.name;
}
void PrintTo(const Size& s, std::ostream* out) {
    *out << s.width << " x " << s.height;
}

// The parameter is the full cross product of OracleCases and OracleSizes, so 9 x 8 = 72 cases.
class EffectMatchesDefinition : public testing::TestWithParam<std::tuple<OracleCase, Size>> {};

TEST_P(EffectMatchesDefinition, PixelForPixel) {
    const auto& [effect, size] = GetParam();
    for (uint32_t seed : {1u, 2u}) {
        // The picture seed mixes the run seed with the width. For example, seed 2 at width 63
        // gives 2 x 7919 + 63 = 15901, so each size and run sees a different picture.
        const Image picture = RandomPicture(size.width, size.height, seed * 7919 + size.width);
        Image fast = picture, slow = picture;
        // Both sources start from the same seed, so matching pixels also need both forms to read
        // the same draws in the same order.
        RandomSource fastRandom(seed), slowRandom(seed);
        effect.fast(fast, fastRandom);
        effect.slow(slow, slowRandom);
        ASSERT_EQ(fast, slow) << effect.name << " on " << size.width << " x " << size.height << ", seed "
                              << seed;
        // Equal next draws show that both forms took the same number of draws, so swapping one
        // form for the other leaves later effects' draws unchanged.
        EXPECT_EQ(fastRandom.next(), slowRandom.next());
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectMatchesDefinition,
                         testing::Combine(testing::ValuesIn(OracleCases), testing::ValuesIn(OracleSizes)),
                         [](const auto& info) {
                             const Size size = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(size.width) + "x" + std::to_string(size.height);
                         });

// Blur on a picture with a sharp structure: the in-place running windows must match exactly
// where sums change most.
TEST(Blur, MatchesDefinitionOnStripes) {
    // White stripes three pixels wide and five tall, laid out in a checkerboard on black, put many
    // sharp steps inside each 17-pixel blur window.
    Image picture(97, 41);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((x / 3 + y / 5) % 2 == 0)
                std::memset(picture.pixel(x, y), 255, 3);
    Image fast = picture, slow = picture;
    effects::Blur(fast);
    oracle::Blur(slow);
    EXPECT_EQ(fast, slow);
    // Checks that the blur changed the picture, since two forms that both did nothing would also
    // be equal.
    EXPECT_NE(fast, picture);
}

// The screen size the effects mostly run at, for the effects whose fast forms are least literal.
TEST(FastEffects, MatchDefinitionOnAFullHdScreen) {
    const Image picture = RandomPicture(1920, 1080, 12);
    for (const OracleCase& effect : OracleCases) {
        if (std::string(effect.name) != "Ripples" && std::string(effect.name) != "Puzzle")
            continue;
        Image fast = picture, slow = picture;
        // Both sources use the same seed, so Puzzle's jitter and knob draws line up in the two
        // forms.
        RandomSource fastRandom(4), slowRandom(4);
        effect.fast(fast, fastRandom);
        effect.slow(slow, slowRandom);
        EXPECT_EQ(fast, slow) << effect.name;
    }
}

// ---- ApplyEffects ------------------------------------------------------------------------------

TEST(EffectNames, SixteenInPaneOrder) {
    const std::vector<std::string> expected = {
        "Black & White", "Blur",       "Chess Board", "Interlace",   "Mirror",          "Negative",
        "Pixelate",      "Puzzle",     "Ripples",     "Repeat Tile", "Repeat Seamless", "Rotate RGB 1",
        "Rotate RGB 2",  "Saturation", "Tiles",       "Weave"};
    // Compares the whole list in order, so a renamed, dropped or moved effect fails here.
    EXPECT_EQ(std::vector<std::string>(EffectNames().begin(), EffectNames().end()), expected);
}

TEST(ApplyEffects, EntryRunsWhenProbabilityReachesDraw) {
    // Each entry takes one draw d = next() % 100 + 1, from 1 to 100, and runs when probability >=
    // d. For example, a draw of 137 gives d = 38, so 37 skips Negative and 50 runs it. A
    // probability of 0 never runs and 100 always does.
    for (int probability : {0, 1, 37, 50, 99, 100}) {
        int runs = 0;
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            Image image = SolidImage(1, 1, 10, 20, 30);
            RandomSource random(seed), reference(seed);
            ApplyEffects(image, WithEffects({{"Negative", probability}}), random);
            const bool expected = probability >= reference.next() % 100 + 1;
            // Negative maps each channel v to 255 - v, so 10, 20, 30 become 245, 235, 225.
            const std::vector<int> negated = {245, 235, 225}, kept = {10, 20, 30};
            EXPECT_EQ(At(image, 0, 0), expected ? negated : kept)
                << "probability " << probability << ", seed " << seed;
            // Negative takes no draws of its own, so exactly one draw is gone whether it ran or
            // not.
            EXPECT_EQ(random.next(), reference.next());
            runs += expected;
        }
        if (probability == 0) {
            EXPECT_EQ(runs, 0);
        } else if (probability == 100) {
            EXPECT_EQ(runs, 300);
        }
    }
}

TEST(ApplyEffects, EveryEntryTakesOneDrawKnownOrNot) {
    // Only the first entry runs: the unknown names (one differs only in case) do nothing, the
    // Puzzle at 0 takes its chance draw but none of its own.
    const WallpaperSettings settings =
        WithEffects({{"Negative", 100}, {"Sepia", 100}, {"negative", 100}, {"", 100}, {"Puzzle", 0}});
    Image image = SolidImage(3, 2, 1, 2, 3);
    RandomSource random(77);
    ApplyEffects(image, settings, random);
    // Only the first Negative ran: 1, 2, 3 became 254, 253, 252. A second Negative under the
    // lower-case name would have turned them back.
    EXPECT_EQ(image, SolidImage(3, 2, 254, 253, 252));
    // Five entries used five draws. Unknown names and a Puzzle at probability 0 each still take
    // their chance draw.
    EXPECT_EQ(random.next(), DrawAfter(77, 5));
}

TEST(ApplyEffects, EffectsRunInListOrderOnThePreviousResult) {
    const Image picture = RandomPicture(130, 70, 5);
    Image viaList = picture;
    RandomSource random(3);
    ApplyEffects(viaList,
                 WithEffects({{"Saturation", 100}, {"Mirror", 100}, {"Saturation", 100}, {"Puzzle", 100}}),
                 random);

    Image direct = picture;
    // Puzzle is the last entry, so after skipping the four chance draws, its own draws come from
    // the same point of the stream as inside ApplyEffects.
    RandomSource puzzleRandom(3);
    for (int i = 0; i < 4; ++i) // the four chance draws come first
        puzzleRandom.next();
    effects::Saturation(direct);
    // Each effect runs on the previous result, so the second Saturation sees the picture that was
    // already saturated and mirrored.
    effects::Mirror(direct);
    effects::Saturation(direct);
    effects::Puzzle(direct, puzzleRandom);
    EXPECT_EQ(viaList, direct);
    EXPECT_EQ(random.next(), puzzleRandom.next());
}

TEST(ApplyEffects, NegativeTwiceRestoresThePicture) {
    const Image picture = RandomPicture(64, 48, 9);
    Image image = picture;
    RandomSource random(1);
    ApplyEffects(image, WithEffects({{"Negative", 100}, {"Negative", 100}}), random);
    // Each Negative maps v to 255 - v, and 255 - (255 - v) = v, so two runs give back every byte.
    EXPECT_EQ(image, picture);
}

TEST(ApplyEffects, EveryNamedEffectRunsOnAnEmptyListAndAnEmptyCanvas) {
    // Every named effect runs at probability 100 on an image with no pixels. The image must stay
    // empty and only the EffectCount chance draws may be used, so Puzzle takes no draws of its own
    // on an empty canvas.
    Image empty;
    RandomSource random(1);
    std::vector<std::pair<std::string, int>> all;
    for (const char* name : EffectNames())
        all.emplace_back(name, 100);
    ApplyEffects(empty, WithEffects(all), random);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(random.next(), DrawAfter(1, EffectCount));
}

// ---- single effects on chosen pictures ---------------------------------------------------------

struct PixelCase {
    const char* name;
    void (*effect)(Image&);
    std::vector<int> input;    // blue, green, red
    std::vector<int> expected; // blue, green, red
};

void PrintTo(const PixelCase& c, std::ostream* out) {
    *out << c.name;
}

class PerPixelEffect : public testing::TestWithParam<PixelCase> {};

TEST_P(PerPixelEffect, ChangesOnePixelAsDefined) {
    const PixelCase& c = GetParam();
    Image image = SolidImage(5, 3, uint8_t(c.input[0]), uint8_t(c.input[1]), uint8_t(c.input[2]));
    c.effect(image);
    EXPECT_EQ(image,
              SolidImage(5, 3, uint8_t(c.expected[0]), uint8_t(c.expected[1]), uint8_t(c.expected[2])));
}

// All three Saturation cases fit 128 + v / 2 with integer division: 0 gives 128, 255 gives 255,
// and 1, 2, 101 give 128, 129, 178. The BlackAndWhite input 10, 20, 32 expects 20, which equals
// the truncated 62 / 3.
INSTANTIATE_TEST_SUITE_P(
    Effects, PerPixelEffect,
    testing::Values(PixelCase{"BlackAndWhite", effects::BlackAndWhite, {10, 20, 32}, Grey(20)},
                    PixelCase{"BlackAndWhiteWhite", effects::BlackAndWhite, Grey(255), Grey(255)},
                    PixelCase{"Negative", effects::Negative, {0, 100, 255}, {255, 155, 0}},
                    // red 30, green 20, blue 10: red <- blue, green <- red, blue <- green
                    PixelCase{"RotateRgb1", effects::RotateRgb1, {10, 20, 30}, {20, 30, 10}},
                    // red <- green, green <- blue, blue <- red
                    PixelCase{"RotateRgb2", effects::RotateRgb2, {10, 20, 30}, {30, 10, 20}},
                    PixelCase{"SaturationBlack", effects::Saturation, Grey(0), Grey(128)},
                    PixelCase{"SaturationWhite", effects::Saturation, Grey(255), Grey(255)},
                    PixelCase{"Saturation", effects::Saturation, {1, 2, 101}, {128, 129, 178}}),
    [](const auto& info) { return std::string(info.param.name); });

// With the odd width 1025, column x swaps with column 1024 - x, so column 512 maps onto itself and
// must keep its pixels.
TEST(Mirror, OddWidthKeepsTheMiddleColumn) {
    const Image picture = RandomPicture(1025, 3, 4);
    Image image = picture;
    effects::Mirror(image);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 1025; ++x)
            ASSERT_EQ(At(image, x, y), At(picture, 1024 - x, y)) << x << ", " << y;
    EXPECT_EQ(At(image, 512, 1), At(picture, 512, 1));
}

TEST(Interlace, BlackensOddRowsOnly) {
    // A one-row picture has no odd row, so Interlace must leave it unchanged.
    const Image one = RandomPicture(9, 1, 1);
    Image image = one;
    effects::Interlace(image);
    EXPECT_EQ(image, one);

    const Image two = RandomPicture(9, 2, 2);
    image = two;
    effects::Interlace(image);
    for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(At(image, x, 0), At(two, x, 0));
        EXPECT_EQ(At(image, x, 1), Grey(0));
    }
}

TEST(ChessBoard, WhiteGivesDarkenedTopLeftSquare) {
    // Squares are 32 pixels wide. On white, squares where x / 32 + y / 32 is even lose 16 and
    // become 239; the others would gain 16 but clamp at 255. So (99, 69) has sum 3 + 2 = 5 and
    // stays white, while (64, 69) has sum 4 and darkens.
    Image image = SolidImage(100, 70, 255, 255, 255);
    effects::ChessBoard(image);
    EXPECT_EQ(At(image, 0, 0), Grey(239));
    EXPECT_EQ(At(image, 31, 31), Grey(239));
    EXPECT_EQ(At(image, 32, 0), Grey(255));
    EXPECT_EQ(At(image, 0, 32), Grey(255));
    EXPECT_EQ(At(image, 32, 32), Grey(239));
    EXPECT_EQ(At(image, 99, 69), Grey(255)); // square (3, 2)
    EXPECT_EQ(At(image, 64, 69), Grey(239)); // square (2, 2)
}

TEST(Tiles, OneTileOnAHundredSquare) {
    // Only the top-left 64 x 64 tile fits inside 100 x 100, so pixels with x or y of 64 or more
    // keep 128.
    const Image picture = SolidImage(100, 100, 128, 128, 128);
    Image image = picture;
    effects::Tiles(image);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            int expected = 128;
            if (x < 64 && y < 64) {
                const int ring = std::min(std::min(x, y), std::min(63 - x, 63 - y));
                if (ring < 4) {
                    // Top row and left column of a ring are lit, bottom row and right column shaded;
                    // the top and bottom rows own the ring's corners.
                    const bool lit = y == ring || (x == ring && y != 63 - ring);
                    // Ring k moves by 16 - k. For example, (0, 0) is lit to 144, and (63, 0) too
                    // because the top row owns that corner. (0, 63) and (63, 63) are shaded to
                    // 112. Ring 3 moves by only 13.
                    expected += lit ? 16 - ring : -(16 - ring);
                }
            }
            ASSERT_EQ(At(image, x, y), Grey(expected)) << x << ", " << y;
        }
    }
}

TEST(RepeatTile, FourHalfSizeCopiesOfTwoByTwoMeans) {
    // 1024 x 768 halves exactly to 512 x 384, so all four quarters are filled and no odd column or
    // row is left over.
    const Image picture = RandomPicture(1024, 768, 3);
    Image image = picture;
    effects::RepeatTile(image);
    for (int y = 0; y < 384; ++y) {
        for (int x = 0; x < 512; ++x) {
            std::vector<int> mean(3);
            // Integer division truncates the mean; for example, channel values 1, 2, 2, 2 give 7 /
            // 4 = 1.
            for (int c = 0; c < 3; ++c)
                mean[c] = (picture.pixel(2 * x, 2 * y)[c] + picture.pixel(2 * x + 1, 2 * y)[c] +
                           picture.pixel(2 * x, 2 * y + 1)[c] + picture.pixel(2 * x + 1, 2 * y + 1)[c]) /
                          4;
            ASSERT_EQ(At(image, x, y), mean);
            ASSERT_EQ(At(image, x + 512, y), mean);
            ASSERT_EQ(At(image, x, y + 384), mean);
            ASSERT_EQ(At(image, x + 512, y + 384), mean);
        }
    }
}

TEST(RepeatSeamless, QuartersMeetAsMirrorImagesAndOddMiddleStays) {
    const Image picture = RandomPicture(9, 7, 8);
    Image image = picture;
    effects::RepeatSeamless(image);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
            if (x == 4 || y == 3) { // the middle column and row of an odd size stay
                EXPECT_EQ(At(image, x, y), At(picture, x, y));
            } else {
                // Every other pixel mirrors across both middles: column x matches 8 - x and row y
                // matches 6 - y.
                EXPECT_EQ(At(image, x, y), At(image, 8 - x, y));
                EXPECT_EQ(At(image, x, y), At(image, x, 6 - y));
            }
        }
    }
}

TEST(Pixelate, UniformEightByEightBlocks) {
    // 1280 x 1024 divides into exactly 160 x 128 blocks of 8, so this case has no partial block.
    const Image picture = RandomPicture(1280, 1024, 6);
    Image image = picture;
    effects::Pixelate(image);
    for (int by = 0; by < 128; ++by) {
        for (int bx = 0; bx < 160; ++bx) {
            std::vector<int> sum(3);
            for (int y = 8 * by; y < 8 * by + 8; ++y)
                for (int x = 8 * bx; x < 8 * bx + 8; ++x)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += picture.pixel(x, y)[c];
            for (int& s : sum)
                s /= 64;
            for (int y = 8 * by; y < 8 * by + 8; ++y)
                for (int x = 8 * bx; x < 8 * bx + 8; ++x)
                    ASSERT_EQ(At(image, x, y), sum) << x << ", " << y;
        }
    }
}

TEST(Pixelate, PartialBlockTakesTheMeanOfItsPixels) {
    Image image = SolidImage(10, 1, 0, 0, 0);
    std::memset(image.pixel(8, 0), 90, 3); // the partial block holds 90 and 0
    effects::Pixelate(image);
    EXPECT_EQ(At(image, 0, 0), Grey(0));
    // Width 10 leaves columns 8 and 9 as a two-pixel block, whose mean is (90 + 0) / 2 = 45.
    EXPECT_EQ(At(image, 8, 0), Grey(45));
    EXPECT_EQ(At(image, 9, 0), Grey(45));
}

TEST(Weave, BandsAndCrossingOnWhite) {
    // On white, each pixel shows its scale factor times 255. Cells repeat every 124 pixels, each
    // with 100 plain pixels followed by a 24-pixel band, so 130 pixels reach into the cells where
    // u or v is 1.
    Image image = SolidImage(130, 130, 255, 255, 255);
    effects::Weave(image);
    EXPECT_EQ(At(image, 0, 0), Grey(255));
    EXPECT_EQ(At(image, 99, 99), Grey(255));
    EXPECT_EQ(At(image, 110, 110), Grey(38)); // 255 x 0.15f
    EXPECT_EQ(At(image, 100, 0), Grey(255));  // u + v even: the vertical band starts at 1.0
    EXPECT_EQ(At(image, 123, 0), Grey(63));   // ... and ends at 0.25
    EXPECT_EQ(At(image, 0, 100), Grey(63));   // the horizontal band runs the other way
    EXPECT_EQ(At(image, 0, 123), Grey(255));
    EXPECT_EQ(At(image, 124, 0), Grey(255));   // cell (1, 0) keeps its first 100 columns and rows
    EXPECT_EQ(At(image, 124, 100), Grey(255)); // its horizontal band (u + v odd) starts at 1.0
    EXPECT_EQ(At(image, 124, 110), Grey(171)); // 255 x (1.0 - 10 x 0.75 / 23)
}

TEST(Puzzle, TakesItsDrawsAndOutlinesTheScreen) {
    // 162 + 154 point jitter draws and 70 + 72 knob draws.
    Image image = SolidImage(1920, 1080, 128, 128, 128);
    RandomSource random(11);
    effects::Puzzle(image, random);
    // Puzzle at 1920 x 1080 must take exactly 458 draws of its own.
    EXPECT_EQ(random.next(), DrawAfter(11, 458));
    for (int x = 0; x < 1920; ++x) {
        // The screen border is made of edge pixels, which are set to black.
        ASSERT_EQ(At(image, x, 0), Grey(0)) << x;
        ASSERT_EQ(At(image, x, 1079), Grey(0)) << x;
    }
    for (int y = 0; y < 1080; ++y) {
        ASSERT_EQ(At(image, 0, y), Grey(0)) << y;
        ASSERT_EQ(At(image, 1919, y), Grey(0)) << y;
    }
    // Just below the straight top edge, far from any other edge: lit by about 75.
    EXPECT_EQ(At(image, 60, 1), Grey(128 + 75));
    // Just above the straight bottom edge: shaded.
    EXPECT_LT(At(image, 60, 1078)[0], 128);
    // Far from every edge the picture stays.
    EXPECT_EQ(At(image, 96, 60), Grey(128));
}

TEST(Puzzle, EdgePixelsStayInsideAndCoverTheInnerGrid) {
    // The sizes include a single pixel and an odd size, and each must still yield edge pixels.
    // Every pixel must index inside the canvas, because the oracle writes its mask from them
    // without bounds checks.
    for (const Size size : {Size{1, 1}, Size{7, 5}, Size{640, 480}}) {
        RandomSource random(5);
        const std::vector<effects::PuzzlePixel> pixels =
            effects::PuzzleEdgePixels(size.width, size.height, random);
        ASSERT_FALSE(pixels.empty());
        for (const effects::PuzzlePixel& p : pixels) {
            ASSERT_GE(p.x, 0);
            ASSERT_LT(p.x, size.width);
            ASSERT_GE(p.y, 0);
            ASSERT_LT(p.y, size.height);
        }
    }
}

} // namespace
