#pragma once

#include "basicdesktopwallpaper.h"

#include <QPoint>

#include <optional>

// Plain X11: the root window's background pixmap, set the way the classic root-window setters do,
// so that compositing managers and pseudo-transparent programs find it too.
class X11Wallpaper final : public BasicDesktopWallpaper {
public:
    X11Wallpaper();

    // Paints the bitmap centred on a pixmap of the root window's size (black around it), makes
    // that the root background, publishes it in _XROOTPMAP_ID and ESETROOT_PMAP_ID and keeps it on
    // the server after this connection closes; the pixmap an earlier setter kept is freed.
    bool apply(const std::string& bitmapPath) override;
    // The same with the spanning bitmap placed at the layout's place in the root window, which
    // spans every monitor.
    bool applyLayout(const LayoutBitmaps& bitmaps) override;
    // A solid black root background; the published pixmap is freed and the properties removed.
    bool remove() override;

private:
    // Centred without topLeft, else with its top-left corner there.
    bool show(const std::string& bitmapPath, std::optional<QPoint> topLeft);
};
