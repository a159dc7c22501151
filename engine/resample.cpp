#include "resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kPrecisionBits = 32 - 8 - 2;
constexpr int32_t kHalf = 1 << (kPrecisionBits - 1);

inline uint8_t Clip8(int32_t value) {
    value >>= kPrecisionBits;
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// The weights of one axis for the output positions first .. first + count - 1: for each, the first
// input position it reads, how many it reads, and their fixed-point weights (stride kernelSize).
struct AxisWeights {
    std::vector<int> start;
    std::vector<int> taps;
    std::vector<int32_t> weights;
    int kernelSize = 0;
};

bool ComputeWeights(int inSize, int outSize, int first, int count, AxisWeights& axis) {
    const double scale = static_cast<double>(inSize) / outSize;
    const double filterScale = std::max(scale, 1.0);
    const double support = filterScale; // the triangle's support of 1, widened when shrinking
    const int kernelSize = static_cast<int>(std::ceil(support)) * 2 + 1;
    if (static_cast<size_t>(count) > SIZE_MAX / sizeof(int32_t) / static_cast<size_t>(kernelSize))
        return false;
    axis.kernelSize = kernelSize;
    axis.start.resize(count);
    axis.taps.resize(count);
    axis.weights.assign(static_cast<size_t>(count) * kernelSize, 0);
    std::vector<double> k(kernelSize);
    for (int i = 0; i < count; ++i) {
        const double center = (first + i + 0.5) * scale;
        const int lo = std::max(static_cast<int>(center - support + 0.5), 0);
        const int hi = std::min(static_cast<int>(center + support + 0.5), inSize);
        const int taps = std::min(hi - lo, kernelSize);
        double total = 0;
        for (int t = 0; t < taps; ++t) {
            const double distance = std::fabs((lo + t - center + 0.5) / filterScale);
            k[t] = distance < 1.0 ? 1.0 - distance : 0.0;
            total += k[t];
        }
        int32_t* w = axis.weights.data() + static_cast<size_t>(i) * kernelSize;
        for (int t = 0; t < taps && total > 0; ++t)
            w[t] = static_cast<int32_t>(std::lround(k[t] / total * (1 << kPrecisionBits)));
        axis.start[i] = lo;
        axis.taps[i] = taps;
    }
    return true;
}

// Hands out source rows by number, which must increase from call to call; rows in between are
// read and dropped.
class RowCursor {
public:
    explicit RowCursor(RowSource& source) : m_source(source) {}
    const uint8_t* row(int wanted) {
        const uint8_t* row = nullptr;
        while (m_next <= wanted) {
            if (!(row = m_source.nextRow()))
                return nullptr;
            ++m_next;
        }
        return row;
    }

private:
    RowSource& m_source;
    int m_next = 0;
};

// One row through the horizontal weights: out holds weights.start.size() pixels.
void ResampleRow(const uint8_t* in, const AxisWeights& axis, uint8_t* out) {
    const int count = static_cast<int>(axis.start.size());
    for (int x = 0; x < count; ++x) {
        const int32_t* w = axis.weights.data() + static_cast<size_t>(x) * axis.kernelSize;
        const uint8_t* p = in + static_cast<size_t>(axis.start[x]) * 3;
        int32_t b = kHalf, g = kHalf, r = kHalf;
        for (int t = 0, taps = axis.taps[x]; t < taps; ++t, p += 3) {
            b += p[0] * w[t];
            g += p[1] * w[t];
            r += p[2] * w[t];
        }
        out[x * 3] = Clip8(b);
        out[x * 3 + 1] = Clip8(g);
        out[x * 3 + 2] = Clip8(r);
    }
}

// Horizontal pass first, then the vertical one. Because each output row's first input row never
// decreases, the rows the vertical kernel reads are kept in a small ring (horizontally resampled,
// or the window's columns when the width stays): each source row is read once, in order, and
// only rows the window needs are resampled.
bool Bilinear(RowSource& source, int targetWidth, int targetHeight, int left, int top,
              const PixelWindow& window) {
    const bool horizontal = targetWidth != source.width();
    AxisWeights columns, rows;
    if (horizontal && !ComputeWeights(source.width(), targetWidth, left, window.width, columns))
        return false;
    const size_t rowBytes = static_cast<size_t>(window.width) * 3;
    const size_t columnOffset = horizontal ? 0 : static_cast<size_t>(left) * 3;
    RowCursor cursor(source);
    if (targetHeight == source.height()) {
        for (int y = 0; y < window.height; ++y) {
            const uint8_t* in = cursor.row(top + y);
            if (!in)
                return false;
            ResampleRow(in, columns, window.data + static_cast<size_t>(y) * window.stride);
        }
        return true;
    }
    if (!ComputeWeights(source.height(), targetHeight, top, window.height, rows))
        return false;

    const int depth = *std::max_element(rows.taps.begin(), rows.taps.end());
    std::vector<uint8_t> ring(rowBytes * depth);
    std::vector<int32_t> sums(rowBytes);
    std::vector<const uint8_t*> inputs(depth);
    int nextRow = 0; // the first source row not yet in the ring
    for (int y = 0; y < window.height; ++y) {
        const int first = rows.start[y], taps = rows.taps[y];
        for (int t = 0; t < taps; ++t) {
            const int r = first + t;
            uint8_t* slot = ring.data() + static_cast<size_t>(r % depth) * rowBytes;
            if (r >= nextRow) {
                const uint8_t* in = cursor.row(r);
                if (!in)
                    return false;
                if (horizontal)
                    ResampleRow(in, columns, slot);
                else
                    std::memcpy(slot, in + columnOffset, rowBytes);
                nextRow = r + 1;
            }
            inputs[t] = slot;
        }
        const int32_t* w = rows.weights.data() + static_cast<size_t>(y) * rows.kernelSize;
        std::fill(sums.begin(), sums.end(), kHalf);
        for (int t = 0; t < taps; ++t) {
            const uint8_t* in = inputs[t];
            const int32_t weight = w[t];
            int32_t* sum = sums.data();
            for (size_t i = 0; i < rowBytes; ++i)
                sum[i] += in[i] * weight;
        }
        uint8_t* out = window.data + static_cast<size_t>(y) * window.stride;
        for (size_t i = 0; i < rowBytes; ++i)
            out[i] = Clip8(sums[i]);
    }
    return true;
}

// Source position under the centre of target position i.
inline int NearestIndex(int64_t i, int inSize, int outSize) {
    return static_cast<int>(((2 * i + 1) * inSize) / (2 * int64_t(outSize)));
}

bool Nearest(RowSource& source, int targetWidth, int targetHeight, int left, int top,
             const PixelWindow& window) {
    std::vector<size_t> columnBytes(window.width);
    for (int x = 0; x < window.width; ++x)
        columnBytes[x] = static_cast<size_t>(NearestIndex(left + x, source.width(), targetWidth)) * 3;
    const size_t rowBytes = static_cast<size_t>(window.width) * 3;
    RowCursor cursor(source);
    int previous = -1;
    for (int y = 0; y < window.height; ++y) {
        const int sy = NearestIndex(top + y, source.height(), targetHeight);
        uint8_t* out = window.data + static_cast<size_t>(y) * window.stride;
        if (sy == previous) { // an enlarged row repeats the one above
            std::memcpy(out, out - window.stride, rowBytes);
            continue;
        }
        const uint8_t* in = cursor.row(sy);
        if (!in)
            return false;
        for (int x = 0; x < window.width; ++x)
            std::memcpy(out + x * 3, in + columnBytes[x], 3);
        previous = sy;
    }
    return true;
}

} // namespace

bool ResampleInto(RowSource& source, int targetWidth, int targetHeight, Interpolation interpolation, int left,
                  int top, const PixelWindow& window) {
    if (source.width() <= 0 || source.height() <= 0 || !Image::sizeAllowed(targetWidth, targetHeight) ||
        window.width <= 0 || window.height <= 0 || left < 0 || top < 0 || window.width > targetWidth - left ||
        window.height > targetHeight - top)
        return false;
    if (targetWidth == source.width() && targetHeight == source.height()) {
        RowCursor cursor(source);
        for (int y = 0; y < window.height; ++y) {
            const uint8_t* in = cursor.row(top + y);
            if (!in)
                return false;
            std::memcpy(window.data + static_cast<size_t>(y) * window.stride,
                        in + static_cast<size_t>(left) * 3, static_cast<size_t>(window.width) * 3);
        }
        return true;
    }
    if (interpolation == Interpolation::NearestPixel)
        return Nearest(source, targetWidth, targetHeight, left, top, window);
    return Bilinear(source, targetWidth, targetHeight, left, top, window);
}

bool Resample(const Image& source, int width, int height, Interpolation interpolation, Image& out) {
    if (source.empty() || !Image::sizeAllowed(width, height))
        return false;
    out = Image::Unfilled(width, height);
    ImageRows rows(source);
    return ResampleInto(rows, width, height, interpolation, 0, 0, {out.row(0), out.stride(), width, height});
}
