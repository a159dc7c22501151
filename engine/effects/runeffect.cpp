/*
 * Runs one of 16 picture effects by index through a table of a single signature. Effects that take
 * no random draws are wrapped to ignore the RandomSource, and Puzzle receives it.
 */
#include "image.h"
#include "imageeffects.h"
#include "randomsource.h"

#include <array>

namespace effects {
namespace {

using Effect = void (*)(Image&, RandomSource&);

template <void (*Run)(Image&)> void WithoutDraws(Image& image, RandomSource&) {
    Run(image);
}

// In the order of EffectNames().
constexpr std::array<Effect, 16> Effects = {
    WithoutDraws<BlackAndWhite>,  WithoutDraws<Blur>,
    WithoutDraws<ChessBoard>,     WithoutDraws<Interlace>,
    WithoutDraws<Mirror>,         WithoutDraws<Negative>,
    WithoutDraws<Pixelate>,       Puzzle,
    WithoutDraws<Ripples>,        WithoutDraws<RepeatTile>,
    WithoutDraws<RepeatSeamless>, WithoutDraws<RotateRgb1>,
    WithoutDraws<RotateRgb2>,     WithoutDraws<Saturation>,
    WithoutDraws<Tiles>,          WithoutDraws<Weave>,
};

} // namespace

void RunEffect(int index, Image& image, RandomSource& random) {
    // An index outside 0 .. 15 leaves the picture unchanged.
    if (index >= 0 && index < static_cast<int>(Effects.size()))
        Effects[index](image, random);
}

} // namespace effects
