#include "pngreader.h"

#include "decodebudget.h"
#include "pngimagedata.h"
#include "pngscanlines.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace {

// libpng reads each chunk's length and name in one call of eight bytes. Only the pixel data may be
// longer than kPngMaxChunkBytes: it is inflated a piece at a time, never held whole.
void CheckChunkHeader(png_structp png, png_const_bytep header) {
    if (png_get_uint_32(header) > kPngMaxChunkBytes && std::memcmp(header + 4, "IDAT", 4) != 0)
        png_error(png, "chunk too large");
}

void ReadInput(png_structp png, png_bytep out, size_t length) {
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (!input->read(out, length))
        png_error(png, "truncated file");
    if (length == 8 && (png_get_io_state(png) & PNG_IO_MASK_LOC) == PNG_IO_CHUNK_HDR) {
        CheckChunkHeader(png, out);
        input->chunkLength = png_get_uint_32(out);
    }
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Fails quietly: the caller reports the failure as its result, not on the terminal.
[[noreturn]] void QuietError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

} // namespace

// libpng's state for one file. Every libpng call that can fail runs after a setjmp in the calling
// member function; only members change between the setjmp and a longjmp, so the jump skips no
// destructor and reads no stale local. The pixel data of a non-interlaced picture of 8-bit
// samples is read past libpng, in two steps: inflated by data, unfiltered by scanlines.
struct PngReader::Session {
    PngInput input;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int scanlineChannels = 0; // of a picture whose pixel data is read past libpng
    std::unique_ptr<PngImageData> data;
    std::unique_ptr<PngScanlines> scanlines;

    ~Session() {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

PngReader::PngReader(const uint8_t* data, size_t size) : m_session(std::make_unique<Session>()) {
    m_session->input.data = data;
    m_session->input.size = size;
}

PngReader::PngReader(std::FILE* file) : m_session(std::make_unique<Session>()) {
    m_session->input.file = file;
}

PngReader::~PngReader() = default;

bool PngReader::start() {
    Session& s = *m_session;
    if (s.png)
        return false;
    m_failed = true; // until the header has been read
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
    if (!s.png || !(s.info = png_create_info_struct(s.png)))
        return false;
    png_set_user_limits(s.png, 65535, 65535);
    png_set_chunk_malloc_max(s.png, kPngMaxChunkBytes);
    // Only the palette and its transparency (which says whether alpha is to be stripped) matter
    // here: text, colour profiles, gamma and unknown chunks are skipped, never stored.
    png_set_keep_unknown_chunks(s.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_read_fn(s.png, &s.input, ReadInput);
    if (!readHeader() || (m_interlaced && !readInterlaced())) {
        m_width = m_height = 0;
        m_whole = Image();
        return false;
    }
    if (s.scanlineChannels) {
        s.data = std::make_unique<PngImageData>(s.input, s.input.chunkLength);
        s.scanlines = std::make_unique<PngScanlines>(m_width, s.scanlineChannels);
        m_row.resize(s.scanlines->scanlineBytes());
    } else if (!m_interlaced) {
        m_row.resize(static_cast<size_t>(m_width) * 3);
    }
    m_failed = false;
    return true;
}

bool PngReader::readHeader() {
    png_structp png = m_session->png;
    png_infop info = m_session->info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (!Image::sizeAllowed(width, height))
        return false;
    const int colorType = png_get_color_type(png, info);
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
    m_interlaced = png_set_interlace_handling(png) > 1;
    if (!m_interlaced)
        m_session->scanlineChannels = PngScanlines::Channels(colorType, png_get_bit_depth(png, info));
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 3)
        return false;
    if (const int64_t bytes = int64_t(width) * height * 3; m_interlaced && !WithinDecodeBudget(bytes)) {
        m_refusal = DecodeBudgetRefusal(width, height, "the whole interlaced PNG", bytes);
        return false;
    }
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    return true;
}

// Every pass of an interlaced picture goes into the whole picture before its first row is handed out.
bool PngReader::readInterlaced() {
    m_whole = Image::Unfilled(m_width, m_height);
    std::vector<png_bytep> rows(m_height);
    for (int y = 0; y < m_height; ++y)
        rows[y] = m_whole.row(y);
    png_structp png = m_session->png;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

bool PngReader::readRow(uint8_t* row) {
    png_structp png = m_session->png;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_row(png, row, nullptr);
    return true;
}

bool PngReader::readEnd() {
    png_structp png = m_session->png;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_end(png, nullptr);
    return true;
}

size_t PngReader::rowDataBytes() const {
    return m_session->scanlines ? m_session->scanlines->scanlineBytes() : RowSource::rowDataBytes();
}

bool PngReader::readRowData(uint8_t* data) {
    if (!m_session->data)
        return RowSource::readRowData(data);
    if (m_failed || m_rowsRead >= m_height)
        return false;
    // As from libpng, the last row comes only once the rest of the file has been read and checked.
    PngImageData& pixels = *m_session->data;
    if (!pixels.inflate(data, rowDataBytes()) || (++m_rowsRead == m_height && !pixels.finish())) {
        m_failed = true;
        return false;
    }
    return true;
}

const uint8_t* PngReader::rowFromData(const uint8_t* data) {
    return m_session->scanlines ? m_session->scanlines->next(data) : data;
}

const uint8_t* PngReader::nextRow() {
    if (m_session->scanlines)
        return readRowData(m_row.data()) ? rowFromData(m_row.data()) : nullptr;
    if (m_failed || m_rowsRead >= m_height)
        return nullptr;
    const uint8_t* row = m_interlaced ? m_whole.row(m_rowsRead) : m_row.data();
    if (!m_interlaced && !readRow(m_row.data())) {
        m_failed = true;
        return nullptr;
    }
    // The rest of the file (the end of the compressed data and its checksums) is read before the
    // last row is given, so that a damaged end is a failure like any other.
    if (++m_rowsRead == m_height && !m_interlaced && !readEnd()) {
        m_failed = true;
        return nullptr;
    }
    return row;
}
