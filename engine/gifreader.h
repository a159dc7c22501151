#pragma once

#include "rowsource.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct GifFileType;

// Decodes a GIF's first frame on its logical screen row by row, from bytes in memory or from an
// open file (either must outlive the reader). The screen is never held whole: its rows are made as
// they are read, the background colour around the frame. A non-interlaced frame is decoded as its
// rows are read; an interlaced one needs all its colour indices (a byte a pixel) before its first
// row is whole, and is refused when they would exceed the decode budget. Reads nothing outside the
// bytes it was given; a damaged file makes start() or nextRow() fail.
class GifReader final : public RowSource {
public:
    GifReader(const uint8_t* data, size_t size);
    explicit GifReader(std::FILE* file);
    ~GifReader() override;
    GifReader(const GifReader&) = delete;
    GifReader& operator=(const GifReader&) = delete;

    // Reads up to the first frame. False when the bytes are not a GIF with a frame, a size is not
    // allowed by Image::sizeAllowed, or the frame is refused (see refusal).
    bool start();
    // Why start() refused a picture it could read, for the user; empty otherwise.
    const std::string& refusal() const { return m_refusal; }

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    const uint8_t* nextRow() override;

private:
    struct Input {
        const uint8_t* data = nullptr;
        size_t size = 0;
        size_t position = 0;
        std::FILE* file = nullptr;
    };
    struct Closer {
        void operator()(GifFileType* gif) const;
    };
    static int Read(GifFileType* gif, uint8_t* out, int length);
    bool readFirstFrame();
    bool readInterlacedFrame();

    Input m_input;
    std::unique_ptr<GifFileType, Closer> m_gif;
    int m_width = 0, m_height = 0;
    int m_frameLeft = 0, m_frameTop = 0, m_frameWidth = 0, m_frameHeight = 0;
    int m_rowsRead = 0;
    bool m_interlaced = false;
    bool m_failed = true;              // until start() succeeds, and once a row cannot be read
    uint8_t m_colours[256][3] = {};    // blue, green, red by index; past the colour map black
    std::vector<uint8_t> m_background; // a screen row of the background colour
    std::vector<uint8_t> m_row;
    std::vector<uint8_t> m_indices; // one frame row, or the whole of an interlaced frame
    std::string m_refusal;
};
