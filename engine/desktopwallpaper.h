#pragma once

#include <string>

// Tells the desktop which bitmap to show. One implementation per kind of desktop.
class DesktopWallpaper {
public:
    virtual ~DesktopWallpaper() = default;

    // Shows the bitmap at path as the wallpaper, centred (it already has the screen's size).
    virtual bool apply(const std::string& bitmapPath) = 0;
    // Shows the desktop without a wallpaper.
    virtual bool remove() = 0;
    // Why the last call failed, in words for the user; empty after a success.
    virtual std::string lastError() const = 0;
    // The backend's name as the Backend setting spells it ("gnome", "kde", "x11", ...).
    virtual std::string name() const = 0;
};
