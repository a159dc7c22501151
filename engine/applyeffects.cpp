#include "applyeffects.h"

#include "effectnames.h"
#include "effects/imageeffects.h"
#include "randomsource.h"

void ApplyEffects(Image& canvas, const WallpaperSettings& settings, RandomSource& random) {
    for (const COVEffect& entry : settings.Effects) {
        // Every entry takes its draw, whether it runs or not and whether its name is known or not.
        const int draw = random.next();
        if (entry.ActiveProbability >= draw % 100 + 1)
            effects::RunEffect(EffectIndex(entry.Name), canvas, random);
    }
}
