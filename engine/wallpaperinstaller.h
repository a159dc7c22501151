#pragma once

#include "composewallpaper.h"
#include "desktopwallpaper.h"
#include "randomsource.h"
#include "wallpapersettings.h"

#include <functional>
#include <string>

// How a source picture becomes the bitmap file; ComposeWallpaper in the program, a stand-in in tests.
using ComposeFunction = std::function<bool(const std::string& source, const std::string& target,
                                           const WallpaperSettings& settings, int width, int height,
                                           RandomSource& random, std::string* error)>;

// Puts composed wallpapers on the desktop through one fixed bitmap file.
class WallpaperInstaller {
public:
    WallpaperInstaller(DesktopWallpaper& desktop, RandomSource& random,
                       std::string bitmapPath = DefaultBitmapPath(),
                       ComposeFunction compose = ComposeWallpaper);

    // Composes source into the bitmap, then tells the desktop to show the bitmap whatever the
    // composition gave, so a failed composition leaves the previous picture on the desktop.
    // True only when both the composition and the desktop succeeded.
    bool InstallWallpaper(const std::string& source, const WallpaperSettings& settings, int width,
                          int height);
    // Shows the desktop without a wallpaper; the bitmap stays where it is.
    bool RemoveWallpaper();

    // Why the last call failed, in words for the user; empty after a success.
    const std::string& lastError() const { return m_lastError; }
    const std::string& bitmapPath() const { return m_bitmapPath; }

    // $XDG_DATA_HOME/backgrounds/Orviascape.bmp, with XDG_DATA_HOME defaulting to $HOME/.local/share.
    static std::string DefaultBitmapPath();

private:
    DesktopWallpaper& m_desktop;
    RandomSource& m_random;
    std::string m_bitmapPath;
    ComposeFunction m_compose;
    std::string m_lastError;
};
