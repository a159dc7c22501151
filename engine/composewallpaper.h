#pragma once

#include "wallpapersettings.h"

#include <string>

class RandomSource;

// Composes the image file at source into a width x height 24-bit bitmap written at target,
// by the settings' resize position, quality, background colour and effects.
// False (and the target untouched) when the source cannot be read or the bitmap not written; error,
// when given, then says why a picture was refused for the memory it would take (else it is empty).
bool ComposeWallpaper(const std::string& source, const std::string& target, const WallpaperSettings& settings,
                      int width, int height, RandomSource& random, std::string* error = nullptr);
