#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A 24-bit picture stored top-down, three bytes a pixel in the order blue, green, red
// (the order of a Windows bitmap), rows packed without padding.
class Image {
public:
    Image() = default;
    // A black picture; the caller checks the size against MaxPixels first.
    Image(int width, int height)
        : m_width(width), m_height(height),
          m_pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width <= 0 || m_height <= 0; }
    size_t stride() const { return static_cast<size_t>(m_width) * 3; }

    uint8_t* row(int y) { return m_pixels.data() + static_cast<size_t>(y) * stride(); }
    const uint8_t* row(int y) const { return m_pixels.data() + static_cast<size_t>(y) * stride(); }
    uint8_t* pixel(int x, int y) { return row(y) + static_cast<size_t>(x) * 3; }
    const uint8_t* pixel(int x, int y) const { return row(y) + static_cast<size_t>(x) * 3; }
    std::vector<uint8_t>& bytes() { return m_pixels; }
    const std::vector<uint8_t>& bytes() const { return m_pixels; }

    // The largest picture any decoder or canvas may allocate (about 1.2 GB of pixels).
    static constexpr int64_t MaxPixels = int64_t(20000) * 20000;
    static bool sizeAllowed(int64_t width, int64_t height) {
        return width > 0 && height > 0 && width <= 65535 && height <= 65535 && width * height <= MaxPixels;
    }

    bool operator==(const Image&) const = default;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};
