#pragma once

#include "image.h"
#include "rowsource.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Decodes a PNG row by row from bytes in memory or from an open file (either must outlive the
// reader). A non-interlaced file is decoded as its rows are read, so only a row and the inflate
// state are held; an interlaced one needs every pass before its first row is whole and is decoded
// at once by start(), or refused when the whole picture would exceed the decode budget. Stored colour values
// are delivered as they are: palettes and grey widened, alpha and transparency ignored, no gamma applied,
// 16-bit samples scaled to 8 bits. Checksums are verified; a damaged or truncated file makes start() or
// nextRow() fail (the last row is handed out only once the end of the file has been read and checked).
// The rows of a non-interlaced picture of 8-bit samples come in two steps (RowSource::readRowData):
// the pixel data is inflated, then unfiltered.
class PngReader final : public RowSource {
public:
    PngReader(const uint8_t* data, size_t size);
    explicit PngReader(std::FILE* file);
    ~PngReader() override;
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // Reads the header. False when the bytes are not a PNG this can decode or the size is not
    // allowed by Image::sizeAllowed.
    bool start();
    // Why start() refused a picture it could read, for the user; empty otherwise.
    const std::string& refusal() const { return m_refusal; }

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    const uint8_t* nextRow() override;
    size_t rowDataBytes() const override;
    bool readRowData(uint8_t* data) override;
    const uint8_t* rowFromData(const uint8_t* data) override;
    // Whether start() found an interlaced picture and decoded it whole.
    bool interlaced() const { return m_interlaced; }

private:
    struct Session;
    bool readHeader();
    bool readInterlaced();
    bool readRow(uint8_t* row);
    bool readEnd();

    std::unique_ptr<Session> m_session;
    int m_width = 0, m_height = 0;
    int m_rowsRead = 0;
    bool m_interlaced = false;
    bool m_failed = false;
    std::vector<uint8_t> m_row;
    Image m_whole; // an interlaced picture
    std::string m_refusal;
};
