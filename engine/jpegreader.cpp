#include "jpegreader.h"

#include "decodebudget.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace {

// A real progressive file has about a dozen scans; thousands only serve to burn time.
constexpr int kMaxScans = 500;

// The smallest n in 1..8 for which the picture scaled by n/8 is at least the needed size.
unsigned ScaleNumerator(int width, int height, int neededWidth, int neededHeight) {
    for (unsigned n = 1; n < 8; ++n) {
        long scaledWidth = (long(width) * n + 7) / 8, scaledHeight = (long(height) * n + 7) / 8;
        if (scaledWidth >= neededWidth && scaledHeight >= neededHeight)
            return n;
    }
    return 8;
}

// Adobe writes CMYK inverted; this is how decoders commonly show such files.
void CmykRowToBgr(const uint8_t* cmyk, uint8_t* bgr, size_t width) {
    for (size_t x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const unsigned k = cmyk[3];
        bgr[0] = static_cast<uint8_t>(cmyk[2] * k / 255);
        bgr[1] = static_cast<uint8_t>(cmyk[1] * k / 255);
        bgr[2] = static_cast<uint8_t>(cmyk[0] * k / 255);
    }
}

} // namespace

// libjpeg's state for one file; client_data points back here so that errors find the jump buffer.
// Every libjpeg call runs after a setjmp in the calling member function; only members change
// between the setjmp and a longjmp, so the jump skips no destructor.
struct JpegReader::Session {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump;
    bool created = false;

    [[noreturn]] static void ExitWithError(j_common_ptr info) {
        std::longjmp(static_cast<Session*>(info->client_data)->jump, 1);
    }
    // A file that ends early, or whose picture data stops before the picture does, is an error
    // here, not a picture half filled with grey; other warnings (stray bytes before a marker,
    // common in camera files) are tolerated.
    static void OnMessage(j_common_ptr info, int level) {
        if (level < 0 && (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER))
            ExitWithError(info);
    }
    static void LimitScans(j_common_ptr info) {
        if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
            ExitWithError(info);
    }
};

JpegReader::JpegReader(const uint8_t* data, size_t size)
    : m_session(std::make_unique<Session>()), m_data(data), m_size(size) {}

JpegReader::JpegReader(std::FILE* file) : m_session(std::make_unique<Session>()), m_file(file) {}

JpegReader::~JpegReader() {
    if (m_session->created)
        jpeg_destroy_decompress(&m_session->info);
}

bool JpegReader::start(const SizeNeeded& needed) {
    if (m_session->created || (!m_file && (m_size < 4 || m_data[0] != 0xFF || m_data[1] != 0xD8)))
        return false;
    Session& s = *m_session;
    jpeg_decompress_struct& info = s.info;
    info.err = jpeg_std_error(&s.errors);
    info.client_data = &s;
    s.errors.error_exit = Session::ExitWithError;
    s.errors.emit_message = Session::OnMessage;
    s.progress.progress_monitor = Session::LimitScans;
    if (setjmp(s.jump)) {
        m_failed = true;
        return false;
    }
    jpeg_create_decompress(&info);
    s.created = true;
    info.client_data = &s;
    info.progress = &s.progress;
    // Beyond this libjpeg fails rather than allocate more (it has no backing store).
    info.mem->max_memory_to_use = kMaxDecodeBytes;
    if (m_file)
        jpeg_stdio_src(&info, m_file);
    else
        jpeg_mem_src(&info, m_data, static_cast<unsigned long>(m_size));
    jpeg_read_header(&info, TRUE);
    if (!Image::sizeAllowed(info.image_width, info.image_height)) {
        m_failed = true;
        return false;
    }
    m_declaredWidth = static_cast<int>(info.image_width);
    m_declaredHeight = static_cast<int>(info.image_height);
    // A progressive file keeps every coefficient of the picture until its last scan, whatever the
    // scale it is decoded at; a baseline one is decoded a row of blocks at a time.
    if (jpeg_has_multiple_scans(&info)) {
        int64_t blocks = 0;
        for (int c = 0; c < info.num_components; ++c)
            blocks += int64_t(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
        const int64_t bytes = blocks * int64_t(sizeof(JBLOCK));
        if (!WithinDecodeBudget(bytes)) {
            m_refusal = DecodeBudgetRefusal(m_declaredWidth, m_declaredHeight,
                                            "every coefficient of the progressive JPEG", bytes);
            m_failed = true;
            return false;
        }
    }

    m_cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = m_cmyk ? JCS_CMYK : JCS_EXT_BGR;
    if (needed.ask) {
        int neededWidth = m_declaredWidth, neededHeight = m_declaredHeight;
        needed.ask(m_declaredWidth, m_declaredHeight, neededWidth, neededHeight);
        info.scale_num = ScaleNumerator(m_declaredWidth, m_declaredHeight, neededWidth, neededHeight);
        info.scale_denom = 8;
    }
    jpeg_calc_output_dimensions(&info);
    if (!Image::sizeAllowed(info.output_width, info.output_height)) {
        m_failed = true;
        return false;
    }
    jpeg_start_decompress(&info);
    m_width = static_cast<int>(info.output_width);
    m_height = static_cast<int>(info.output_height);
    m_row.resize(static_cast<size_t>(m_width) * 3);
    if (m_cmyk)
        m_cmykRow.resize(static_cast<size_t>(m_width) * 4);
    return true;
}

const uint8_t* JpegReader::nextRow() {
    if (m_failed || !m_session->created || m_rowsRead >= m_height)
        return nullptr;
    Session& s = *m_session;
    if (setjmp(s.jump)) {
        m_failed = true;
        return nullptr;
    }
    JSAMPROW rows[1] = {m_cmyk ? m_cmykRow.data() : m_row.data()};
    if (jpeg_read_scanlines(&s.info, rows, 1) != 1) {
        m_failed = true;
        return nullptr;
    }
    if (m_cmyk)
        CmykRowToBgr(m_cmykRow.data(), m_row.data(), static_cast<size_t>(m_width));
    if (++m_rowsRead == m_height)
        jpeg_finish_decompress(&s.info);
    return m_row.data();
}
