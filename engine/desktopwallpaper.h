#pragma once

#include "screenlayout.h"

#include <string>
#include <vector>

// The bitmaps composed for a layout of several monitors.
struct LayoutBitmaps {
    struct MonitorBitmap {
        std::string name; // as the display server names the monitor
        ScreenRect rect;
        std::string path; // the monitor's own bitmap, of its size
    };

    // The layout's bounding box, each monitor's picture in its rectangle and black between them.
    std::string spanningPath;
    ScreenRect bounds;
    std::vector<MonitorBitmap> monitors;
};

// Tells the desktop which bitmap to show. One implementation per kind of desktop.
class DesktopWallpaper {
public:
    // The bitmaps a desktop shows for several monitors: the spanning one, the monitors' own, or both.
    enum Bitmaps { SpanningBitmap = 1, MonitorBitmaps = 2 };

    virtual ~DesktopWallpaper() = default;

    // Shows the bitmap at path as the wallpaper, centred (it already has the screen's size).
    virtual bool apply(const std::string& bitmapPath) = 0;
    // Shows the wallpaper of several monitors. Only the bitmaps that bitmapsWanted() names are
    // written before the call. By default the spanning bitmap is applied as one picture.
    virtual bool applyLayout(const LayoutBitmaps& bitmaps) { return apply(bitmaps.spanningPath); }
    virtual int bitmapsWanted() const { return SpanningBitmap; }
    // Shows the desktop without a wallpaper.
    virtual bool remove() = 0;
    // Why the last call failed, in words for the user; empty after a success.
    virtual std::string lastError() const = 0;
    // The backend's name as the Backend setting spells it ("gnome", "kde", "x11", ...).
    virtual std::string name() const = 0;
};
