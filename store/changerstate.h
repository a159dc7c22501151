#pragma once

#include "covwallpaperpath.h"
#include "screenlayout.h"
#include "wallpapersettings.h"

#include <cstdint>
#include <map>
#include <string>

// What the wallpaper changer remembers between changes.
struct ChangerState {
    // The monitors every composition is made for; with one monitor, the screen's size.
    ScreenLayout Screen;
    // The wallpaper installed last (or restored at start), and the settings it was composed with.
    // With a wallpaper of its own on each monitor, this is the first monitor's.
    COVWallpaperPath CurrentWallpaper;
    WallpaperSettings CurrentSettings;
    // With a wallpaper of its own on each monitor, the wallpapers of the monitors after the first by
    // the monitors' names, as stored in the settings (monitorwallpapers.h): also of monitors that are
    // not plugged in now.
    std::map<std::string, COVWallpaperPath> MonitorWallpapers;
    // Rotation ticks since the interval last ran out.
    int32_t MinuteCounter = 0;
    // Length of the last candidate list.
    int32_t CandidateCount = 0;
};
