#pragma once

#include "image.h"

#include <cstddef>
#include <cstdint>

// The rows of a 24-bit picture (blue, green, red), handed out top to bottom, each once. Lets a
// decoder feed the resampler strip by strip instead of holding the whole picture.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The next row (width() * 3 bytes, valid until the next call), or null when it cannot be read
    // (a damaged file) or every row has been handed out.
    virtual const uint8_t* nextRow() = 0;

    // A decoder may make a row in two steps: reading the row's data, which must follow the file
    // (a PNG's inflating), then making the row from that data (its unfiltering and colours).
    // PipelinedRows reads the data on a thread of its own and makes the rows on the thread that
    // uses them, in order, so the two steps may run at once and must touch separate state. By
    // default the data is the row itself.
    virtual size_t rowDataBytes() const { return static_cast<size_t>(width()) * 3; }
    // Reads the next row's data into rowDataBytes() bytes at data; false where nextRow() would
    // give null.
    virtual bool readRowData(uint8_t* data);
    // The row made from data that readRowData() read (valid until the next call).
    virtual const uint8_t* rowFromData(const uint8_t* data) { return data; }
};

// The rows of a picture in memory; borrows the picture, or owns it when given one to keep.
class ImageRows final : public RowSource {
public:
    explicit ImageRows(const Image& image) : m_image(&image) {}
    explicit ImageRows(Image&& image) : m_owned(std::move(image)), m_image(&m_owned) {}
    ImageRows(const ImageRows&) = delete;
    ImageRows& operator=(const ImageRows&) = delete;

    int width() const override { return m_image->width(); }
    int height() const override { return m_image->height(); }
    const uint8_t* nextRow() override {
        return m_next < m_image->height() ? m_image->row(m_next++) : nullptr;
    }

private:
    Image m_owned;
    const Image* m_image;
    int m_next = 0;
};

// Reads every remaining row of rows into a picture of its own; false when a row cannot be read or
// the whole picture would exceed the decode budget (decodebudget.h).
bool ReadAllRows(RowSource& rows, Image& image);
