#pragma once

#include "composewallpaper.h"
#include "desktopwallpaper.h"
#include "monitorcomposer.h"
#include "randomsource.h"
#include "screenlayout.h"
#include "wallpapersettings.h"

#include <functional>
#include <string>
#include <vector>

// How a source picture becomes the bitmap file; ComposeWallpaper in the program, a stand-in in tests.
using ComposeFunction = std::function<bool(const std::string& source, const std::string& target,
                                           const WallpaperSettings& settings, int width, int height,
                                           RandomSource& random, std::string* error)>;

// Puts composed wallpapers on the desktop through one fixed bitmap file and, with several monitors,
// the monitors' own bitmaps beside it.
class WallpaperInstaller {
    // What the last installation composed, for ApplyAgain.
    enum class LastComposed { Nothing, Single, Layout };

public:
    WallpaperInstaller(DesktopWallpaper& desktop, RandomSource& random,
                       std::string bitmapPath = DefaultBitmapPath(),
                       ComposeFunction compose = ComposeWallpaper);

    // Composes source into the bitmap, then tells the desktop to show the bitmap whatever the
    // composition gave, so a failed composition leaves the previous picture on the desktop.
    // True only when both the composition and the desktop succeeded. A composition that throws
    // (no memory for the picture, say) has failed, its reason in lastError.
    bool InstallWallpaper(const std::string& source, const WallpaperSettings& settings, int width,
                          int height);
    // The wallpaper of a layout: pictures holds one picture for every monitor or one per monitor.
    // One monitor is the single bitmap above, at the monitor's size. Several monitors are composed
    // each at its own size, and the bitmaps the desktop wants are written: the spanning one at
    // bitmapPath(), the monitors' own beside it as "Orviascape-<name>.bmp". Monitor bitmaps not
    // written by this call (monitors gone, or a desktop that does not want them) are removed.
    bool InstallWallpaper(const std::vector<MonitorPicture>& pictures, const ScreenLayout& layout);
    // Tells the desktop again to show the bitmaps the last installation composed, as they are: for a
    // desktop that refused them. False, with nothing done, when the last installation composed
    // nothing.
    bool ApplyAgain();
    bool CanApplyAgain() const { return m_lastComposed != LastComposed::Nothing; }
    // Shows the desktop without a wallpaper; the bitmap stays where it is.
    bool RemoveWallpaper();

    // Why the last call failed, in words for the user; empty after a success.
    const std::string& lastError() const { return m_lastError; }
    const std::string& bitmapPath() const { return m_bitmapPath; }

    // $XDG_DATA_HOME/backgrounds/Orviascape.bmp, with XDG_DATA_HOME defaulting to $HOME/.local/share.
    static std::string DefaultBitmapPath();

private:
    bool InstallLayout(const std::vector<MonitorPicture>& pictures, const ScreenLayout& layout);
    // Clears the last error and makes the bitmap's folder when it is missing.
    void StartInstall();
    // Adds why the desktop refused the wallpaper to the last error.
    void AppendDesktopError();
    void RemoveMonitorBitmapsExcept(const std::vector<std::string>& kept);

    DesktopWallpaper& m_desktop;
    RandomSource& m_random;
    std::string m_bitmapPath;
    ComposeFunction m_compose;
    std::string m_lastError;
    LastComposed m_lastComposed = LastComposed::Nothing;
    LayoutBitmaps m_lastBitmaps;
};
