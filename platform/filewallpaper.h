#pragma once

#include "basicdesktopwallpaper.h"

// Only composes: the bitmap is written and nothing is told to the desktop, for users who point
// their desktop at the file themselves; with several monitors at the spanning bitmap or each
// monitor's own, so both are written.
class FileWallpaper final : public BasicDesktopWallpaper {
public:
    FileWallpaper() : BasicDesktopWallpaper("file") {}

    bool apply(const std::string&) override { return true; }
    bool applyLayout(const LayoutBitmaps&) override { return true; }
    int bitmapsWanted() const override { return SpanningBitmap | MonitorBitmaps; }
    bool remove() override { return true; }
};
