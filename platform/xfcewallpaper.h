#pragma once

#include "basicdesktopwallpaper.h"

#include <QString>
#include <QStringList>

// XFCE: the xfdesktop properties of the xfconf channel "xfce4-desktop", written through xfconf-query.
// xfdesktop keeps one property set per screen, monitor and workspace, named after the monitor, so
// every existing /backdrop/.../last-image is written, whatever the monitors are called.
class XfceWallpaper final : public BasicDesktopWallpaper {
public:
    XfceWallpaper();

    // Every last-image names the bitmap and every image-style is centred.
    bool apply(const std::string& bitmapPath) override;
    // Each monitor's last-image properties (of every workspace) name that monitor's bitmap, centred;
    // a monitor without properties gets them for the screens and workspaces the others have. The
    // properties of monitors not in the layout stay as they are.
    bool applyLayout(const LayoutBitmaps& bitmaps) override;
    int bitmapsWanted() const override { return MonitorBitmaps; }
    // Every image-style is "none".
    bool remove() override;

private:
    bool query(const QStringList& arguments, QString* output = nullptr);
    bool lastImageProperties(QStringList* properties);
    bool setLastImage(const QString& property, const QString& path);
    bool setImageStyle(const QString& lastImage, int style);
};
