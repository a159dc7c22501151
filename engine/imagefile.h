#pragma once

#include "image.h"
#include "rowsource.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

enum class ImageFormat { Unsupported, Bmp, Jpeg, Gif, Png };

// The format named by the file's extension: the text from the last "." to the end, lower-cased,
// one of ".bmp", ".jpg", ".jpeg", ".gif", ".png". Anything else (or no ".") is Unsupported.
ImageFormat ImageFormatFromPath(const std::string& path);

// Told the size the file declares, answers the smallest size (width, height) the caller will use.
// A decoder that can shrink while decoding (JPEG) may then deliver any size from that up to the
// declared one; the others always deliver the declared size.
struct SizeNeeded {
    std::function<void(int width, int height, int& neededWidth, int& neededHeight)> ask;
};

// A decoded picture and the size its file declares (pixels may be smaller, see SizeNeeded).
struct DecodedImage {
    Image pixels;
    int width = 0;
    int height = 0;
};

// Decodes bytes of the given format into a 24-bit top-down picture. False (and out left empty)
// when the bytes are not a picture this decoder can read, it would exceed Image::sizeAllowed, or
// the whole picture would exceed the decode budget (decodebudget.h).
bool DecodeImage(const uint8_t* data, size_t size, ImageFormat format, DecodedImage& out,
                 const SizeNeeded& needed = {});

// Reads the file at path and decodes it as format (see DecodeImage).
bool LoadImageFile(const std::string& path, ImageFormat format, DecodedImage& out,
                   const SizeNeeded& needed = {});

// An image file opened for reading its rows top to bottom, and the size the file declares.
struct OpenedImage {
    std::unique_ptr<RowSource> rows;
    int width = 0;
    int height = 0;
    // Whether each row is decoded as it is read (a JPEG, a PNG that is not interlaced), so that
    // reading the rows is most of the work, rather than handed out of what opening decoded or
    // from a file that only needs copying.
    bool decodedAsRead = false;
    // When opening failed because decoding would take more memory than allowed: why, for the user.
    std::string error;
};

// Opens the file at path as format, which must be a regular file. Pictures are decoded as their
// rows are read (a JPEG at a reduced scale when needed allows it), so the whole picture is never
// held, except an interlaced PNG or GIF frame and a run-length encoded bitmap, which are decoded
// at once and refused beyond the decode budget (decodebudget.h). False when the file cannot be
// read, is not a picture or is refused; rows can still fail later on a damaged file.
bool OpenImageFile(const std::string& path, ImageFormat format, OpenedImage& out,
                   const SizeNeeded& needed = {});
