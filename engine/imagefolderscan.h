#pragma once

#include "covwallpaperpath.h"

#include <vector>

class FolderWalkCache;

// Appends a File entry of the folder entry's category for every regular image file (or link to one)
// in the folder and all
// folders below it. Folders are taken in the order of their paths and, within one folder, files in
// the order of their names, both without regard to case; so a folder's own images come before those
// of its subfolders. Symbolic links are followed, but a folder reached twice is read once. With a
// cache, a folder unchanged since the cache read it is not read again.
void ExpandImageFolder(const COVWallpaperPath& folder, std::vector<COVWallpaperPath>& out,
                       FolderWalkCache* cache = nullptr);
