#include "image.h"
#include "imageeffects.h"
#include "puzzleedges.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace effects {
namespace {

constexpr int Reach = 6;          // the shading looks at offsets -6 .. +5 in each direction
constexpr int Window = 2 * Reach; // 12 offsets
constexpr int MaxCollected = 36;
// Column x of a mask row is bit x + LeftPad; rows and columns outside the picture read as clear.
constexpr int LeftPad = 8;
constexpr int TopPad = Reach;

// The edge mask, one bit a pixel, with clear margins so that windows never need bounds checks.
class EdgeMask {
public:
    EdgeMask(int width, int height)
        : m_words((width + LeftPad + Window) / 64 + 2),
          m_bits(static_cast<size_t>(m_words) * static_cast<size_t>(height + 2 * TopPad), 0) {}

    void mark(int x, int y) {
        const int p = x + LeftPad;
        row(y)[p >> 6] |= uint64_t(1) << (p & 63);
    }
    bool marked(int x, int y) const {
        const int p = x + LeftPad;
        return (row(y)[p >> 6] >> (p & 63)) & 1;
    }
    // Bits i = 0 .. 11 tell whether columns x - 6 + i of row y are marked.
    uint32_t window(int x, int y) const {
        const int p = x - Reach + LeftPad;
        // Eight bytes from the one holding bit p hold at least 57 bits from p on (little-endian).
        uint64_t v;
        std::memcpy(&v, reinterpret_cast<const uint8_t*>(row(y)) + (p >> 3), sizeof v);
        return static_cast<uint32_t>(v >> (p & 7)) & ((1u << Window) - 1);
    }
    int words() const { return m_words; }
    const uint64_t* row(int y) const { return &m_bits[static_cast<size_t>(y + TopPad) * m_words]; }
    uint64_t* row(int y) { return &m_bits[static_cast<size_t>(y + TopPad) * m_words]; }

private:
    int m_words;
    std::vector<uint64_t> m_bits;
};

// The unit vectors and distances of the offsets within the shading radius, computed exactly as
// the per-pixel formula does so that sums come out bit for bit the same.
struct ShadingTables {
    std::array<uint32_t, Window> disc{}; // per dy: the dx bits with dx^2 + dy^2 <= 36
    std::array<std::array<double, Window>, Window> unitX{}, unitY{};
    std::array<double, Reach * Reach + 1> nearness{}; // (6 - distance) / 6 by squared distance
    // Per set of a row's window bits: the smallest dx^2 among them (beyond the radius when none).
    std::array<uint8_t, 1u << Window> closest{};
};

const ShadingTables& Tables() {
    static const ShadingTables tables = [] {
        ShadingTables t;
        for (int dy = -Reach; dy < Reach; ++dy) {
            for (int dx = -Reach; dx < Reach; ++dx) {
                const double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
                if (distance <= Reach && distance > 0) {
                    t.disc[dy + Reach] |= 1u << (dx + Reach);
                    t.unitX[dy + Reach][dx + Reach] = dx / distance;
                    t.unitY[dy + Reach][dx + Reach] = dy / distance;
                }
            }
        }
        for (uint32_t bits = 0; bits < (1u << Window); ++bits) {
            int best = 2 * Reach * Reach;
            for (int j = 0; j < Window; ++j)
                if (bits >> j & 1)
                    best = std::min(best, (j - Reach) * (j - Reach));
            t.closest[bits] = static_cast<uint8_t>(best);
        }
        for (int d2 = 0; d2 <= Reach * Reach; ++d2)
            t.nearness[d2] = (Reach - std::sqrt(static_cast<double>(d2))) / Reach;
        return t;
    }();
    return tables;
}

// What the shading of an unmarked pixel depends on: the sums of the unit vectors towards the first
// MaxCollected edge pixels within the radius in visiting order, how many those are, and the
// squared distance of the nearest edge pixel.
struct Shading {
    double sumX = 0, sumY = 0;
    int collected = 0;
    int nearest = INT_MAX;
};

Shading Sums(const EdgeMask& mask, const ShadingTables& tables, int x, int y) {
    Shading s;
    for (int i = 0; i < Window; ++i) {
        const int dy = i - Reach;
        uint32_t bits = mask.window(x, y + dy) & tables.disc[i];
        if (!bits)
            continue;
        s.nearest = std::min(s.nearest, tables.closest[bits] + dy * dy);
        for (; bits && s.collected < MaxCollected; bits &= bits - 1) {
            const int j = std::countr_zero(bits);
            s.sumX += tables.unitX[i][j];
            s.sumY += tables.unitY[i][j];
            ++s.collected;
        }
    }
    return s;
}

// The shading amount, or 0 when no edge pixel lies within the radius or the edge pixels around it
// balance out exactly (the direction of their mean is then undefined).
int Amount(const Shading& s, const ShadingTables& tables) {
    if (s.collected == 0)
        return 0;
    const double meanX = s.sumX / s.collected;
    const double meanY = s.sumY / s.collected;
    const double length = std::sqrt(meanX * meanX + meanY * meanY);
    if (length == 0)
        return 0;
    const double cosine = (meanX * -10 + meanY * -10) / (length * std::sqrt(200.0));
    return static_cast<int>(cosine * tables.nearness[s.nearest] * 128);
}

// Amount() for each of shadings, two at a time in the lanes of a vector where the machine has them:
// the same operations in the same order on each lane, so the same results to the last bit.
void Amounts(const std::vector<Shading>& shadings, const ShadingTables& tables, std::vector<int>& amounts) {
    size_t k = 0;
#if defined(__SSE2__)
    const __m128d zero = _mm_setzero_pd(), one = _mm_set1_pd(1), minusTen = _mm_set1_pd(-10);
    const __m128d scale = _mm_set1_pd(std::sqrt(200.0)), full = _mm_set1_pd(128);
    for (; k + 2 <= shadings.size(); k += 2) {
        const Shading& a = shadings[k];
        const Shading& b = shadings[k + 1];
        const __m128d collected = _mm_set_pd(b.collected, a.collected);
        const __m128d none = _mm_cmpeq_pd(collected, zero);
        // A lane without edge pixels divides by one instead of zero; its result is dropped below.
        const __m128d divisor = _mm_or_pd(_mm_andnot_pd(none, collected), _mm_and_pd(none, one));
        const __m128d meanX = _mm_div_pd(_mm_set_pd(b.sumX, a.sumX), divisor);
        const __m128d meanY = _mm_div_pd(_mm_set_pd(b.sumY, a.sumY), divisor);
        const __m128d length = _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(meanX, meanX), _mm_mul_pd(meanY, meanY)));
        const __m128d dropped = _mm_or_pd(none, _mm_cmpeq_pd(length, zero));
        const __m128d cosine =
            _mm_div_pd(_mm_add_pd(_mm_mul_pd(meanX, minusTen), _mm_mul_pd(meanY, minusTen)),
                       _mm_mul_pd(_mm_or_pd(length, _mm_and_pd(dropped, one)), scale));
        const __m128d nearness = _mm_set_pd(b.collected ? tables.nearness[b.nearest] : 0,
                                            a.collected ? tables.nearness[a.nearest] : 0);
        const __m128d value = _mm_andnot_pd(dropped, _mm_mul_pd(_mm_mul_pd(cosine, nearness), full));
        const __m128i whole = _mm_cvttpd_epi32(value);
        amounts[k] = _mm_cvtsi128_si32(whole);
        amounts[k + 1] = _mm_cvtsi128_si32(_mm_srli_si128(whole, 4));
    }
#endif
    for (; k < shadings.size(); ++k)
        amounts[k] = Amount(shadings[k], tables);
}

// Calls visit(x) for every set bit of a row of words whose bit p stands for column p - offset.
template <typename Visit> void ForEachBit(const std::vector<uint64_t>& words, int offset, Visit visit) {
    for (size_t w = 0; w < words.size(); ++w) {
        uint64_t bits = words[w];
        while (bits) {
            visit(static_cast<int>(w * 64) + std::countr_zero(bits) - offset);
            bits &= bits - 1;
        }
    }
}

// Edge pixels black, pixels within six pixels of an edge lit or shaded by the direction of the
// edge. Only pixels with a marked pixel in their 12 x 12 window are looked at: the window bits of
// each row are OR-ed over the 12 rows, then widened over 12 columns. A row's amounts are worked
// out once all its sums are, apart from the bit-by-bit loops, so that the divisions overlap.
void Shade(Image& image, const EdgeMask& mask) {
    const int width = image.width();
    const int words = mask.words();
    std::vector<uint64_t> rows(words), near(words);
    const ShadingTables& tables = Tables();
    std::vector<int> pixels;
    std::vector<Shading> shadings;
    std::vector<int> amounts;
    for (int y = 0; y < image.height(); ++y) {
        std::fill(rows.begin(), rows.end(), 0);
        for (int dy = -Reach; dy < Reach; ++dy) {
            const uint64_t* r = mask.row(y + dy);
            for (int w = 0; w < words; ++w)
                rows[w] |= r[w];
        }
        // near bit p: some bit of rows in p .. p + 11.
        for (int w = 0; w < words; ++w) {
            uint64_t v = rows[w];
            const uint64_t next = w + 1 < words ? rows[w + 1] : 0;
            for (int k = 1; k < Window; ++k)
                v |= (rows[w] >> k) | (next << (64 - k));
            near[w] = v;
        }
        uint8_t* row = image.row(y);
        pixels.clear();
        shadings.clear();
        // near bit x - 6 + LeftPad stands for the window of pixel x.
        ForEachBit(near, LeftPad - Reach, [&](int x) {
            if (x < 0 || x >= width)
                return;
            if (mask.marked(x, y)) {
                uint8_t* p = row + 3 * x;
                p[0] = p[1] = p[2] = 0;
                return;
            }
            pixels.push_back(x);
            shadings.push_back(Sums(mask, tables, x, y));
        });
        amounts.resize(pixels.size());
        Amounts(shadings, tables, amounts);
        for (size_t k = 0; k < pixels.size(); ++k) {
            const int amount = amounts[k];
            uint8_t* p = row + 3 * pixels[k];
            if (amount != 0)
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<uint8_t>(std::clamp(p[c] + amount, 0, 255));
        }
    }
}

// Pixels where an edge turns a corner (a marked neighbour to the left or right and one above or
// below) are darkened to half, for x = 1 .. W - 3 and y = 1 .. H - 3.
void DarkenCorners(Image& image, const EdgeMask& mask) {
    const int words = mask.words();
    std::vector<uint64_t> corners(words);
    for (int y = 1; y <= image.height() - 3; ++y) {
        const uint64_t* here = mask.row(y);
        const uint64_t* above = mask.row(y - 1);
        const uint64_t* below = mask.row(y + 1);
        for (int w = 0; w < words; ++w) {
            const uint64_t left = (here[w] << 1) | (w > 0 ? here[w - 1] >> 63 : 0);
            const uint64_t right = (here[w] >> 1) | (w + 1 < words ? here[w + 1] << 63 : 0);
            corners[w] = (left | right) & (above[w] | below[w]);
        }
        uint8_t* row = image.row(y);
        ForEachBit(corners, LeftPad, [&](int x) {
            if (x < 1 || x > image.width() - 3)
                return;
            uint8_t* p = row + 3 * x;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>(p[c] / 2);
        });
    }
}

} // namespace

void Puzzle(Image& image, RandomSource& random) {
    if (image.empty())
        return;
    EdgeMask mask(image.width(), image.height());
    for (const PuzzlePixel& p : PuzzleEdgePixels(image.width(), image.height(), random))
        mask.mark(p.x, p.y);
    Shade(image, mask);
    DarkenCorners(image, mask);
}

} // namespace effects
