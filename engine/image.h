#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>

// A 24-bit picture stored top-down, three bytes a pixel in the order blue, green, red
// (the order of a Windows bitmap), rows packed without padding.
class Image {
public:
    Image() = default;
    // A black picture; the caller checks the size against MaxPixels first.
    Image(int width, int height) : Image(width, height, true) {}
    // A picture whose bytes are left as the allocator gives them, for a caller that writes every
    // pixel anyway: a large one then costs no pass of zeroes over memory about to be overwritten.
    static Image Unfilled(int width, int height) { return Image(width, height, false); }

    Image(const Image& other) : Image(other.m_width, other.m_height, false) {
        if (m_size > 0)
            std::memcpy(m_pixels.get(), other.m_pixels.get(), m_size);
    }
    Image& operator=(const Image& other) {
        if (this != &other)
            *this = Image(other);
        return *this;
    }
    Image(Image&& other) noexcept
        : m_width(other.m_width), m_height(other.m_height), m_size(other.m_size),
          m_pixels(std::move(other.m_pixels)) {
        other.m_width = other.m_height = 0;
        other.m_size = 0;
    }
    Image& operator=(Image&& other) noexcept {
        m_width = other.m_width;
        m_height = other.m_height;
        m_size = other.m_size;
        m_pixels = std::move(other.m_pixels);
        other.m_width = other.m_height = 0;
        other.m_size = 0;
        return *this;
    }

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width <= 0 || m_height <= 0; }
    size_t stride() const { return static_cast<size_t>(m_width) * 3; }

    uint8_t* row(int y) { return m_pixels.get() + static_cast<size_t>(y) * stride(); }
    const uint8_t* row(int y) const { return m_pixels.get() + static_cast<size_t>(y) * stride(); }
    uint8_t* pixel(int x, int y) { return row(y) + static_cast<size_t>(x) * 3; }
    const uint8_t* pixel(int x, int y) const { return row(y) + static_cast<size_t>(x) * 3; }
    std::span<uint8_t> bytes() { return {m_pixels.get(), m_size}; }
    std::span<const uint8_t> bytes() const { return {m_pixels.get(), m_size}; }

    // The largest picture any decoder or canvas may allocate (about 1.2 GB of pixels).
    static constexpr int64_t MaxPixels = int64_t(20000) * 20000;
    static bool sizeAllowed(int64_t width, int64_t height) {
        return width > 0 && height > 0 && width <= 65535 && height <= 65535 && width * height <= MaxPixels;
    }

    bool operator==(const Image& other) const {
        return m_width == other.m_width && m_height == other.m_height &&
               (m_size == 0 || std::memcmp(m_pixels.get(), other.m_pixels.get(), m_size) == 0);
    }

private:
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };

    Image(int width, int height, bool black)
        : m_width(width), m_height(height),
          m_size(static_cast<size_t>(width) * static_cast<size_t>(height) * 3),
          m_pixels(m_size > 0 ? Allocate(m_size, black) : nullptr) {}
    // Throws std::bad_alloc when the memory cannot be had.
    static uint8_t* Allocate(size_t size, bool black);

    int m_width = 0;
    int m_height = 0;
    size_t m_size = 0;
    std::unique_ptr<uint8_t, Free> m_pixels;
};
