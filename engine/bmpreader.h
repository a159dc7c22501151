#pragma once

#include "image.h"
#include "rowsource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Decodes a Windows bitmap row by row, from bytes in memory or from an open file (either must
// outlive the reader). Uncompressed pixels are read a row at a time where the row lies in the
// file, so the picture is never held whole; run-length encoded ones can only be decoded whole and
// are refused when that would exceed the decode budget. Reads nothing outside the bytes it was
// given.
class BmpReader final : public RowSource {
public:
    BmpReader(const uint8_t* data, size_t size);
    explicit BmpReader(std::FILE* file);

    // Reads the headers (and decodes a run-length encoded picture). False when the bytes are not a
    // bitmap this can decode, the size is not allowed by Image::sizeAllowed, or the picture is
    // refused (see refusal).
    bool start();
    // Why start() refused a picture it could read, for the user; empty otherwise.
    const std::string& refusal() const { return m_refusal; }

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    const uint8_t* nextRow() override;

    // One colour channel of a bit-field pixel: where it sits and how to widen it to eight bits.
    struct Channel {
        uint32_t mask = 0;
        int shift = 0;
        uint32_t max = 0;
        explicit Channel(uint32_t m = 0);
        uint8_t operator()(uint32_t pixel) const;
    };
    using Palette = std::array<std::array<uint8_t, 3>, 256>; // blue, green, red

private:
    bool readAt(uint64_t offset, size_t length, uint8_t* out) const;
    bool parseHeaders(const uint8_t* header, size_t headerSize);
    bool decodeRunLengths();

    const uint8_t* m_data = nullptr;
    std::FILE* m_file = nullptr;
    size_t m_size = 0;
    int m_width = 0, m_height = 0;
    bool m_topDown = false;
    unsigned m_bitCount = 0;
    uint32_t m_compression = 0;
    size_t m_bitsOffset = 0;
    size_t m_rowBytes = 0, m_lastRowBytes = 0;
    Palette m_palette{};
    std::array<Channel, 3> m_fields; // red, green, blue
    int m_rowsRead = 0;
    bool m_failed = true; // until start() succeeds, and once a row cannot be read
    std::vector<uint8_t> m_fileRow;
    std::vector<uint8_t> m_row;
    Image m_whole; // a run-length encoded picture
    std::string m_refusal;
};
