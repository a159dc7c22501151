#pragma once

#include "basicdesktopwallpaper.h"

#include <QList>
#include <QString>

// KDE Plasma: a script run by the Plasma shell through its D-Bus scripting interface
// (org.kde.plasmashell /PlasmaShell org.kde.PlasmaShell.evaluateScript) on the session bus.
class KdeWallpaper final : public BasicDesktopWallpaper {
public:
    KdeWallpaper();

    // Every desktop gets the image plugin showing the bitmap, centred.
    bool apply(const std::string& bitmapPath) override;
    // Every desktop shows the bitmap of the monitor its screen is, centred.
    bool applyLayout(const LayoutBitmaps& bitmaps) override;
    int bitmapsWanted() const override { return MonitorBitmaps; }
    // Every desktop gets the plain colour plugin, so no picture is shown.
    bool remove() override;

    // A monitor's bitmap and the top-left corner of its screen.
    struct ScreenBitmap {
        int x;
        int y;
        QString path;
    };

    // The scripts sent to the shell; public so that their text can be checked.
    static QString ApplyScript(const QString& bitmapPath);
    static QString ApplyLayoutScript(const QList<ScreenBitmap>& bitmaps);
    static QString RemoveScript();

private:
    bool evaluate(const QString& script);
};
