#pragma once

// Names of the files the database keeps: the marker file in the data folder, and the three data
// files in every profile folder. Beside them the wallpaper changer keeps its own two.
inline constexpr char kMarkerFileName[] = "OrviascapeDataDir.dat";
inline constexpr char kCategoriesFile[] = "Categories.dat";
inline constexpr char kWallpapersFile[] = "Wallpapers.dat";
inline constexpr char kEffectsFile[] = "Effects.dat";

// The wallpapers shown last, for "Previous Wallpaper" (engine/wallpaperhistory.h).
inline constexpr char kHistoryFile[] = "WallpaperHistory.txt";
// What is left of the shuffle sequence's deck (engine/shuffledeck.h), with a journal beside it.
inline constexpr char kShuffleDeckFile[] = "ShuffleDeck.txt";
// What the picture folders held when last read (engine/folderwalkcache.h).
inline constexpr char kFolderWalkCacheFile[] = "FolderWalkCache.txt";
// The sizes of pictures read for the shape preference (engine/picturesizecache.h).
inline constexpr char kPictureSizeCacheFile[] = "PictureSizeCache.txt";
