#pragma once

#include "image.h"
#include "testpictures.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Writers of small real image files for the tests, through the format libraries themselves.

// PNG of the given colour type and bit depth, samples packed row after row exactly as libpng writes
// them (big-endian 16-bit samples), with an optional palette and palette transparency.
struct PngLayout {
    int width = 0, height = 0, colorType = 0, bitDepth = 8;
    bool interlaced = false;
    std::vector<uint8_t> samples;
    std::vector<uint8_t> palette; // r, g, b triples
    std::vector<uint8_t> paletteAlpha;
    int filters = 0;      // PNG_FILTER_* flags for every row; 0 leaves the choice to libpng
    size_t idatBytes = 0; // the most each IDAT chunk holds; 0 leaves it to libpng
};
void WritePng(const std::filesystem::path& path, const PngLayout& layout);

// JPEG of image at quality; grey writes one channel (the green one); progressive writes the
// scans of libjpeg's simple progression.
void WriteJpeg(const std::filesystem::path& path, const Image& image, int quality, bool grey = false,
               bool progressive = false);

// GIF of palette indices (width x height) with a global colour map of r, g, b triples; the frame
// sits at (left, top) on a screen of screenWidth x screenHeight.
struct GifLayout {
    int screenWidth = 0, screenHeight = 0, left = 0, top = 0, width = 0, height = 0;
    int background = 0;
    int transparent = -1;
    bool interlaced = false;
    std::vector<uint8_t> colours; // r, g, b triples, a power of two of them
    std::vector<uint8_t> indices;
};
// extensions: blocks written before the image, each a function code (0xfe comment, 0xff
// application) and its data, which is written in sub-blocks of up to 255 bytes.
void WriteGif(const std::filesystem::path& path, const GifLayout& layout,
              const std::vector<std::pair<int, std::string>>& extensions = {});
