#pragma once

#include "covwallpaperpath.h"

#include <string>
#include <string_view>
#include <vector>

// The text that carries dragged wallpaper path records: for each record a type letter ("F" file,
// "D" folder, "U" anything else), the category and the path, all fields joined by ";" and the
// whole ended by one NUL byte.

// The records as drag text. A record whose category or path holds ";" cannot be carried: it is
// left out, and the others still go.
std::string EncodeWallpaperPathList(const std::vector<COVWallpaperPath>& records);

// The records of a drag text: fields split at every ";" and taken three at a time, an incomplete
// last group ignored, a type letter other than "F" or "D" read as type 0. The ending NUL byte is
// optional.
std::vector<COVWallpaperPath> DecodeWallpaperPathList(std::string_view text);
