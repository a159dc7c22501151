#pragma once

#include "basicdesktopwallpaper.h"

#include <QStringList>

// Any Wayland compositor with the layer-shell protocol (zwlr_layer_shell_v1): river, labwc, Wayfire,
// niri, Hyprland without hyprpaper, sway... One swaybg shows the bitmaps, centred, on its outputs;
// each change starts a new one and ends the previous one once the new one has drawn. The swaybg
// stays when the program ends; only remove() ends it.
class WlrootsWallpaper : public BasicDesktopWallpaper {
public:
    // name: the backend's name in messages, for the desktops that use this one as their way. sway:
    // the compositor is sway, whose own swaybg (of "output * bg") would cover ours: it is ended once
    // ours has drawn.
    explicit WlrootsWallpaper(std::string name = "wlroots", bool sway = false);

    // Every output shows the bitmap.
    bool apply(const std::string& bitmapPath) override;
    // Each output shows its own bitmap.
    bool applyLayout(const LayoutBitmaps& bitmaps) override;
    int bitmapsWanted() const override { return MonitorBitmaps; }
    // Ends the swaybg: the compositor's own background shows.
    bool remove() override;

private:
    bool show(const QStringList& arguments, int outputs);

    bool m_sway;
};
