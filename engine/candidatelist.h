#pragma once

#include "covcategory.h"
#include "covwallpaperpath.h"

#include <ctime>
#include <vector>

class FolderWalkCache;

// The image files a change may choose from at the moment now: every File entry and every image
// below every Folder entry whose category exists (exact name) and is valid today, in list order.
// Folders are expanded in the order of ExpandImageFolder, through the cache when one is given.
std::vector<COVWallpaperPath> BuildCandidateList(const std::vector<COVWallpaperPath>& wallpaperPaths,
                                                 const std::vector<COVCategory>& categories, std::time_t now,
                                                 FolderWalkCache* cache = nullptr);

// Whether the day of now lies in the period from..to. Only month and day (local time) count; a
// period whose start comes after its end runs across the new year, and equal ends mean every day.
bool IsInValidTimeFrame(int64_t from, int64_t to, std::time_t now);
