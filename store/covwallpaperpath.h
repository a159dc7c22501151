#pragma once

#include <cstdint>
#include <string>

enum WallpaperPathType : int32_t { WPT_None = 0, WPT_Folder = 1, WPT_File = 2 };

// A folder (every image below it) or a single image file, filed under a category by name.
struct COVWallpaperPath {
    int32_t Type = WPT_None;
    std::string Category;
    std::string Path;

    bool operator==(const COVWallpaperPath&) const = default;
};
