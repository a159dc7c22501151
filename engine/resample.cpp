#include "resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int kPrecisionBits = 32 - 8 - 2;
constexpr int32_t kHalf = 1 << (kPrecisionBits - 1);
// The vector loops multiply 16-bit numbers, so each weight goes in as a high and a low part of
// kSplitBits each: weight * p == (high * p << kSplitBits) + low * p, the same sum to the last bit.
constexpr int kSplitBits = 11;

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
    int maxTaps = 0;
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
    axis.maxTaps = 0;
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
        axis.maxTaps = std::max(axis.maxTaps, taps);
    }
    return true;
}

// Splits taps weights into `pairs` pairs, each pair's high (and low) parts side by side as 16-bit
// halves of one 32-bit lane; a weight past taps is 0.
void PackPairs(const int32_t* w, int taps, int pairs, int32_t* high, int32_t* low) {
    const auto part = [](int32_t weight, bool isHigh) {
        return static_cast<uint32_t>(isHigh ? weight >> kSplitBits : weight & ((1 << kSplitBits) - 1));
    };
    for (int j = 0; j < pairs; ++j) {
        const int32_t first = 2 * j < taps ? w[2 * j] : 0, second = 2 * j + 1 < taps ? w[2 * j + 1] : 0;
        high[j] = static_cast<int32_t>(part(first, true) | part(second, true) << 16);
        low[j] = static_cast<int32_t>(part(first, false) | part(second, false) << 16);
    }
}

// The horizontal weights laid out for the vector loop: the first `count` output positions each
// read `2 * pairs` pixels from `start` (moved left near the right edge, its weights moved with it)
// and never touch the row's last pixel, so a four-byte load of a pixel stays inside the row.
// Positions past `count` (at the right edge) go through the plain loop.
struct PairedWeights {
    std::vector<int> start;
    std::vector<int32_t> high, low; // `pairs` a position
    int pairs = 0;
    int count = 0;
};

void PairWeights(const AxisWeights& axis, int inSize, PairedWeights& paired) {
    const int positions = static_cast<int>(axis.start.size());
    paired.pairs = (axis.maxTaps + 1) / 2;
    paired.count = 0;
    const int lastStart = inSize - 1 - 2 * paired.pairs;
    if (lastStart < 0)
        return;
    while (paired.count < positions && axis.start[paired.count] + axis.taps[paired.count] < inSize)
        ++paired.count;
    paired.start.resize(paired.count);
    paired.high.assign(static_cast<size_t>(paired.count) * paired.pairs, 0);
    paired.low.assign(paired.high.size(), 0);
    std::vector<int32_t> spread(2 * paired.pairs);
    for (int i = 0; i < paired.count; ++i) {
        const int start = std::min(axis.start[i], lastStart);
        std::fill(spread.begin(), spread.end(), 0);
        std::copy_n(axis.weights.data() + static_cast<size_t>(i) * axis.kernelSize, axis.taps[i],
                    spread.begin() + (axis.start[i] - start));
        const size_t at = static_cast<size_t>(i) * paired.pairs;
        PackPairs(spread.data(), 2 * paired.pairs, paired.pairs, paired.high.data() + at,
                  paired.low.data() + at);
        paired.start[i] = start;
    }
}

// The horizontal weights of a pass in both layouts.
struct RowWeights {
    AxisWeights axis;
    PairedWeights paired;
};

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

#if defined(__SSE2__)
inline __m128i Load4(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

// (high << kSplitBits) + low, rounded and scaled back to 8 bits, in the low bytes of each lane.
inline __m128i Finish(__m128i high, __m128i low) {
    const __m128i sum =
        _mm_add_epi32(_mm_add_epi32(_mm_slli_epi32(high, kSplitBits), low), _mm_set1_epi32(kHalf));
    return _mm_srai_epi32(sum, kPrecisionBits);
}
#endif

// One row through the horizontal weights: out holds weights.axis.start.size() pixels.
void ResampleRow(const uint8_t* in, const RowWeights& weights, uint8_t* out) {
    const AxisWeights& axis = weights.axis;
    const int count = static_cast<int>(axis.start.size());
    int x = 0;
#if defined(__SSE2__)
    // Two source pixels at a time, each widened to 16-bit blue, green, red (and a fourth byte whose
    // lane is dropped), interleaved so that one multiply-add weighs both.
    const PairedWeights& paired = weights.paired;
    const __m128i zero = _mm_setzero_si128();
    const int32_t* high = paired.high.data();
    const int32_t* low = paired.low.data();
    for (; x < paired.count; ++x) {
        const uint8_t* p = in + static_cast<size_t>(paired.start[x]) * 3;
        __m128i sumHigh = zero, sumLow = zero;
        for (int j = 0; j < paired.pairs; ++j, p += 6) {
            const __m128i both = _mm_unpacklo_epi8(_mm_unpacklo_epi8(Load4(p), Load4(p + 3)), zero);
            sumHigh = _mm_add_epi32(sumHigh, _mm_madd_epi16(both, _mm_set1_epi32(*high++)));
            sumLow = _mm_add_epi32(sumLow, _mm_madd_epi16(both, _mm_set1_epi32(*low++)));
        }
        __m128i bytes = Finish(sumHigh, sumLow);
        bytes = _mm_packus_epi16(_mm_packs_epi32(bytes, bytes), zero);
        const int32_t bgr = _mm_cvtsi128_si32(bytes);
        // The fourth byte lands on the next pixel, which is written after this one.
        std::memcpy(out + static_cast<size_t>(x) * 3, &bgr, x + 1 < count ? 4 : 3);
    }
#endif
    for (; x < count; ++x) {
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

// out[i] = the rows at inputs weighed by w, for bytes bytes. high and low hold the same weights
// packed by PackPairs; inputs holds taps rows rounded up to an even count (a row past taps has
// weight 0).
void ResampleColumns(const uint8_t* const* inputs, const int32_t* w, const int32_t* high, const int32_t* low,
                     int taps, size_t bytes, uint8_t* out) {
    size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes of two rows at a time, interleaved and widened to 16-bit pairs.
    const int pairs = (taps + 1) / 2;
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= bytes; i += 16) {
        __m128i sumHigh[4] = {zero, zero, zero, zero}, sumLow[4] = {zero, zero, zero, zero};
        for (int j = 0; j < pairs; ++j) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(inputs[2 * j] + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(inputs[2 * j + 1] + i));
            const __m128i front = _mm_unpacklo_epi8(a, b), back = _mm_unpackhi_epi8(a, b);
            const __m128i wide[4] = {_mm_unpacklo_epi8(front, zero), _mm_unpackhi_epi8(front, zero),
                                     _mm_unpacklo_epi8(back, zero), _mm_unpackhi_epi8(back, zero)};
            const __m128i h = _mm_set1_epi32(high[j]), l = _mm_set1_epi32(low[j]);
            for (int q = 0; q < 4; ++q) {
                sumHigh[q] = _mm_add_epi32(sumHigh[q], _mm_madd_epi16(wide[q], h));
                sumLow[q] = _mm_add_epi32(sumLow[q], _mm_madd_epi16(wide[q], l));
            }
        }
        const __m128i front = _mm_packs_epi32(Finish(sumHigh[0], sumLow[0]), Finish(sumHigh[1], sumLow[1]));
        const __m128i back = _mm_packs_epi32(Finish(sumHigh[2], sumLow[2]), Finish(sumHigh[3], sumLow[3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(front, back));
    }
#else
    (void)high;
    (void)low;
#endif
    for (; i < bytes; ++i) {
        int32_t sum = kHalf;
        for (int t = 0; t < taps; ++t)
            sum += inputs[t][i] * w[t];
        out[i] = Clip8(sum);
    }
}

// Horizontal pass first, then the vertical one. Because each output row's first input row never
// decreases, the rows the vertical kernel reads are kept in a small ring (horizontally resampled,
// or the window's columns when the width stays): each source row is read once, in order, and
// only rows the window needs are resampled.
bool Bilinear(RowSource& source, int targetWidth, int targetHeight, int left, int top,
              const PixelWindow& window) {
    const bool horizontal = targetWidth != source.width();
    RowWeights columns;
    if (horizontal) {
        if (!ComputeWeights(source.width(), targetWidth, left, window.width, columns.axis))
            return false;
        PairWeights(columns.axis, source.width(), columns.paired);
    }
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
    AxisWeights rows;
    if (!ComputeWeights(source.height(), targetHeight, top, window.height, rows))
        return false;

    const int depth = rows.maxTaps, pairs = (depth + 1) / 2;
    std::vector<int32_t> high(pairs), low(pairs);
    std::vector<uint8_t> ring(rowBytes * depth);
    std::vector<const uint8_t*> inputs(depth + 1);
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
        inputs[taps] = inputs[0]; // read with weight 0 when taps is odd
        const int32_t* w = rows.weights.data() + static_cast<size_t>(y) * rows.kernelSize;
        PackPairs(w, taps, pairs, high.data(), low.data());
        ResampleColumns(inputs.data(), w, high.data(), low.data(), taps, rowBytes,
                        window.data + static_cast<size_t>(y) * window.stride);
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

bool Resample(RowSource& source, int width, int height, Interpolation interpolation, Image& out) {
    if (!Image::sizeAllowed(width, height))
        return false;
    Image resampled = Image::Unfilled(width, height);
    if (!ResampleInto(source, width, height, interpolation, 0, 0,
                      {resampled.row(0), resampled.stride(), width, height}))
        return false;
    out = std::move(resampled);
    return true;
}

bool Resample(const Image& source, int width, int height, Interpolation interpolation, Image& out) {
    if (source.empty())
        return false;
    ImageRows rows(source);
    return Resample(rows, width, height, interpolation, out);
}
