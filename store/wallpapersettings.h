#pragma once

#include "covcategory.h"
#include "coveffect.h"

#include <string>
#include <vector>

// Everything one composition needs to know about the wallpaper's category.
struct WallpaperSettings {
    int32_t ResizePosition = RP_BestFit;
    int32_t ResizeQuality = RQ_Best;
    std::string BackgroundColor;
    std::vector<COVEffect> Effects;
    COVCategory AllCategories;
};
