#pragma once

#include "covwallpaperpath.h"
#include "settingsbackend.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The wallpapers of the monitors after the first when each monitor shows its own, stored beside the
// last wallpaper (which stays the first monitor's) under each monitor's name as the screen layout
// gives it: section DesktopWallpapers, values "LastWallpaperPathFile-<name>" and
// "LastWallpaperPathCategory-<name>". The names are listed in "MonitorWallpaperNames", the one stored
// last at the end; values of monitors that are gone are kept, up to kMaxMonitorNames names, the
// oldest dropped first (its values emptied).
inline constexpr size_t kMaxMonitorNames = 16;

using NamedWallpaper = std::pair<std::string, COVWallpaperPath>;

// Every monitor's stored wallpaper by name; a name whose path is empty is left out.
std::map<std::string, COVWallpaperPath> ReadMonitorWallpapers(SettingsBackend& backend);

// Stores the wallpapers under their monitors' names, the names moved to the end of the list. False
// when a value could not be written.
bool WriteMonitorWallpapers(SettingsBackend& backend, const std::vector<NamedWallpaper>& wallpapers);
