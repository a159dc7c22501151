#pragma once

#include "imagefile.h"
#include "rowsource.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Decodes a JPEG row by row, optionally at a reduced DCT scale (n/8), from bytes in memory or from an
// open file (either must outlive the reader). Reads nothing outside the bytes it was given; a damaged
// or truncated file makes start() or nextRow() fail instead of delivering made-up pixels.
class JpegReader final : public RowSource {
public:
    JpegReader(const uint8_t* data, size_t size);
    explicit JpegReader(std::FILE* file);
    ~JpegReader() override;
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    // Reads the header and starts decoding at the smallest scale that gives at least the size
    // needed asks for (the declared size when needed is empty). False when the bytes are not a
    // JPEG this can decode or a size is not allowed by Image::sizeAllowed.
    bool start(const SizeNeeded& needed);
    // Why start() refused a picture it could read, for the user; empty otherwise.
    const std::string& refusal() const { return m_refusal; }

    int declaredWidth() const { return m_declaredWidth; }
    int declaredHeight() const { return m_declaredHeight; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    const uint8_t* nextRow() override;

private:
    struct Session;
    std::unique_ptr<Session> m_session;
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    std::FILE* m_file = nullptr;
    int m_declaredWidth = 0, m_declaredHeight = 0, m_width = 0, m_height = 0;
    int m_rowsRead = 0;
    bool m_cmyk = false;
    bool m_failed = false;
    std::vector<uint8_t> m_row, m_cmykRow;
    std::string m_refusal;
};
