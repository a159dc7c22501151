#include "pngdecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

struct Source {
    const uint8_t* data;
    size_t size;
    size_t position;
};

void ReadFromSource(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (length > source->size - source->position)
        png_error(png, "truncated file");
    std::memcpy(out, source->data + source->position, length);
    source->position += length;
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Fails quietly: the caller reports the failure as its result, not on the terminal.
[[noreturn]] void QuietError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// Everything between setjmp and a possible longjmp lives in the caller's objects, so the jump
// skips no destructor of this frame.
bool Decode(png_structp png, png_infop info, Source& source, std::vector<png_bytep>& rows, Image& image) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &source, ReadFromSource);
    png_read_info(png, info);

    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (!Image::sizeAllowed(width, height))
        return false;
    int colorType = png_get_color_type(png, info);
    // Stored colour values as they are: palettes and grey widened, alpha and transparency ignored,
    // no gamma applied, 16-bit samples scaled to 8 bits.
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    // Expanding a palette or grey picture with a tRNS chunk adds an alpha channel too.
    if ((colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_strip_alpha(png);
    png_set_scale_16(png);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 3)
        return false;

    image = Image(static_cast<int>(width), static_cast<int>(height));
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = image.row(static_cast<int>(y));
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

} // namespace

bool DecodePng(const uint8_t* data, size_t size, Image& image) {
    image = Image();
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    png_set_user_limits(png, 65535, 65535);
    // Bounds the memory a hostile file can ask for in ancillary chunks (text, ICC profiles).
    png_set_chunk_malloc_max(png, 8 * 1024 * 1024);

    Source source{data, size, 0};
    std::vector<png_bytep> rows;
    bool ok = Decode(png, info, source, rows, image);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok)
        image = Image();
    return ok;
}
