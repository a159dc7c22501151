#pragma once

#include <QtGlobal>

// Texts the program tells the user in more than one place.

// A change was asked for, but no wallpaper of today's list could be picked.
inline constexpr const char kEmptyWallpaperListMessage[] =
    QT_TRANSLATE_NOOP("CMainFrame", "Your wallpaper list is empty.\nSelect the menu 'Tools | Manage "
                                    "Wallpapers' to start building your list.");

// A wallpaper was installed but could not be stored as the last one; %1 is the settings file's path.
inline constexpr const char kLastWallpaperNotStoredMessage[] = QT_TRANSLATE_NOOP(
    "CommandLineText", "the wallpaper is shown, but the settings file could not be written, so the next "
                       "change will not follow on from it: %1");

// A refresh was asked for before any wallpaper was installed.
inline constexpr const char kNothingToRefreshMessage[] =
    QT_TRANSLATE_NOOP("CommandLineText", "no wallpaper has been installed yet; use 'orviascape change'.");

// "Previous Wallpaper" found nothing to go back to.
inline constexpr const char kNoPreviousWallpaperMessage[] =
    QT_TRANSLATE_NOOP("CMainFrame", "There is no previous wallpaper.");
