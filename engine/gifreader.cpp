/*
 * Decodes a GIF's first frame through giflib, which pulls its bytes from memory or a FILE through
 * the static Read callback with m_input as user data. start() skips extensions up to the first
 * image descriptor, sizes the screen, builds the colour table and background row, and reads every
 * index of an interlaced frame at once. nextRow() then hands out one screen row per call, decoding
 * a non-interlaced frame row by row as it goes.
 */
#include "gifreader.h"

#include "decodebudget.h"
#include "image.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

GifReader::GifReader(const uint8_t* data, size_t size) {
    m_input.data = data;
    m_input.size = size;
}

GifReader::GifReader(std::FILE* file) {
    m_input.file = file;
}

GifReader::~GifReader() = default;

void GifReader::Closer::operator()(GifFileType* gif) const {
    int error;
    DGifCloseFile(gif, &error);
}

// Copies up to length bytes and returns the count: short at the end of the data, 0 once it is used
// up, and never past size.
int GifReader::Read(GifFileType* gif, uint8_t* out, int length) {
    auto* input = static_cast<Input*>(gif->UserData);
    const size_t wanted = static_cast<size_t>(length < 0 ? 0 : length);
    if (input->file)
        return static_cast<int>(std::fread(out, 1, wanted, input->file));
    // Position only grows by a count clamped to what remains, so size - position never wraps; size
    // 100, position 95 and length 10 copy 5 bytes.
    const size_t count = std::min(wanted, input->size - input->position);
    std::memcpy(out, input->data + input->position, count);
    input->position += count;
    return static_cast<int>(count);
}

namespace {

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

} // namespace

bool GifReader::start() {
    if (m_gif)
        return false;
    int error = 0;
    m_gif.reset(DGifOpen(&m_input, Read, &error));
    if (!m_gif || !readFirstFrame()) {
        // A failed start reports a 0 by 0 picture, and m_failed makes every nextRow() return
        // nullptr.
        m_width = m_height = 0;
        m_failed = true;
        return false;
    }
    m_failed = false;
    return true;
}

bool GifReader::readFirstFrame() {
    GifFileType* gif = m_gif.get();
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR || record == TERMINATE_RECORD_TYPE)
            return false; // a damaged file, or no frame at all
        if (record == IMAGE_DESC_RECORD_TYPE)
            break;
        if (record == EXTENSION_RECORD_TYPE && !SkipExtension(gif))
            return false;
    }
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        return false;

    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map || frame.Width <= 0 || frame.Height <= 0 || frame.Left < 0 || frame.Top < 0)
        return false;
    // The picture is the logical screen, grown if the frame reaches past it.
    const int64_t width = std::max<int64_t>(gif->SWidth, int64_t(frame.Left) + frame.Width);
    // A 100 by 80 screen with a 50 by 50 frame at (70, 40) becomes 120 by 90, so the frame always
    // lies inside the picture.
    const int64_t height = std::max<int64_t>(gif->SHeight, int64_t(frame.Top) + frame.Height);
    if (!Image::sizeAllowed(width, height) || !Image::sizeAllowed(frame.Width, frame.Height))
        return false;
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    m_frameLeft = frame.Left;
    m_frameTop = frame.Top;
    m_frameWidth = frame.Width;
    m_frameHeight = frame.Height;
    m_interlaced = frame.Interlace;

    // Indices past the map's count keep their zeroed entries and come out black; 256 entries cover
    // every byte value an index can take.
    for (int i = 0; i < map->ColorCount && i < 256; ++i) {
        m_colours[i][0] = map->Colors[i].Blue;
        m_colours[i][1] = map->Colors[i].Green;
        m_colours[i][2] = map->Colors[i].Red;
    }
    // Screen area the frame does not cover shows the background colour of the global map.
    uint8_t background[3] = {};
    const ColorMapObject* global = gif->SColorMap;
    if (global && (width > frame.Width || height > frame.Height) &&
        gif->SBackGroundColor < global->ColorCount) {
        const GifColorType& c = global->Colors[gif->SBackGroundColor];
        background[0] = c.Blue;
        background[1] = c.Green;
        background[2] = c.Red;
    }
    m_background.resize(static_cast<size_t>(m_width) * 3);
    for (size_t x = 0; x < m_background.size(); x += 3)
        std::memcpy(m_background.data() + x, background, 3);
    m_row = m_background; // frame rows are written over the frame's columns only
    if (m_interlaced)
        return readInterlacedFrame();
    m_indices.resize(static_cast<size_t>(m_frameWidth));
    return true;
}

// An interlaced frame's rows come in four passes, so every index is read before the first row.
bool GifReader::readInterlacedFrame() {
    // The budget is checked in 64 bits before any memory is taken; on refusal start() fails and
    // refusal() gives the reason.
    const int64_t bytes = int64_t(m_frameWidth) * m_frameHeight;
    if (!WithinDecodeBudget(bytes)) {
        m_refusal = DecodeBudgetRefusal(m_frameWidth, m_frameHeight, "the whole interlaced GIF frame", bytes);
        return false;
    }
    m_indices.assign(static_cast<size_t>(bytes), 0);
    // For a 10-row frame the passes give rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and
    // 9; each row lands at its own offset, so nextRow() reads them top-down.
    static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kStart[pass]; y < m_frameHeight; y += kStep[pass]) {
            if (DGifGetLine(m_gif.get(), m_indices.data() + static_cast<size_t>(y) * m_frameWidth,
                            m_frameWidth) == GIF_ERROR)
                return false;
        }
    }
    return true;
}

const uint8_t* GifReader::nextRow() {
    if (m_failed || m_rowsRead >= m_height)
        return nullptr;
    // With m_frameTop 10 and a 5-row frame, screen rows 0 to 9 and 15 on give the background row,
    // and screen row 12 is frame row 2.
    const int y = m_rowsRead++ - m_frameTop;
    if (y < 0 || y >= m_frameHeight)
        return m_background.data();
    const uint8_t* indices = m_indices.data();
    if (m_interlaced) {
        indices += static_cast<size_t>(y) * m_frameWidth;
    } else if (DGifGetLine(m_gif.get(), m_indices.data(), m_frameWidth) == GIF_ERROR) {
        m_failed = true;
        return nullptr;
    }
    // Only the frame's columns are written; those beside it keep the background copied into m_row
    // at start, and left plus width never passes the picture's width.
    uint8_t* out = m_row.data() + static_cast<size_t>(m_frameLeft) * 3;
    for (int x = 0; x < m_frameWidth; ++x)
        std::memcpy(out + static_cast<size_t>(x) * 3, m_colours[indices[x]], 3);
    return m_row.data();
}
