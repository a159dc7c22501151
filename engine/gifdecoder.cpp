#include "gifdecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Source {
    const uint8_t* data;
    size_t size;
    size_t position;
};

int ReadFromSource(GifFileType* gif, GifByteType* out, int length) {
    auto* source = static_cast<Source*>(gif->UserData);
    size_t count = std::min(static_cast<size_t>(length < 0 ? 0 : length), source->size - source->position);
    std::memcpy(out, source->data + source->position, count);
    source->position += count;
    return static_cast<int>(count);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error;
        DGifCloseFile(gif, &error);
    }
};

bool SkipExtension(GifFileType* gif) {
    int code;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return false;
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

// Reads the first frame's indices, row by row in file order (interlaced frames in their four passes).
bool ReadFrame(GifFileType* gif, std::vector<GifPixelType>& indices) {
    const GifImageDesc& frame = gif->Image;
    const int width = frame.Width, height = frame.Height;
    indices.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    auto readRow = [&](int y) {
        return DGifGetLine(gif, indices.data() + static_cast<size_t>(y) * width, width);
    };
    if (frame.Interlace) {
        static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass) {
            for (int y = kStart[pass]; y < height; y += kStep[pass]) {
                if (readRow(y) == GIF_ERROR)
                    return false;
            }
        }
        return true;
    }
    for (int y = 0; y < height; ++y) {
        if (readRow(y) == GIF_ERROR)
            return false;
    }
    return true;
}

} // namespace

bool DecodeGif(const uint8_t* data, size_t size, Image& image) {
    image = Image();
    Source source{data, size, 0};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, ReadFromSource, &error));
    if (!gif)
        return false;

    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
            return false;
        if (record == TERMINATE_RECORD_TYPE)
            return false; // no frame at all
        if (record == EXTENSION_RECORD_TYPE) {
            if (!SkipExtension(gif.get()))
                return false;
            continue;
        }
        if (record == IMAGE_DESC_RECORD_TYPE)
            break;
    }
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
        return false;

    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map || frame.Width <= 0 || frame.Height <= 0 || frame.Left < 0 || frame.Top < 0)
        return false;
    // The picture is the logical screen, grown if the frame reaches past it.
    const int64_t width = std::max<int64_t>(gif->SWidth, int64_t(frame.Left) + frame.Width);
    const int64_t height = std::max<int64_t>(gif->SHeight, int64_t(frame.Top) + frame.Height);
    if (!Image::sizeAllowed(width, height) || !Image::sizeAllowed(frame.Width, frame.Height))
        return false;

    std::vector<GifPixelType> indices;
    if (!ReadFrame(gif.get(), indices))
        return false;

    // Colours by index (blue, green, red); indices past the colour map are black.
    uint8_t colours[256][3] = {};
    for (int i = 0; i < map->ColorCount && i < 256; ++i) {
        colours[i][0] = map->Colors[i].Blue;
        colours[i][1] = map->Colors[i].Green;
        colours[i][2] = map->Colors[i].Red;
    }
    image = Image(static_cast<int>(width), static_cast<int>(height));
    // Screen area the frame does not cover shows the background colour of the global map.
    const ColorMapObject* global = gif->SColorMap;
    if (global && (width > frame.Width || height > frame.Height) &&
        gif->SBackGroundColor < global->ColorCount) {
        const GifColorType& c = global->Colors[gif->SBackGroundColor];
        const uint8_t background[3] = {c.Blue, c.Green, c.Red};
        for (int y = 0; y < image.height(); ++y) {
            uint8_t* row = image.row(y);
            for (int x = 0; x < image.width(); ++x)
                std::memcpy(row + static_cast<size_t>(x) * 3, background, 3);
        }
    }
    for (int y = 0; y < frame.Height; ++y) {
        const GifPixelType* src = indices.data() + static_cast<size_t>(y) * frame.Width;
        uint8_t* dst = image.pixel(frame.Left, frame.Top + y);
        for (int x = 0; x < frame.Width; ++x)
            std::memcpy(dst + x * 3, colours[src[x]], 3);
    }
    return true;
}
