/*
 * Fits a picture's size into a box with its aspect kept, and builds a thumbnail from an image file
 * by opening it with the fitted size as a decode hint, then resampling bilinearly to that size.
 */
#include "thumbnail.h"

#include "imagefile.h"
#include "resample.h"

#include <algorithm>

ThumbnailSize FitIntoBox(int width, int height, int boxWidth, int boxHeight) {
    if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0)
        return {};
    // Example: 400x200 into 100x100 gives heightFillingWidth 200 and widthFillingHeight 50, which
    // fits, so the result is 100x50. For 200x400, widthFillingHeight is 200, which is more than
    // 100, so the result is 50x100.
    const double heightFillingWidth = double(width) * (double(boxHeight) / height);
    const double widthFillingHeight = (double(boxWidth) / width) * height;
    ThumbnailSize size;
    if (widthFillingHeight > boxHeight)
        size = {static_cast<int>(heightFillingWidth), boxHeight};
    else
        size = {boxWidth, static_cast<int>(widthFillingHeight)};
    // Truncation can give zero: 1000x1 into 100x100 gives a height of 0.1, which truncates to 0
    // and is raised to 1 here.
    size.width = std::max(size.width, 1);
    size.height = std::max(size.height, 1);
    return size;
}

bool MakeThumbnail(const std::string& path, int boxWidth, int boxHeight, Thumbnail& out) {
    out = {};
    const ImageFormat format = ImageFormatFromPath(path);
    if (format == ImageFormat::Unsupported)
        return false;
    // The opener calls this with the file's own size and gets back the size the thumbnail will
    // have, so a decoder can stop at a smaller scale.
    const SizeNeeded needed{[&](int w, int h, int& neededWidth, int& neededHeight) {
        const ThumbnailSize fitted = FitIntoBox(w, h, boxWidth, boxHeight);
        neededWidth = fitted.width;
        neededHeight = fitted.height;
    }};
    OpenedImage opened;
    if (!OpenImageFile(path, format, opened, needed))
        return false;
    // Fitted again from the declared size that the opener reports, which gives the same size the
    // hint asked for.
    const ThumbnailSize fitted = FitIntoBox(opened.width, opened.height, boxWidth, boxHeight);
    if (!Resample(*opened.rows, fitted.width, fitted.height, Interpolation::Bilinear, out.pixels))
        return false;
    // The declared size, not the fitted one, which only the pixels carry.
    out.width = opened.width;
    out.height = opened.height;
    return true;
}
