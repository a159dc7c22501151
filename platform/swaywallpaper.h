#pragma once

#include "basicdesktopwallpaper.h"

#include <QString>
#include <QStringList>

// sway: "output * bg" sent with swaymsg to every output, or "output NAME bg" to each.
class SwayWallpaper final : public BasicDesktopWallpaper {
public:
    SwayWallpaper();

    bool apply(const std::string& bitmapPath) override;
    // Each output shows its own bitmap, centred.
    bool applyLayout(const LayoutBitmaps& bitmaps) override;
    int bitmapsWanted() const override { return MonitorBitmaps; }
    // Every output shows a plain black background.
    bool remove() override;

private:
    bool output(const QString& name, const QStringList& arguments);
    bool background(const QString& name, const std::string& bitmapPath);
};
