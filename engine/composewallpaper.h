#pragma once

#include "wallpapersettings.h"

#include <string>

class Image;
class RandomSource;
class RowSource;

// Composes the image file at source into a width x height 24-bit bitmap written at target,
// by the settings' resize position, quality, background colour and effects.
// False (and the target untouched) when the source cannot be read or the bitmap not written; error,
// when given, then says why a picture was refused for the memory it would take (else it is empty).
bool ComposeWallpaper(const std::string& source, const std::string& target, const WallpaperSettings& settings,
                      int width, int height, RandomSource& random, std::string* error = nullptr);

// ComposeWallpaper without the bitmap file: the composed picture is left in canvas. False (and
// canvas untouched) when the source cannot be read.
bool ComposeWallpaperImage(const std::string& source, const WallpaperSettings& settings, int width,
                           int height, RandomSource& random, Image& canvas, std::string* error = nullptr);
// The same for a picture handed over as rows, such as one made in memory.
bool ComposeWallpaperImage(RowSource& picture, const WallpaperSettings& settings, int width, int height,
                           RandomSource& random, Image& canvas);
