#pragma once

#include "basicdesktopwallpaper.h"

#include <QString>
#include <QStringList>

// The lock screen of KDE Plasma: the screen locker's wallpaper plug-in org.kde.image showing the
// bitmap, written to kscreenlockerrc with kwriteconfig6, or kwriteconfig5 for Plasma 5. The locker
// reads it each time the screen is locked.
class KdeLockScreen final : public BasicDesktopWallpaper {
public:
    KdeLockScreen();

    bool apply(const std::string& bitmapPath) override;
    // The locker's own default wallpaper comes back.
    bool remove() override;

private:
    bool write(const QStringList& groups, const QString& key, const QString& value);
};
