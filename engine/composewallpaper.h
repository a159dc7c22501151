#pragma once

#include "image.h"
#include "wallpapersettings.h"

#include <string>

class RandomSource;
class RowSource;

// Composes the image file at source into a width x height picture by the settings' resize position,
// quality, background colour and effects, left in canvas. False (and canvas untouched) when the
// source cannot be read; error, when given, then says why a picture was refused for the memory it
// would take.
bool ComposeWallpaperImage(const std::string& source, const WallpaperSettings& settings, int width,
                           int height, RandomSource& random, Image& canvas, std::string* error = nullptr);
// The same for a picture handed over as rows, such as one made in memory.
bool ComposeWallpaperImage(RowSource& picture, const WallpaperSettings& settings, int width, int height,
                           RandomSource& random, Image& canvas);

// ComposeWallpaperImage, then the picture written as a 24-bit bitmap at target. False (and the
// target untouched) when the source cannot be read or the bitmap not written.
bool ComposeWallpaper(const std::string& source, const std::string& target, const WallpaperSettings& settings,
                      int width, int height, RandomSource& random, std::string* error = nullptr);
