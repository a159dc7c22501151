#pragma once

#include "covwallpaperpath.h"
#include "screenlayout.h"

#include <functional>
#include <string>
#include <vector>

// Whether a candidate suits the monitor it is drawn for. An empty function: every candidate does.
using CandidateFit = std::function<bool(const COVWallpaperPath&)>;

// The candidates of the category (its exact name): those a monitor with that category draws from.
// Empty when the category has none today; the monitor then draws from every candidate.
std::vector<COVWallpaperPath> MonitorCandidates(const std::vector<COVWallpaperPath>& candidates,
                                                const std::string& category);

// Whether the picture at path is shaped like the monitor: both landscape (width at least height) or
// both portrait. Only the file's headers are read; a file whose size cannot be read fits no monitor.
bool ShapedLikeMonitor(const std::string& path, const ScreenRect& monitor);

// The fit that prefers pictures shaped like the monitor.
CandidateFit ShapeFit(const ScreenRect& monitor);
