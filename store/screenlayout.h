#pragma once

#include <string>
#include <vector>

// A rectangle of the virtual desktop in device pixels; x and y may be negative.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenRect&) const = default;
};

// One monitor: its name as the display server gives it and where it lies in the virtual desktop.
struct Monitor {
    std::string name;
    ScreenRect rect;

    bool operator==(const Monitor&) const = default;
};

// The monitors of the desktop, the primary one first. Monitors may overlap (mirrors) and leave gaps.
struct ScreenLayout {
    std::vector<Monitor> monitors;

    // One unnamed monitor of width x height at the origin: a screen known only by its size.
    static ScreenLayout Single(int width, int height);

    // The smallest rectangle holding every monitor; empty at the origin for no monitor.
    ScreenRect Bounds() const;
    // The size of Bounds(): for one monitor, its size.
    int width() const { return Bounds().width; }
    int height() const { return Bounds().height; }

    bool operator==(const ScreenLayout&) const = default;
};

// Whether a wallpaper composed for layout a fits layout b as it is. With one monitor on both sides
// only the size counts, as it always has; otherwise every monitor's name and rectangle, in order.
bool SameComposition(const ScreenLayout& a, const ScreenLayout& b);

// Every monitor bitmap's file name starts and ends with these.
inline constexpr char kMonitorBitmapPrefix[] = "Orviascape-";
inline constexpr char kMonitorBitmapSuffix[] = ".bmp";

// The file name of each monitor's own bitmap, "Orviascape-<name>.bmp": the name's bytes other than
// letters, digits, '.', '_' and '-' become '_', an empty name becomes the monitor's number, and a
// name that would repeat another monitor's gets "-2", "-3"... appended.
std::vector<std::string> MonitorBitmapNames(const ScreenLayout& layout);
