#pragma once

#include "wallpapersettings.h"

class Image;
class RandomSource;

// Gives every effect of the settings its chance (one draw each, in list order) and runs the
// chosen ones on the canvas, each on the previous one's result.
void ApplyEffects(Image& canvas, const WallpaperSettings& settings, RandomSource& random);
