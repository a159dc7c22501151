#pragma once

#include "covwallpaperpath.h"
#include "image.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The picture a preview of a category's settings shows.

// The entries to look for a sample picture in: the category's own (category compared without
// regard to case), or every entry of the collection when the category has none (as All Categories
// never has any). At most the first limit of them, with more (when given) telling whether others
// follow: a large collection is then not copied for a sample that its first entries hold.
std::vector<COVWallpaperPath> SampleSearchList(const std::vector<COVWallpaperPath>& paths,
                                               const std::string& category, size_t limit = SIZE_MAX,
                                               bool* more = nullptr);

// The first image file the entries name, in list order: a file entry that is a regular file with an
// image extension, or the first image of a folder entry's folder scan. Empty when there is none.
std::string FirstImageFile(const std::vector<COVWallpaperPath>& entries);

// The built-in sample for a collection without pictures: a 640 x 400 landscape of sky, sun, hills
// and meadow, lopsided enough that mirror and colour effects show.
Image MakeSamplePicture();
