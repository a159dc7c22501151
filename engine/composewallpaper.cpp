#include "composewallpaper.h"

#include "applyeffects.h"
#include "bmpwriter.h"
#include "imagefile.h"
#include "randomsource.h"
#include "resample.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// The size the picture is resized to: unchanged for Tile and Center, the screen for Stretch, and
// otherwise the largest size of the picture's proportions that fits the screen, computed with
// 32-bit floats. Never below one pixel, so a hair-thin picture still shows as one.
void TargetSize(int32_t position, int w, int h, int screenWidth, int screenHeight, int& tw, int& th) {
    if (position == RP_Tile || position == RP_Center) {
        tw = w;
        th = h;
        return;
    }
    if (position == RP_Stretch) {
        tw = screenWidth;
        th = screenHeight;
        return;
    }
    const float sx = static_cast<float>(static_cast<double>(screenWidth) / w);
    const float fh = sx * static_cast<float>(h);
    // Compared before converting, so that a tall picture's product cannot overflow the integer.
    if (fh < static_cast<float>(screenHeight) + 1.0f) {
        tw = screenWidth;
        th = std::max(static_cast<int>(fh), 1);
        return;
    }
    const float sy = static_cast<float>(static_cast<double>(screenHeight) / h);
    const float fw = static_cast<float>(w) * sy;
    tw = std::clamp(static_cast<int>(std::min(fw, static_cast<float>(INT_MAX / 2))), 1, INT_MAX / 2);
    th = screenHeight;
}

// Decimal text as a colour value (red in the low byte): leading blanks and a sign allowed, then the
// leading digits; no digits gives 0. Values past the 32-bit range saturate, as the C library does.
uint32_t ColourFromText(const std::string& text) {
    size_t i = text.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string::npos)
        return 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t(INT_MAX) + 1);
    value = negative ? -value : std::min<int64_t>(value, INT_MAX);
    return static_cast<uint32_t>(static_cast<int32_t>(std::max<int64_t>(value, INT_MIN)));
}

// Sum of each channel over every pixel divided by the pixel count, remainder dropped.
uint32_t AverageColour(const Image& image) {
    uint64_t blue = 0, green = 0, red = 0;
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const uint8_t* p = image.row(y);
        for (int x = 0; x < width; ++x, p += 3) {
            blue += p[0];
            green += p[1];
            red += p[2];
        }
    }
    const uint64_t count = uint64_t(width) * static_cast<uint64_t>(image.height());
    return static_cast<uint32_t>(red / count | (green / count) << 8 | (blue / count) << 16);
}

uint32_t BackgroundColour(const WallpaperSettings& settings, const Image& loaded, RandomSource& random) {
    const std::string& text = settings.BackgroundColor == "Default" ? settings.AllCategories.BackgroundColor
                                                                    : settings.BackgroundColor;
    if (text == "Random") {
        const uint32_t blue = static_cast<uint32_t>(random.next() % 256);
        const uint32_t green = static_cast<uint32_t>(random.next() % 256);
        const uint32_t red = static_cast<uint32_t>(random.next() % 256);
        return red | green << 8 | blue << 16;
    }
    if (text == "Global Tint")
        return AverageColour(loaded);
    return ColourFromText(text);
}

// Fills columns [x0, x1) of rows [y0, y1) by copying from a row that holds the colour throughout.
void Fill(Image& canvas, const std::vector<uint8_t>& colourRow, int x0, int x1, int y0, int y1) {
    if (x1 <= x0)
        return;
    for (int y = y0; y < y1; ++y)
        std::memcpy(canvas.pixel(x0, y), colourRow.data(), static_cast<size_t>(x1 - x0) * 3);
}

// Repeats the picture from the canvas's top-left corner: the first tile row is built by doubling
// copies within the row, every later row is a copy of the one a tile height above.
void PlaceTiled(Image& canvas, const Image& tile) {
    const size_t rowBytes = canvas.stride(), tileBytes = tile.stride();
    for (int y = 0; y < canvas.height(); ++y) {
        uint8_t* row = canvas.row(y);
        if (y >= tile.height()) {
            std::memcpy(row, canvas.row(y - tile.height()), rowBytes);
            continue;
        }
        size_t filled = std::min(tileBytes, rowBytes);
        std::memcpy(row, tile.row(y), filled);
        while (filled < rowBytes) {
            const size_t chunk = std::min(filled - filled % tileBytes, rowBytes - filled);
            std::memcpy(row + filled, row, chunk);
            filled += chunk;
        }
    }
}

// Centres the picture resized to tw x th: an odd horizontal margin leaves the extra column on the
// right, an odd vertical one the extra row at the top; a larger picture is cut the same way.
bool PlaceCentred(Image& canvas, const Image& loaded, int tw, int th, Interpolation interpolation,
                  const std::vector<uint8_t>& colourRow) {
    const int W = canvas.width(), H = canvas.height();
    const int64_t dx = int64_t(W) - tw, dy = int64_t(H) - th;
    const int64_t ox = dx / 2, oy = dy - dy / 2;
    const int x0 = static_cast<int>(std::max<int64_t>(ox, 0)),
              x1 = static_cast<int>(std::min<int64_t>(W, ox + tw));
    const int y0 = static_cast<int>(std::max<int64_t>(oy, 0)),
              y1 = static_cast<int>(std::min<int64_t>(H, oy + th));
    Fill(canvas, colourRow, 0, W, 0, y0);
    Fill(canvas, colourRow, 0, W, y1, H);
    Fill(canvas, colourRow, 0, x0, y0, y1);
    Fill(canvas, colourRow, x1, W, y0, y1);
    const PixelWindow window{canvas.pixel(x0, y0), canvas.stride(), x1 - x0, y1 - y0};
    return ResampleInto(loaded, tw, th, interpolation, static_cast<int>(x0 - ox), static_cast<int>(y0 - oy),
                        window);
}

} // namespace

bool ComposeWallpaper(const std::string& source, const std::string& target, const WallpaperSettings& settings,
                      int width, int height, RandomSource& random) {
    const ImageFormat format = ImageFormatFromPath(source);
    if (format == ImageFormat::Unsupported || !Image::sizeAllowed(width, height))
        return false;
    const int32_t position = settings.ResizePosition == RP_Default ? settings.AllCategories.ResizePosition
                                                                   : settings.ResizePosition;

    // A JPEG much larger than its target size is decoded at a reduced scale, never below that size.
    DecodedImage loaded;
    const SizeNeeded needed{[&](int w, int h, int& neededWidth, int& neededHeight) {
        TargetSize(position, w, h, width, height, neededWidth, neededHeight);
    }};
    if (!LoadImageFile(source, format, loaded, needed))
        return false;
    const int w = loaded.width, h = loaded.height;
    int tw, th;
    TargetSize(position, w, h, width, height, tw, th);

    const int32_t quality =
        settings.ResizeQuality == RQ_Default ? settings.AllCategories.ResizeQuality : settings.ResizeQuality;
    const Interpolation interpolation = w < width && h < height && quality == RQ_KeepPixelAppearance
                                            ? Interpolation::NearestPixel
                                            : Interpolation::Bilinear;

    const uint32_t colour = BackgroundColour(settings, loaded.pixels, random);
    std::vector<uint8_t> colourRow(static_cast<size_t>(width) * 3);
    for (size_t i = 0; i < colourRow.size(); i += 3) {
        colourRow[i] = static_cast<uint8_t>(colour >> 16);
        colourRow[i + 1] = static_cast<uint8_t>(colour >> 8);
        colourRow[i + 2] = static_cast<uint8_t>(colour);
    }

    Image canvas(width, height);
    if (position == RP_Tile) {
        Image resized;
        const bool sameSize = loaded.pixels.width() == tw && loaded.pixels.height() == th;
        if (!sameSize && !Resample(loaded.pixels, tw, th, interpolation, resized))
            return false;
        PlaceTiled(canvas, sameSize ? loaded.pixels : resized);
    } else if (position == RP_BestFit || position == RP_Center || position == RP_Stretch) {
        if (!PlaceCentred(canvas, loaded.pixels, tw, th, interpolation, colourRow))
            return false;
    } else {
        // An unknown resize position places nothing: the canvas shows the background colour alone.
        Fill(canvas, colourRow, 0, width, 0, height);
    }
    loaded = DecodedImage(); // frees the source before the effects and the write

    ApplyEffects(canvas, settings, random);
    return WriteBmpFile(canvas, target);
}
