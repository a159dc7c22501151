#pragma once

#include "settingsbackend.h"
#include "userfolders.h"

#include <cstdint>
#include <string>

// Every setting of the program, declared once with its section, value name, type and default.
// An empty section is a value of the application itself. Read them through the typed Read and Write
// below; each read falls back to the default, so a changed value takes effect at its next use.

struct IntSetting {
    const char* section;
    const char* name;
    int32_t defaultValue;
};

struct TextSetting {
    const char* section;
    const char* name;
    const char* defaultValue;
};

// A text setting holding a folder, whose default is one of the user's special folders.
struct FolderSetting {
    const char* section;
    const char* name;
    UserFolder defaultFolder;
};

// General behaviour.
inline constexpr IntSetting kStartAtWindowsLogon{"IntGeneralSettings", "StartAtWindowsLogon", 1};
inline constexpr IntSetting kChangeWallpaperStartupAutoClose{"IntGeneralSettings",
                                                             "ChangeWallpaperStartupAutoClose", 0};
inline constexpr IntSetting kChangeWallpaperOnStartup{"IntGeneralSettings", "ChangeWallpaperOnStartup", 0};
inline constexpr IntSetting kUpdateWallpaperScreenResolutionChanged{
    "IntGeneralSettings", "UpdateWallpaperScreenResolutionChanged", 1};
// 1 shows the main window, 2 changes the wallpaper.
inline constexpr IntSetting kTrayIconDoubleClick{"IntGeneralSettings", "TrayIconDoubleClick", 2};

// The desktop.
inline constexpr IntSetting kAutoChange{"Desktop", "AutoChange", 1};
inline constexpr IntSetting kShowWallpaper{"Desktop", "ShowWallpaper", 1};
// Names the desktop-wallpaper backend to use instead of the one chosen from the running desktop;
// empty means choose.
inline constexpr TextSetting kDesktopBackend{"Desktop", "Backend", ""};
// 1: every wallpaper shown on the desktop is also shown on the lock screen, where the desktop has a
// setting for it.
inline constexpr IntSetting kLockScreen{"Desktop", "LockScreen", 0};
// The user's own commands for the "command" backend: %f stands for the bitmap's path.
inline constexpr TextSetting kDesktopCommand{"Desktop", "Command", ""};
inline constexpr TextSetting kDesktopRemoveCommand{"Desktop", "RemoveCommand", ""};
// With several monitors: 0 the same wallpaper on every monitor, 1 a wallpaper of its own on each,
// drawn one after another by the wallpaper sequence.
inline constexpr IntSetting kMonitorMode{"Desktop", "MonitorMode", 0};
// 1: each monitor's wallpaper is drawn among the pictures shaped like it (portrait or landscape).
inline constexpr IntSetting kMatchOrientation{"Desktop", "MatchOrientation", 0};
// Older versions kept each monitor's category for the whole program, as the value
// kMonitorCategoryPrefix + the monitor's name in this section. A monitor's category belongs to the
// profile now (COVDatabase::GetMonitorCategory); these values are taken over once, as the profile's
// in use when they are found.
inline constexpr char kMonitorCategorySection[] = "Desktop";
inline constexpr char kMonitorCategoryPrefix[] = "MonitorCategory-";

// Schedule and sequence. Rotation: 1 none, 2 every X minutes, 3 once a day.
inline constexpr IntSetting kWallpaperRotation{"IntScheduleSequences", "WallpaperRotation", 2};
inline constexpr IntSetting kWallpaperRotationEveryXMinutes{"IntScheduleSequences",
                                                            "WallpaperRotationEveryXMinutes", 1};
// Minutes after midnight.
inline constexpr IntSetting kWallpaperRotationEveryDayMinutes{"IntScheduleSequences",
                                                              "WallpaperRotationEveryDayMinutes", 360};
// 1 random, 2 alphabetical ascending, 3 alphabetical descending, 4 random with each wallpaper once
// before any repeats.
inline constexpr IntSetting kWallpaperSequence{"IntScheduleSequences", "WallpaperSequence", 1};

// The wallpaper installed last; the change time is a time stamp (timestamp.h).
inline constexpr TextSetting kLastWallpaperPathFile{"DesktopWallpapers", "LastWallpaperPathFile", ""};
inline constexpr TextSetting kLastWallpaperPathCategory{"DesktopWallpapers", "LastWallpaperPathCategory", ""};
inline constexpr TextSetting kLastWallpaperChangeTime{"DesktopWallpapers", "LastWallpaperChangeTime", ""};

// Version checks. NumXDays: only 7, 15, 30 and 60 are valid. CheckTime: minutes after midnight.
inline constexpr IntSetting kCheckAuto{"IntVersionUpdates", "CheckAuto", 1};
inline constexpr IntSetting kNumXDays{"IntVersionUpdates", "NumXDays", 15};
inline constexpr IntSetting kCheckTime{"IntVersionUpdates", "CheckTime", 180};
inline constexpr TextSetting kLastNewVersionCheckTime{"VersionUpdates", "LastNewVersionCheckTime",
                                                      "200101010000"};

// The daily check for new wallpapers of the Nuvora plug-in; minutes after midnight.
inline constexpr IntSetting kNotifyNuvora{"IntNuvora", "NotifyNuvora", 1};
inline constexpr IntSetting kNuvoraEveryDayMinutes{"IntNuvora", "NuvoraEveryDayMinutes", 360};
inline constexpr TextSetting kLastNewWallpaperCheckTime{"NuvoraUpdates", "LastNewWallpaperCheckTime",
                                                        "200101010000"};

// Online sources: 1 lets the automatic fetches run on a connection the system reports as metered.
inline constexpr IntSetting kFetchOnMeteredConnection{"OnlineSources", "FetchOnMeteredConnection", 0};

inline constexpr TextSetting kCurrentUserProfile{"UserProfile", "CurrentUserProfile", "Default"};

// Folders last used.
inline constexpr FolderSetting kAddWallpapersLastPath{"IntWallpapers", "AddWallpapersLastPath",
                                                      UserFolder::Documents};
inline constexpr FolderSetting kClipboardImagesTargetFolderLastPath{
    "IntClipboardImages", "ClipboardImagesTargetFolderLastPath", UserFolder::Pictures};
inline constexpr FolderSetting kBackupTargetFolderLastPath{"IntBackupData", "BackupTargetFolderLastPath",
                                                           UserFolder::Desktop};

// Non-zero while the hint shown at the first close of the main window is still due; only read here.
inline constexpr IntSetting kFirstTimeCloseDialogShow{"", "FirstTimeCloseDialogShow", 1};

// The main window's layout, saved at Exit and restored at the next start: the toolbar's state and
// whether the status bar shows (section CommandBars), the window's geometry (section NormalLayout).
// The two texts are Qt's own saved states, base64-encoded.
inline constexpr TextSetting kCommandBarsState{"CommandBars", "State", ""};
inline constexpr IntSetting kCommandBarsStatusBar{"CommandBars", "StatusBar", 1};
inline constexpr TextSetting kNormalLayoutGeometry{"NormalLayout", "Geometry", ""};

int32_t Read(SettingsBackend& backend, const IntSetting& setting);
bool Write(SettingsBackend& backend, const IntSetting& setting, int32_t value);

std::string Read(SettingsBackend& backend, const TextSetting& setting);
bool Write(SettingsBackend& backend, const TextSetting& setting, const std::string& value);

// Reads fall back to the special folder as found at the moment of reading.
std::string Read(SettingsBackend& backend, const FolderSetting& setting);
bool Write(SettingsBackend& backend, const FolderSetting& setting, const std::string& value);
