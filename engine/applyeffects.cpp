#include "applyeffects.h"

// Placeholder until the image effects land: the canvas passes through unchanged.
void ApplyEffects(Image&, const WallpaperSettings&, RandomSource&) {}
