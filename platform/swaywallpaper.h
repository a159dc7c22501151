#pragma once

#include "basicdesktopwallpaper.h"

#include <QStringList>

// sway: "output * bg" sent with swaymsg to every output.
class SwayWallpaper final : public BasicDesktopWallpaper {
public:
    SwayWallpaper();

    bool apply(const std::string& bitmapPath) override;
    // Every output shows a plain black background.
    bool remove() override;

private:
    bool output(const QStringList& arguments);
};
