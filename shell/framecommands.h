#pragma once

#include <span>

// One command of the main window, its menus, toolbar and tray menu.
struct FrameCommand {
    int id;
    const char* menuText;
    // The tray menu's text where it differs from the menu bar's; nullptr otherwise.
    const char* trayText;
    // Shown in the status bar while the command is highlighted.
    const char* prompt;
    // Bitmap resource number of its image; 0 for none.
    int bitmap;
    // The caption under the toolbar image, for commands on the toolbar; nullptr otherwise.
    const char* toolbarCaption;
};

// Every command, in no particular order.
std::span<const FrameCommand> FrameCommands();
// The command with the id; nullptr for an unknown id.
const FrameCommand* FindFrameCommand(int id);

// Menu layouts as lists of command ids, read front to back. kSeparator is a separator line;
// kProfilesMenu is the "User Profiles" popup (its fixed entries first, then one entry a profile).
inline constexpr int kSeparator = 0;
inline constexpr int kProfilesMenu = -1;

struct FrameMenu {
    const char* title;
    std::span<const int> ids;
};

// The menu bar's popups, in order.
std::span<const FrameMenu> MenuBarLayout();
// The toolbar's buttons.
std::span<const int> ToolbarLayout();
// The tray icon's menu.
std::span<const int> TrayMenuLayout();
// The fixed entries of the "User Profiles" popup, above the profile entries.
std::span<const int> ProfilesMenuLayout();

// The status-bar prompt of profile entry for the named profile.
const char* ProfilePromptFormat();

// Whether the build names an address to check for new versions at. Without one, "Check For New
// Versions" is hidden and no check runs.
bool HasVersionCheck();

// Whether there is a new-wallpaper feed to check: the address in the environment, as the plug-in
// reads it, or else the build's. Without one, "Show New Wallpapers" is hidden and no check runs.
bool HasNewWallpaperFeed();
