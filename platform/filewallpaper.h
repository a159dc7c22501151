#pragma once

#include "basicdesktopwallpaper.h"

// Only composes: the bitmap is written and nothing is told to the desktop, for users who point
// their desktop at the file themselves.
class FileWallpaper final : public BasicDesktopWallpaper {
public:
    FileWallpaper() : BasicDesktopWallpaper("file") {}

    bool apply(const std::string&) override { return true; }
    bool remove() override { return true; }
};
