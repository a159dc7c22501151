#pragma once

#include "covwallpaperpath.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What one monitor showed after a change, under the monitor's name as the screen layout gives it.
struct ShownWallpaper {
    std::string monitor;
    COVWallpaperPath wallpaper;

    bool operator==(const ShownWallpaper&) const = default;
};

// What one change showed: the first monitor's wallpaper first, then, when each monitor has a
// wallpaper of its own, the other monitors' in the layout's order.
using ShownSet = std::vector<ShownWallpaper>;

// The wallpapers a profile showed last, oldest first, for "Previous Wallpaper". The last entry is
// normally the wallpaper on the desktop now. Kept in a small file in the profile's folder; a
// missing or damaged file is an empty history, and a line of more monitors than the program keeps
// wallpapers for (kMaxMonitorNames) is left out as damaged.
class WallpaperHistory {
public:
    static constexpr size_t kMaxEntries = 50;

    // Reads the history file at path (empty: a history kept in memory only).
    explicit WallpaperHistory(std::string path);

    const std::vector<ShownSet>& Entries() const { return m_entries; }
    // Appends what a change showed (its first kMaxMonitorNames monitors), dropping the oldest entries
    // beyond kMaxEntries. A set without a wallpaper is not recorded.
    void Record(ShownSet shown);
    // Goes back from current (the first monitor's wallpaper now): drops the entries at the end that
    // show current or whose first wallpaper's file is gone (exists says which are there), and gives
    // the entry then last, which stays as the new last. Nothing, and the history unchanged, when no
    // such entry is left.
    std::optional<ShownSet> StepBack(const COVWallpaperPath& current,
                                     const std::function<bool(const std::string& path)>& exists);
    // Writes the file atomically; false when it could not be written (or there is no file).
    bool Save() const;

private:
    std::string m_path;
    std::vector<ShownSet> m_entries;
};
