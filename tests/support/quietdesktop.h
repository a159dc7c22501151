#pragma once

#include "desktopwallpaper.h"

#include <string>

// A desktop that takes every wallpaper without doing anything: for tests of windows and dialogs
// that need a main window but do not look at the desktop.
class QuietDesktop final : public DesktopWallpaper {
public:
    bool apply(const std::string&) override { return true; }
    bool remove() override { return true; }
    std::string lastError() const override { return {}; }
    std::string name() const override { return "quiet"; }
};
