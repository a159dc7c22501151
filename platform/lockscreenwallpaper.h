#pragma once

#include "desktopwallpaper.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

class SettingsBackend;

// A desktop's backend that also shows every wallpaper on the desktop's lock screen while the setting
// LockScreen of section Desktop is on (read at each call): the same bitmap once the desktop took it,
// with several monitors the first monitor's. Removing the wallpaper removes the lock screen's too.
class LockScreenWallpaper final : public DesktopWallpaper {
public:
    LockScreenWallpaper(std::unique_ptr<DesktopWallpaper> desktop,
                        std::unique_ptr<DesktopWallpaper> lockScreen, SettingsBackend& settings);

    bool apply(const std::string& bitmapPath) override;
    bool applyLayout(const LayoutBitmaps& bitmaps) override;
    // The desktop's bitmaps, and the monitors' own while the lock screen gets the first of them.
    int bitmapsWanted() const override;
    bool remove() override;
    std::string lastError() const override { return m_lastError; }
    std::string name() const override { return m_desktop->name(); }

private:
    bool on() const;
    // The outcome of the desktop's call, then, when the setting is on, the lock screen's; its reason
    // names the lock screen's schema or tool.
    bool outcome(bool desktopDone, const std::function<bool()>& lockScreen);

    std::unique_ptr<DesktopWallpaper> m_desktop;
    std::unique_ptr<DesktopWallpaper> m_lockScreen;
    SettingsBackend& m_settings;
    std::string m_lastError;
};

// The lock screen of the desktop backend named backend ("gnome", "mate", "kde"), or null with the
// reason, in the user's language, when the desktop has no setting for its picture.
std::unique_ptr<DesktopWallpaper> CreateLockScreen(const std::string& backend, QString* unavailable);

// Why the General page's lock-screen choice does not apply to the desktop the program would set now
// (chosen as CreateDesktopWallpaper chooses), in the user's language; empty when it does.
QString LockScreenUnavailableReason(SettingsBackend& settings);
