#pragma once

#include "image.h"
#include "rowsource.h"

#include <cstddef>
#include <cstdint>

enum class Interpolation { Bilinear, NearestPixel };

// A rectangle of 24-bit pixels inside some picture: its top-left byte and the distance between rows.
struct PixelWindow {
    uint8_t* data = nullptr;
    size_t stride = 0;
    int width = 0;
    int height = 0;
};

// Resamples source to targetWidth x targetHeight and writes only the part of that result whose
// top-left pixel is (left, top) and whose size is the window's, so a caller can resample straight
// into a region of a canvas and skip what it would cut anyway. The part must lie inside the target.
// Bilinear is a triangle filter whose support widens with the shrink factor (so a large picture
// shrunk does not alias), computed per axis with fixed-point weights; nearest pixel takes the
// source pixel under each target pixel's centre. Source rows are read once, in order, and only up
// to the last one the window needs. False for impossible sizes or when a source row cannot be read.
bool ResampleInto(RowSource& source, int targetWidth, int targetHeight, Interpolation interpolation, int left,
                  int top, const PixelWindow& window);

// The whole of source resampled to width x height into out. On failure out is left as it was.
bool Resample(RowSource& source, int width, int height, Interpolation interpolation, Image& out);
bool Resample(const Image& source, int width, int height, Interpolation interpolation, Image& out);
