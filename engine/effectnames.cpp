/*
 * Keeps the effect names in one table built on first use; EffectIndex searches it in order,
 * comparing exactly.
 */
#include "effectnames.h"

const std::array<const char*, EffectCount>& EffectNames() {
    static const std::array<const char*, EffectCount> names = {
        "Black & White", "Blur",       "Chess Board", "Interlace",   "Mirror",          "Negative",
        "Pixelate",      "Puzzle",     "Ripples",     "Repeat Tile", "Repeat Seamless", "Rotate RGB 1",
        "Rotate RGB 2",  "Saturation", "Tiles",       "Weave",
    };
    return names;
}

int EffectIndex(const std::string& name) {
    const auto& names = EffectNames();
    // A name differing only in case, such as "blur", returns -1.
    for (int i = 0; i < EffectCount; ++i)
        if (name == names[i])
            return i;
    return -1;
}
