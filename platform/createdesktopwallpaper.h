#pragma once

#include "desktopwallpaper.h"

#include <memory>
#include <string>

class SettingsBackend;

// What the choice of a desktop backend looks at.
struct DesktopSession {
    std::string currentDesktop;     // XDG_CURRENT_DESKTOP: a colon-separated list, most specific first
    bool wayland = false;           // WAYLAND_DISPLAY is set
    bool sway = false;              // SWAYSOCK is set
    bool hyprland = false;          // HYPRLAND_INSTANCE_SIGNATURE is set
    bool x11 = false;               // DISPLAY is set
    std::string envBackend;         // ORVIASCAPE_DESKTOP
    std::string settingBackend;     // setting Backend of section Desktop
    bool commandConfigured = false; // setting Command of section Desktop is not empty

    static DesktopSession FromEnvironment(SettingsBackend& settings);
};

// The name of the backend for the session ("gnome", "cinnamon", "mate", "kde", "xfce", "sway",
// "hyprland", "wlroots", "lxqt", "x11", "command", "file"), or empty with the reason in *reason, in
// the user's language, when none fits.
// Order: ORVIASCAPE_DESKTOP, then the setting Backend (either one empty or "auto" means no choice),
// then the first entry of XDG_CURRENT_DESKTOP that names a known desktop (case-insensitive), then
// the session: Hyprland when HYPRLAND_INSTANCE_SIGNATURE is set, sway when SWAYSOCK is set, on any
// other Wayland compositor the command template when one is set and the layer-shell way otherwise,
// plain X11 when only DISPLAY is set.
std::string ChooseDesktopBackend(const DesktopSession& session, std::string* reason);

// The backend ChooseDesktopBackend picks for this process's environment and settings. Never null:
// when nothing fits, a backend whose every call fails with the reason.
std::unique_ptr<DesktopWallpaper> CreateDesktopWallpaper(SettingsBackend& settings);
