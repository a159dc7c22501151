/*
 * Writes real PNG, JPEG and GIF files for the tests through libpng, libjpeg and giflib. Each
 * writer opens the file and throws std::runtime_error naming the path if that fails. It then sets
 * the header from its layout or image, writes the rows in order and closes the file. The layouts
 * carry raw samples or palette indices, which are handed to the libraries row by row at offsets
 * computed here.
 */
#include "testimages.h"

#include <cstdio>
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <stdexcept>

// Row y starts at y times libpng's row size, so samples must hold height full rows, packed as the
// colour type and bit depth say.
void WritePng(const std::filesystem::path& path, const PngLayout& layout) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    if (layout.filters)
        png_set_filter(png, PNG_FILTER_TYPE_BASE, layout.filters);
    if (layout.idatBytes)
        png_set_compression_buffer_size(png, layout.idatBytes);
    png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Whole triples only: a 7-byte palette gives two entries, and the last byte is ignored.
    for (size_t i = 0; i + 2 < layout.palette.size(); i += 3)
        palette.push_back({layout.palette[i], layout.palette[i + 1], layout.palette[i + 2]});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!layout.paletteAlpha.empty())
        png_set_tRNS(png, info, layout.paletteAlpha.data(), static_cast<int>(layout.paletteAlpha.size()),
                     nullptr);
    png_write_info(png, info);
    // Row size comes from the header written above; width 3 with 16-bit RGB gives 3 * 3 * 2 = 18
    // bytes.
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_bytep> rows(layout.height);
    for (int y = 0; y < layout.height; ++y)
        rows[y] = const_cast<png_bytep>(layout.samples.data() + rowBytes * y);
    // png_write_image takes full rows and does the Adam7 passes itself when the header says
    // interlaced.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// Image rows are blue, green, red bytes, passed straight in through libjpeg-turbo's JCS_EXT_BGR.
// In grey mode the green byte of each pixel is first copied into greyRow.
void WriteJpeg(const std::filesystem::path& path, const Image& image, int quality, bool grey,
               bool progressive) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = image.width();
    info.image_height = image.height();
    info.input_components = grey ? 1 : 3;
    // in_color_space must be set before jpeg_set_defaults, which picks its defaults from it.
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    // TRUE forces baseline quantization tables.
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> greyRow(image.width());
    // next_scanline counts the rows written, one per call.
    while (info.next_scanline < info.image_height) {
        const uint8_t* row = image.row(static_cast<int>(info.next_scanline));
        if (grey) {
            for (int x = 0; x < image.width(); ++x)
                greyRow[x] = row[x * 3 + 1];
            row = greyRow.data();
        }
        JSAMPROW rows[1] = {const_cast<JSAMPROW>(row)};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

// Builds a global colour map from the r, g, b triples. It then writes the screen, an optional
// transparency control block and the extension blocks, and finally the single frame's indices row
// by row.
void WriteGif(const std::filesystem::path& path, const GifLayout& layout,
              const std::vector<std::pair<int, std::string>>& extensions) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif)
        throw std::runtime_error("cannot write " + path.string());
    const int count = static_cast<int>(layout.colours.size() / 3);
    std::vector<GifColorType> colours(count);
    for (int i = 0; i < count; ++i)
        colours[i] = {layout.colours[i * 3], layout.colours[i * 3 + 1], layout.colours[i * 3 + 2]};
    ColorMapObject* map = GifMakeMapObject(count, colours.data());
    // Marks the file as GIF89a, the version that carries extension blocks.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, layout.screenWidth, layout.screenHeight, 8, layout.background, map);
    if (layout.transparent >= 0) {
        GraphicsControlBlock control{};
        control.TransparentColor = layout.transparent;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    }
    for (const auto& [code, data] : extensions) {
        EGifPutExtensionLeader(gif, code);
        // Sub-blocks of at most 255 bytes: 600 bytes of data go as 255, 255 and 90.
        for (size_t at = 0; at < data.size(); at += 255) {
            const std::string piece = data.substr(at, 255);
            EGifPutExtensionBlock(gif, static_cast<int>(piece.size()), piece.data());
        }
        EGifPutExtensionTrailer(gif);
    }
    EGifPutImageDesc(gif, layout.left, layout.top, layout.width, layout.height, layout.interlaced, nullptr);
    // An interlaced frame is written in its four passes.
    std::vector<int> order;
    if (layout.interlaced) {
        // The four interlace passes: height 10 writes rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < layout.height; y += step[pass])
                order.push_back(y);
    } else {
        for (int y = 0; y < layout.height; ++y)
            order.push_back(y);
    }
    for (int y : order)
        EGifPutLine(gif, const_cast<GifPixelType*>(layout.indices.data() + y * layout.width), layout.width);
    GifFreeMapObject(map);
    EGifCloseFile(gif, &error);
}
