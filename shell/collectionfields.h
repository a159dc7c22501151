#pragma once

#include "covcategory.h"
#include "covwallpaperpath.h"

#include <iosfwd>

// The fields of the collection's records as the command line prints them, tab-separated, in the
// words of the data files, names and paths escaped as OutputField writes them; no line end.

// Name, ResizePosition, ResizeQuality, BlendMode, BackgroundColor, ValidTimeFrame, TimeFrom, TimeTo.
void PrintCategoryFields(const COVCategory& category, std::ostream& out);
// Folder or File, Category, Path.
void PrintWallpaperFields(const COVWallpaperPath& path, std::ostream& out);
