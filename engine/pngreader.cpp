#include "pngreader.h"

#include "decodebudget.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace {

// The most a chunk other than the compressed pixels may hold. Past png_set_chunk_malloc_max, libpng
// only warns, then allocates (and clears) what the chunk declares before reading it; so a larger
// chunk is refused here, as a damaged file.
constexpr png_uint_32 kMaxChunkBytes = 8 * 1024 * 1024;

// Where the bytes come from: a file, or bytes in memory read from position on.
struct Input {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
    std::FILE* file = nullptr;
};

// libpng reads each chunk's length and name in one call of eight bytes. Only the pixel data may be
// longer than kMaxChunkBytes: it is inflated a piece at a time, never held whole.
void CheckChunkHeader(png_structp png, png_const_bytep header) {
    if (png_get_uint_32(header) > kMaxChunkBytes && std::memcmp(header + 4, "IDAT", 4) != 0)
        png_error(png, "chunk too large");
}

void ReadInput(png_structp png, png_bytep out, size_t length) {
    auto* input = static_cast<Input*>(png_get_io_ptr(png));
    if (input->file) {
        if (std::fread(out, 1, length, input->file) != length)
            png_error(png, "truncated file");
    } else {
        if (length > input->size - input->position)
            png_error(png, "truncated file");
        std::memcpy(out, input->data + input->position, length);
        input->position += length;
    }
    if (length == 8 && (png_get_io_state(png) & PNG_IO_MASK_LOC) == PNG_IO_CHUNK_HDR)
        CheckChunkHeader(png, out);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Fails quietly: the caller reports the failure as its result, not on the terminal.
[[noreturn]] void QuietError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

} // namespace

// libpng's state for one file. Every libpng call that can fail runs after a setjmp in the calling
// member function; only members change between the setjmp and a longjmp, so the jump skips no
// destructor and reads no stale local.
struct PngReader::Session {
    Input input;
    png_structp png = nullptr;
    png_infop info = nullptr;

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
    png_set_chunk_malloc_max(s.png, kMaxChunkBytes);
    // Only the palette and its transparency (which says whether alpha is to be stripped) matter
    // here: text, colour profiles, gamma and unknown chunks are skipped, never stored.
    png_set_keep_unknown_chunks(s.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_read_fn(s.png, &s.input, ReadInput);
    if (!readHeader() || (m_interlaced && !readInterlaced())) {
        m_width = m_height = 0;
        m_whole = Image();
        return false;
    }
    if (!m_interlaced)
        m_row.resize(static_cast<size_t>(m_width) * 3);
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

const uint8_t* PngReader::nextRow() {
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
