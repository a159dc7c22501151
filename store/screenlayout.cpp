/*
 * Covers the geometry of the monitor layout and the names of the per-monitor bitmap files. Bounds
 * folds every monitor's rectangle into one, and SameComposition decides whether a composed
 * wallpaper still fits. MonitorBitmapNames turns display-server names into distinct file names,
 * keeping those already given in a set.
 */
#include "screenlayout.h"

#include <algorithm>
#include <cstdint>
#include <set>

ScreenLayout ScreenLayout::Single(int width, int height) {
    return ScreenLayout{{Monitor{"", ScreenRect{0, 0, width, height}}}};
}

ScreenRect ScreenLayout::Bounds() const {
    if (monitors.empty())
        return {};
    // 64-bit sums: a monitor far from the origin cannot overflow its right or bottom edge.
    int64_t left = monitors.front().rect.x, top = monitors.front().rect.y;
    // The bounds start from the first monitor, not from zeros, so a layout lying away from the
    // origin keeps its true bounds. For example, monitors at (0,0) 1920x1080 and (-1280,0)
    // 1280x1024 give left -1280 and right 1920: width 3200, height 1080.
    int64_t right = left + monitors.front().rect.width, bottom = top + monitors.front().rect.height;
    for (const Monitor& monitor : monitors) {
        const ScreenRect& r = monitor.rect;
        left = std::min<int64_t>(left, r.x);
        top = std::min<int64_t>(top, r.y);
        right = std::max<int64_t>(right, int64_t(r.x) + r.width);
        bottom = std::max<int64_t>(bottom, int64_t(r.y) + r.height);
    }
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

bool SameComposition(const ScreenLayout& a, const ScreenLayout& b) {
    // Two single monitors match by size alone, so a renamed or moved monitor still fits.
    if (a.monitors.size() == 1 && b.monitors.size() == 1)
        return a.monitors[0].rect.width == b.monitors[0].rect.width &&
               a.monitors[0].rect.height == b.monitors[0].rect.height;
    return a == b;
}

std::vector<std::string> MonitorBitmapNames(const ScreenLayout& layout) {
    std::vector<std::string> names;
    std::set<std::string> taken;
    for (size_t i = 0; i < layout.monitors.size(); ++i) {
        std::string safe = layout.monitors[i].name;
        for (char& c : safe) {
            // Tested byte by byte: each byte of a multi-byte UTF-8 character becomes its own '_'.
            const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                              c == '.' || c == '_' || c == '-';
            if (!kept)
                c = '_';
        }
        if (safe.empty())
            safe = std::to_string(i + 1);
        std::string name = kMonitorBitmapPrefix + safe + kMonitorBitmapSuffix;
        // For example, "HDMI:1" and "HDMI/1" both give "Orviascape-HDMI_1.bmp", so the second
        // becomes "Orviascape-HDMI_1-2.bmp"; n keeps rising while a name is taken.
        for (int n = 2; taken.count(name); ++n)
            name = kMonitorBitmapPrefix + safe + "-" + std::to_string(n) + kMonitorBitmapSuffix;
        taken.insert(name);
        names.push_back(name);
    }
    return names;
}
