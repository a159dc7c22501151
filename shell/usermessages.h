#pragma once

// Texts the program tells the user in more than one place.

// A change was asked for, but no wallpaper of today's list could be picked.
inline constexpr const char kEmptyWallpaperListMessage[] =
    "Your wallpaper list is empty.\nSelect the menu 'Tools | Manage Wallpapers' to start building your list.";

// A refresh was asked for before any wallpaper was installed.
inline constexpr const char kNothingToRefreshMessage[] =
    "orviascape refresh: no wallpaper has been installed yet; use 'orviascape change'.";
