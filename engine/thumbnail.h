#pragma once

#include "image.h"

#include <string>

// A picture shrunk or enlarged to fit a box, as the wallpaper list previews it.

struct ThumbnailSize {
    int width = 0;
    int height = 0;
};

// The size of a width x height picture fitted into a boxWidth x boxHeight box with its aspect kept:
// the box's width with the height that goes with it, or, when that height would not fit, the box's
// height with the width that goes with it, each truncated. Small pictures grow to touch the box. A
// side is never less than one pixel, so a very thin picture still gives a picture. Zero for an empty
// picture or box.
ThumbnailSize FitIntoBox(int width, int height, int boxWidth, int boxHeight);

struct Thumbnail {
    Image pixels;  // the fitted picture
    int width = 0; // the size the file declares
    int height = 0;
};

// The image file at path (format by extension) fitted into the box with bilinear resampling. The
// decoder is told the fitted size, so a large JPEG is decoded at a reduced scale. False for an
// unsupported extension, a file that is missing, not regular or not a readable picture, or a picture
// refused by the decode budget.
bool MakeThumbnail(const std::string& path, int boxWidth, int boxHeight, Thumbnail& out);
