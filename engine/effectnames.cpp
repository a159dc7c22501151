#include "effectnames.h"

const std::array<const char*, EffectCount>& EffectNames() {
    static const std::array<const char*, EffectCount> names = {
        "Black & White", "Blur",       "Chess Board", "Interlace",   "Mirror",          "Negative",
        "Pixelate",      "Puzzle",     "Ripples",     "Repeat Tile", "Repeat Seamless", "Rotate RGB 1",
        "Rotate RGB 2",  "Saturation", "Tiles",       "Weave",
    };
    return names;
}
