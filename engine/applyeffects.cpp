#include "applyeffects.h"

#include "effectnames.h"
#include "effects/imageeffects.h"
#include "image.h"
#include "randomsource.h"

#include <array>
#include <string>

namespace {

using Effect = void (*)(Image&, RandomSource&);

template <void (*Run)(Image&)> void WithoutDraws(Image& image, RandomSource&) {
    Run(image);
}

// In the order of EffectNames().
constexpr std::array<Effect, EffectCount> Effects = {
    WithoutDraws<effects::BlackAndWhite>,  WithoutDraws<effects::Blur>,
    WithoutDraws<effects::ChessBoard>,     WithoutDraws<effects::Interlace>,
    WithoutDraws<effects::Mirror>,         WithoutDraws<effects::Negative>,
    WithoutDraws<effects::Pixelate>,       effects::Puzzle,
    WithoutDraws<effects::Ripples>,        WithoutDraws<effects::RepeatTile>,
    WithoutDraws<effects::RepeatSeamless>, WithoutDraws<effects::RotateRgb1>,
    WithoutDraws<effects::RotateRgb2>,     WithoutDraws<effects::Saturation>,
    WithoutDraws<effects::Tiles>,          WithoutDraws<effects::Weave>,
};

const Effect* FindEffect(const std::string& name) {
    const auto& names = EffectNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (name == names[i])
            return &Effects[i];
    return nullptr;
}

} // namespace

void ApplyEffects(Image& canvas, const WallpaperSettings& settings, RandomSource& random) {
    for (const COVEffect& entry : settings.Effects) {
        // Every entry takes its draw, whether it runs or not and whether its name is known or not.
        const int draw = random.next();
        if (entry.ActiveProbability < draw % 100 + 1)
            continue;
        if (const Effect* effect = FindEffect(entry.Name))
            (*effect)(canvas, random);
    }
}
