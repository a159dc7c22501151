#pragma once

// Names of the files the database keeps: the marker file in the data folder, and the three data
// files in every profile folder.
inline constexpr char kMarkerFileName[] = "OrviascapeDataDir.dat";
inline constexpr char kCategoriesFile[] = "Categories.dat";
inline constexpr char kWallpapersFile[] = "Wallpapers.dat";
inline constexpr char kEffectsFile[] = "Effects.dat";
