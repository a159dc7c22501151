#include "composewallpaper.h"

#include "applyeffects.h"
#include "bmpwriter.h"
#include "colourtext.h"
#include "imagefile.h"
#include "pipelinedrows.h"
#include "randomsource.h"
#include "resample.h"
#include "rowsource.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <utility>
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

// Passes rows through and, when asked, sums each channel over every pixel for the average colour.
class AveragingRows final : public RowSource {
public:
    AveragingRows(RowSource& source, bool average) : m_source(source), m_average(average) {}
    int width() const override { return m_source.width(); }
    int height() const override { return m_source.height(); }
    const uint8_t* nextRow() override {
        const uint8_t* row = m_source.nextRow();
        if (row && m_average) {
            uint64_t blue = 0, green = 0, red = 0;
            const uint8_t* end = row + static_cast<size_t>(width()) * 3;
            for (const uint8_t* p = row; p < end; p += 3) {
                blue += p[0];
                green += p[1];
                red += p[2];
            }
            m_blue += blue;
            m_green += green;
            m_red += red;
        }
        m_rowsRead += row != nullptr;
        return row;
    }
    // Reads the rows nobody asked for; false when one cannot be read.
    bool readRest() {
        while (m_rowsRead < height()) {
            if (!nextRow())
                return false;
        }
        return true;
    }
    // Each channel's sum divided by the pixel count, remainder dropped, as a colour value.
    uint32_t average() const {
        const uint64_t count = uint64_t(width()) * static_cast<uint64_t>(height());
        return static_cast<uint32_t>(m_red / count | (m_green / count) << 8 | (m_blue / count) << 16);
    }

private:
    RowSource& m_source;
    const bool m_average;
    int m_rowsRead = 0;
    uint64_t m_blue = 0, m_green = 0, m_red = 0;
};

// The background colour text after the Default rule.
const std::string& BackgroundText(const WallpaperSettings& settings) {
    return settings.BackgroundColor == "Default" ? settings.AllCategories.BackgroundColor
                                                 : settings.BackgroundColor;
}

// The resize position after the Default rule.
int32_t EffectivePosition(const WallpaperSettings& settings) {
    return settings.ResizePosition == RP_Default ? settings.AllCategories.ResizePosition
                                                 : settings.ResizePosition;
}

// A fixed or random colour; "Global Tint" is measured while the picture is read.
uint32_t PlainBackgroundColour(const std::string& text, RandomSource& random) {
    if (text == "Random") {
        const uint32_t blue = static_cast<uint32_t>(random.next() % 256);
        const uint32_t green = static_cast<uint32_t>(random.next() % 256);
        const uint32_t red = static_cast<uint32_t>(random.next() % 256);
        return red | green << 8 | blue << 16;
    }
    return ColourFromText(text);
}

// The part of the canvas a placed picture covers: columns [x0, x1), rows [y0, y1).
struct Region {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

// Fills everything outside region with the colour.
void FillAround(Image& canvas, uint32_t colour, const Region& region) {
    std::vector<uint8_t> colourRow(canvas.stride());
    for (size_t i = 0; i < colourRow.size(); i += 3) {
        colourRow[i] = static_cast<uint8_t>(colour >> 16);
        colourRow[i + 1] = static_cast<uint8_t>(colour >> 8);
        colourRow[i + 2] = static_cast<uint8_t>(colour);
    }
    auto fill = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1 && x0 < x1; ++y)
            std::memcpy(canvas.pixel(x0, y), colourRow.data(), static_cast<size_t>(x1 - x0) * 3);
    };
    fill(0, canvas.width(), 0, region.y0);
    fill(0, canvas.width(), region.y1, canvas.height());
    fill(0, region.x0, region.y0, region.y1);
    fill(region.x1, canvas.width(), region.y0, region.y1);
}

// Repeats the picture, at its own size, from the canvas's top-left corner. Only what shows is
// read: the picture's rows down to the canvas's height, each cut at the canvas's width, straight
// into the canvas. The first tile row is completed by doubling copies within the row, every later
// row is a copy of the one a tile height above.
bool PlaceTiled(Image& canvas, RowSource& rows) {
    const size_t rowBytes = canvas.stride(), tileBytes = static_cast<size_t>(rows.width()) * 3;
    const int tileHeight = rows.height();
    for (int y = 0; y < canvas.height(); ++y) {
        uint8_t* row = canvas.row(y);
        if (y >= tileHeight) {
            std::memcpy(row, canvas.row(y - tileHeight), rowBytes);
            continue;
        }
        const uint8_t* in = rows.nextRow();
        if (!in)
            return false;
        size_t filled = std::min(tileBytes, rowBytes);
        std::memcpy(row, in, filled);
        while (filled < rowBytes) {
            const size_t chunk = std::min(filled - filled % tileBytes, rowBytes - filled);
            std::memcpy(row + filled, row, chunk);
            filled += chunk;
        }
    }
    return true;
}

// Centres the picture resized to tw x th, resampling straight into the canvas: an odd horizontal
// margin leaves the extra column on the right, an odd vertical one the extra row at the top; a
// larger picture is cut the same way.
bool PlaceCentred(Image& canvas, RowSource& rows, int tw, int th, Interpolation interpolation,
                  Region& region) {
    const int64_t dx = int64_t(canvas.width()) - tw, dy = int64_t(canvas.height()) - th;
    const int64_t ox = dx / 2, oy = dy - dy / 2;
    region.x0 = static_cast<int>(std::max<int64_t>(ox, 0));
    region.x1 = static_cast<int>(std::min<int64_t>(canvas.width(), ox + tw));
    region.y0 = static_cast<int>(std::max<int64_t>(oy, 0));
    region.y1 = static_cast<int>(std::min<int64_t>(canvas.height(), oy + th));
    const PixelWindow window{canvas.pixel(region.x0, region.y0), canvas.stride(), region.x1 - region.x0,
                             region.y1 - region.y0};
    return ResampleInto(rows, tw, th, interpolation, static_cast<int>(region.x0 - ox),
                        static_cast<int>(region.y0 - oy), window);
}

// Resizes the picture by the settings' position and quality onto a new width x height canvas and
// fills the background around it; false when a row of the picture cannot be read.
bool PlaceOnCanvas(RowSource& source, const WallpaperSettings& settings, int width, int height,
                   RandomSource& random, Image& canvas) {
    const int32_t position = EffectivePosition(settings);
    const int w = source.width(), h = source.height();
    int tw, th;
    TargetSize(position, w, h, width, height, tw, th);

    const int32_t quality =
        settings.ResizeQuality == RQ_Default ? settings.AllCategories.ResizeQuality : settings.ResizeQuality;
    const Interpolation interpolation = w < width && h < height && quality == RQ_KeepPixelAppearance
                                            ? Interpolation::NearestPixel
                                            : Interpolation::Bilinear;

    const std::string& background = BackgroundText(settings);
    const bool globalTint = background == "Global Tint";
    uint32_t colour = globalTint ? 0 : PlainBackgroundColour(background, random);
    AveragingRows rows(source, globalTint);

    canvas = Image::Unfilled(width, height); // every pixel is placed or filled below
    Region placed; // an unknown resize position places nothing: the canvas shows the background alone
    if (position == RP_Tile) {
        if (!PlaceTiled(canvas, rows))
            return false;
        placed = {0, width, 0, height};
    } else if (position == RP_BestFit || position == RP_Center || position == RP_Stretch) {
        if (!PlaceCentred(canvas, rows, tw, th, interpolation, placed))
            return false;
    }
    if (globalTint) {
        if (!rows.readRest())
            return false;
        colour = rows.average();
    }
    FillAround(canvas, colour, placed);
    return true;
}

} // namespace

bool ComposeWallpaperImage(const std::string& source, const WallpaperSettings& settings, int width,
                           int height, RandomSource& random, Image& canvas, std::string* error) {
    const ImageFormat format = ImageFormatFromPath(source);
    if (format == ImageFormat::Unsupported || !Image::sizeAllowed(width, height))
        return false;
    const int32_t position = EffectivePosition(settings);

    // The picture is read row by row into the resampler or the tiles, so the full picture is never
    // held; a JPEG much larger than its target size is decoded at a reduced scale, never below it.
    OpenedImage opened;
    const SizeNeeded needed{[&](int w, int h, int& neededWidth, int& neededHeight) {
        TargetSize(position, w, h, width, height, neededWidth, neededHeight);
    }};
    if (!OpenImageFile(source, format, opened, needed)) {
        if (error)
            *error = opened.error;
        return false;
    }
    Image composed;
    {
        // A picture decoded as it is read is decoded on a core of its own, when one is free,
        // while the rows already decoded are resampled and placed on this one.
        std::unique_ptr<PipelinedRows> pipelined;
        if (CoreLease core; opened.decodedAsRead && (core = CoreLease::Take()))
            pipelined = std::make_unique<PipelinedRows>(*opened.rows, std::move(core));
        if (!PlaceOnCanvas(pipelined ? *pipelined : *opened.rows, settings, width, height, random, composed))
            return false;
    }
    opened = OpenedImage(); // frees the source before the effects

    ApplyEffects(composed, settings, random);
    canvas = std::move(composed);
    return true;
}

bool ComposeWallpaperImage(RowSource& picture, const WallpaperSettings& settings, int width, int height,
                           RandomSource& random, Image& canvas) {
    if (!Image::sizeAllowed(width, height) || picture.width() <= 0 || picture.height() <= 0)
        return false;
    Image composed;
    if (!PlaceOnCanvas(picture, settings, width, height, random, composed))
        return false;
    ApplyEffects(composed, settings, random);
    canvas = std::move(composed);
    return true;
}

bool ComposeWallpaper(const std::string& source, const std::string& target, const WallpaperSettings& settings,
                      int width, int height, RandomSource& random, std::string* error) {
    Image canvas;
    if (!ComposeWallpaperImage(source, settings, width, height, random, canvas, error))
        return false;
    return WriteBmpFile(canvas, target);
}
