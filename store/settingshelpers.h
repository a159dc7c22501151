#pragma once

#include "clock.h"
#include "covwallpaperpath.h"
#include "settingsbackend.h"
#include "settingstable.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <map>
#include <string>

// Helpers over single settings of settingstable.h. Writers return false when the value could not be stored.

// The last version check and the last new-wallpaper check; a stored moment after now reads as now.
std::time_t ReadLastNewVersionCheckTime(SettingsBackend& backend, const Clock& clock);
bool WriteLastNewVersionCheckTime(SettingsBackend& backend, std::time_t moment);
std::time_t ReadLastNewWallpaperCheckTime(SettingsBackend& backend, const Clock& clock);
bool WriteLastNewWallpaperCheckTime(SettingsBackend& backend, std::time_t moment);

// The last wallpaper change, as stored; nothing stored reads as now.
std::time_t ReadLastWallpaperChangeTime(SettingsBackend& backend, const Clock& clock);
bool WriteLastWallpaperChangeTime(SettingsBackend& backend, std::time_t moment);

// The wallpaper installed last, always of type File.
COVWallpaperPath ReadLastWallpaper(SettingsBackend& backend);
// Writes the path, then the category.
bool WriteLastWallpaper(SettingsBackend& backend, const COVWallpaperPath& wallpaper);

// The monitors' categories as older versions kept them, one for the whole program (see
// kMonitorCategoryPrefix): those naming a category, by the monitor's name.
std::map<std::string, std::string> ReadProgramWideMonitorCategories(SettingsBackend& backend);
// Removes every such value; false when one could not be removed.
bool RemoveProgramWideMonitorCategories(SettingsBackend& backend);

// The name of the user profile in use, "Default" when none is stored.
std::string ReadStoredProfileName(SettingsBackend& backend);

// The days between checks for new versions that can be chosen, in the order offered.
inline constexpr std::array<int32_t, 4> kVersionCheckDayChoices = {7, 15, 30, 60};

// Days between version checks: 7, 15, 30 or 60 as stored, anything else 15.
int32_t ReadVersionCheckDays(SettingsBackend& backend);
// The order of wallpaper changes: 1 random, 2 alphabetical ascending, 3 descending, 4 shuffled
// (each once before any repeats) as stored; anything else reads as the default, random.
int32_t ReadWallpaperSequence(SettingsBackend& backend);

// Time of day of the version check, in minutes after midnight.
int32_t ReadVersionCheckTime(SettingsBackend& backend);

// Minutes after midnight when they are a time of day (0 to 1439), else fallback: a time picker
// cannot show 25:00 or -1.
int32_t MinutesOfDayOr(int32_t minutes, int32_t fallback);

// A time of day stored as minutes after midnight, for showing in a time picker: the stored value
// when it is one, else the setting's default.
int32_t ReadMinutesOfDay(SettingsBackend& backend, const IntSetting& setting);

// Folders last used, defaulting to the documents, pictures and desktop folders.
std::string ReadAddWallpapersFolder(SettingsBackend& backend);
std::string ReadClipboardImagesFolder(SettingsBackend& backend);
std::string ReadBackupFolder(SettingsBackend& backend);
