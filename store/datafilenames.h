#pragma once

// Names of the files the database keeps: the marker file in the data folder, and the three data
// files in every profile folder. Beside them the database keeps the monitors' categories, and the
// wallpaper changer files of its own.
inline constexpr char kMarkerFileName[] = "OrviascapeDataDir.dat";
inline constexpr char kCategoriesFile[] = "Categories.dat";
inline constexpr char kWallpapersFile[] = "Wallpapers.dat";
inline constexpr char kEffectsFile[] = "Effects.dat";

// The wallpapers shown last, for "Previous Wallpaper" (engine/wallpaperhistory.h).
inline constexpr char kHistoryFile[] = "WallpaperHistory.txt";
// What is left of the shuffle sequence's deck (engine/shuffledeck.h), with a journal beside it.
inline constexpr char kShuffleDeckFile[] = "ShuffleDeck.txt";
// The category each monitor draws from (COVDatabase::GetMonitorCategory).
inline constexpr char kMonitorCategoriesFile[] = "MonitorCategories.txt";
// The pictures the user asked never to see again (store/excludedpictures.h).
inline constexpr char kExcludedPicturesFile[] = "ExcludedPictures.txt";
// What the picture folders held when last read (engine/folderwalkcache.h).
inline constexpr char kFolderWalkCacheFile[] = "FolderWalkCache.txt";
// The sizes of pictures read for the shape preference (engine/picturesizecache.h).
inline constexpr char kPictureSizeCacheFile[] = "PictureSizeCache.txt";
