/*
 * Gives typed access to single settings that need more than a plain Read. Time stamps are
 * formatted and parsed through timestamp.h, and values outside their allowed set fall back to the
 * setting's default. The older program-wide monitor categories are found by a name prefix in one
 * section. Each helper reads or writes through the settingstable.h entries, so the backend sees
 * only section, name and value.
 */
#include "settingshelpers.h"

#include "settingstable.h"
#include "timestamp.h"

#include <algorithm>
#include <string_view>

namespace {

// When FormatTimeStamp cannot express the moment, nothing is written and the result is false.
bool WriteTimeStamp(SettingsBackend& backend, const TextSetting& setting, std::time_t moment) {
    const std::optional<std::string> stamp = FormatTimeStamp(moment);
    return stamp && Write(backend, setting, *stamp);
}

} // namespace

std::time_t ReadLastNewVersionCheckTime(SettingsBackend& backend, const Clock& clock) {
    return ParseCheckTimeStamp(Read(backend, kLastNewVersionCheckTime), clock.now());
}

bool WriteLastNewVersionCheckTime(SettingsBackend& backend, std::time_t moment) {
    return WriteTimeStamp(backend, kLastNewVersionCheckTime, moment);
}

std::time_t ReadLastNewWallpaperCheckTime(SettingsBackend& backend, const Clock& clock) {
    return ParseCheckTimeStamp(Read(backend, kLastNewWallpaperCheckTime), clock.now());
}

bool WriteLastNewWallpaperCheckTime(SettingsBackend& backend, std::time_t moment) {
    return WriteTimeStamp(backend, kLastNewWallpaperCheckTime, moment);
}

std::time_t ReadLastWallpaperChangeTime(SettingsBackend& backend, const Clock& clock) {
    // This one is parsed by ParseTimeStamp, not the check-time parser, and its stored default is
    // an empty text rather than a fixed stamp.
    return ParseTimeStamp(Read(backend, kLastWallpaperChangeTime), clock.now());
}

bool WriteLastWallpaperChangeTime(SettingsBackend& backend, std::time_t moment) {
    return WriteTimeStamp(backend, kLastWallpaperChangeTime, moment);
}

COVWallpaperPath ReadLastWallpaper(SettingsBackend& backend) {
    COVWallpaperPath wallpaper;
    // Only path and category are stored; a missing value reads as an empty text.
    wallpaper.Type = WPT_File;
    wallpaper.Path = Read(backend, kLastWallpaperPathFile);
    wallpaper.Category = Read(backend, kLastWallpaperPathCategory);
    return wallpaper;
}

bool WriteLastWallpaper(SettingsBackend& backend, const COVWallpaperPath& wallpaper) {
    // The category is written even when the path could not be; the result says whether both were stored.
    const bool pathWritten = Write(backend, kLastWallpaperPathFile, wallpaper.Path);
    const bool categoryWritten = Write(backend, kLastWallpaperPathCategory, wallpaper.Category);
    return pathWritten && categoryWritten;
}

std::map<std::string, std::string> ReadProgramWideMonitorCategories(SettingsBackend& backend) {
    std::map<std::string, std::string> categories;
    for (const std::string& name : backend.valueNames(kMonitorCategorySection)) {
        // Only names with the prefix count, keyed by the rest: "MonitorCategory-DP-1" gives
        // "DP-1". An empty category is left out.
        if (!name.starts_with(kMonitorCategoryPrefix))
            continue;
        std::string category = backend.readText(kMonitorCategorySection, name, "");
        if (!category.empty())
            categories.emplace(name.substr(std::string_view(kMonitorCategoryPrefix).size()),
                               std::move(category));
    }
    return categories;
}

bool RemoveProgramWideMonitorCategories(SettingsBackend& backend) {
    bool removed = true;
    for (const std::string& name : backend.valueNames(kMonitorCategorySection)) {
        if (name.starts_with(kMonitorCategoryPrefix))
            removed = backend.removeValue(kMonitorCategorySection, name) && removed;
    }
    return removed;
}

std::string ReadStoredProfileName(SettingsBackend& backend) {
    return Read(backend, kCurrentUserProfile);
}

int32_t ReadVersionCheckDays(SettingsBackend& backend) {
    const int32_t days = Read(backend, kNumXDays);
    // A missing value reads as 15 through the setting's default; a stored 10, not among the
    // choices, also gives 15.
    return std::ranges::find(kVersionCheckDayChoices, days) != kVersionCheckDayChoices.end()
               ? days
               : kNumXDays.defaultValue;
}

int32_t ReadWallpaperSequence(SettingsBackend& backend) {
    const int32_t sequence = Read(backend, kWallpaperSequence);
    // For example, a stored 0 or 5 reads as 1, the default.
    return sequence >= 1 && sequence <= 4 ? sequence : kWallpaperSequence.defaultValue;
}

int32_t ReadVersionCheckTime(SettingsBackend& backend) {
    // The value is returned as stored, without the range check that ReadMinutesOfDay applies.
    return Read(backend, kCheckTime);
}

int32_t MinutesOfDayOr(int32_t minutes, int32_t fallback) {
    // 24 * 60 is 1440: 1439 (23:59) is kept, while 1440 and -1 give fallback.
    return minutes >= 0 && minutes < 24 * 60 ? minutes : fallback;
}

int32_t ReadMinutesOfDay(SettingsBackend& backend, const IntSetting& setting) {
    return MinutesOfDayOr(Read(backend, setting), setting.defaultValue);
}

std::string ReadAddWallpapersFolder(SettingsBackend& backend) {
    // The default folder is looked up through the FolderSetting Read, at the time of this call.
    return Read(backend, kAddWallpapersLastPath);
}

std::string ReadClipboardImagesFolder(SettingsBackend& backend) {
    return Read(backend, kClipboardImagesTargetFolderLastPath);
}

std::string ReadBackupFolder(SettingsBackend& backend) {
    return Read(backend, kBackupTargetFolderLastPath);
}
