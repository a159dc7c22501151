#pragma once

#include "covwallpaperpath.h"
#include "wallpapersettings.h"

#include <cstdint>

// What the wallpaper changer remembers between changes.
struct ChangerState {
    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;
    // The wallpaper installed last (or restored at start), and the settings it was composed with.
    COVWallpaperPath CurrentWallpaper;
    WallpaperSettings CurrentSettings;
    // Rotation ticks since the interval last ran out.
    int32_t MinuteCounter = 0;
    // Length of the last candidate list.
    int32_t CandidateCount = 0;
};
