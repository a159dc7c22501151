#include "jpegdecoder.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace {

// Progressive files keep coefficients of the whole picture; beyond this they are refused.
constexpr long kMaxDecoderMemory = 1024L * 1024 * 1024;
// A real progressive file has about a dozen scans; thousands only serve to burn time.
constexpr int kMaxScans = 500;

// One decoding's libjpeg state; client_data of info points back here.
struct Session {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump;
};

[[noreturn]] void ExitWithError(j_common_ptr info) {
    std::longjmp(static_cast<Session*>(info->client_data)->jump, 1);
}

// A file that ends early is an error here, not a picture half filled with grey; other warnings
// (stray bytes before a marker, common in camera files) are tolerated.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        ExitWithError(info);
}

void LimitScans(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxScans)
        ExitWithError(info);
}

// The smallest n in 1..8 for which the picture scaled by n/8 is at least the needed size.
unsigned ScaleNumerator(int width, int height, int neededWidth, int neededHeight) {
    for (unsigned n = 1; n < 8; ++n) {
        long scaledWidth = (long(width) * n + 7) / 8, scaledHeight = (long(height) * n + 7) / 8;
        if (scaledWidth >= neededWidth && scaledHeight >= neededHeight)
            return n;
    }
    return 8;
}

// Adobe writes CMYK inverted; this is how every decoder of such files shows them.
void CmykRowToBgr(const JSAMPLE* cmyk, uint8_t* bgr, JDIMENSION width) {
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        unsigned k = cmyk[3];
        bgr[0] = static_cast<uint8_t>(cmyk[2] * k / 255);
        bgr[1] = static_cast<uint8_t>(cmyk[1] * k / 255);
        bgr[2] = static_cast<uint8_t>(cmyk[0] * k / 255);
    }
}

// Everything that must survive a longjmp lives in the caller's objects (session, out), so the jump
// skips no destructor of this frame.
bool Decode(Session& session, const uint8_t* data, size_t size, DecodedImage& out, const SizeNeeded& needed) {
    jpeg_decompress_struct& info = session.info;
    if (setjmp(session.jump))
        return false;
    jpeg_create_decompress(&info);
    info.client_data = &session;
    info.progress = &session.progress;
    info.mem->max_memory_to_use = kMaxDecoderMemory;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    if (!Image::sizeAllowed(info.image_width, info.image_height))
        return false;
    out.width = static_cast<int>(info.image_width);
    out.height = static_cast<int>(info.image_height);

    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    if (needed.ask) {
        int neededWidth = out.width, neededHeight = out.height;
        needed.ask(out.width, out.height, neededWidth, neededHeight);
        info.scale_num = ScaleNumerator(out.width, out.height, neededWidth, neededHeight);
        info.scale_denom = 8;
    }
    jpeg_calc_output_dimensions(&info);
    if (!Image::sizeAllowed(info.output_width, info.output_height))
        return false;

    jpeg_start_decompress(&info);
    out.pixels = Image(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    JSAMPARRAY cmykRow = cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                          info.output_width * 4, 1)
                              : nullptr;
    while (info.output_scanline < info.output_height) {
        uint8_t* row = out.pixels.row(static_cast<int>(info.output_scanline));
        if (cmyk) {
            if (jpeg_read_scanlines(&info, cmykRow, 1) == 1)
                CmykRowToBgr(cmykRow[0], row, info.output_width);
        } else {
            JSAMPROW rows[1] = {row};
            jpeg_read_scanlines(&info, rows, 1);
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& out, const SizeNeeded& needed) {
    out = DecodedImage();
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    Session session;
    session.info.err = jpeg_std_error(&session.errors);
    session.info.client_data = &session;
    session.errors.error_exit = ExitWithError;
    session.errors.emit_message = OnMessage;
    session.progress.progress_monitor = LimitScans;
    bool ok = Decode(session, data, size, out, needed);
    jpeg_destroy_decompress(&session.info);
    if (!ok)
        out = DecodedImage();
    return ok;
}
