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
        for (int d2 = 0; d2 <= Reach * Reach; ++d2)
            t.nearness[d2] = (Reach - std::sqrt(static_cast<double>(d2))) / Reach;
        return t;
    }();
    return tables;
}

// The shading amount of an unmarked pixel, or 0 when no edge pixel lies within the radius or the
// edge pixels around it balance out exactly (the direction of their mean is then undefined).
int ShadingAmount(const EdgeMask& mask, int x, int y) {
    const ShadingTables& tables = Tables();
    int collected = 0;
    double sumX = 0, sumY = 0;
    int nearest = INT_MAX;
    for (int i = 0; i < Window; ++i) {
        const int dy = i - Reach;
        uint32_t bits = mask.window(x, y + dy) & tables.disc[i];
        while (bits) {
            const int j = std::countr_zero(bits);
            bits &= bits - 1;
            const int dx = j - Reach;
            nearest = std::min(nearest, dx * dx + dy * dy);
            if (collected < MaxCollected) {
                sumX += tables.unitX[i][j];
                sumY += tables.unitY[i][j];
                ++collected;
            }
        }
    }
    if (collected == 0)
        return 0;
    const double meanX = sumX / collected;
    const double meanY = sumY / collected;
    const double length = std::sqrt(meanX * meanX + meanY * meanY);
    if (length == 0)
        return 0;
    const double cosine = (meanX * -10 + meanY * -10) / (length * std::sqrt(200.0));
    return static_cast<int>(cosine * tables.nearness[nearest] * 128);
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
// each row are OR-ed over the 12 rows, then widened over 12 columns.
void Shade(Image& image, const EdgeMask& mask) {
    const int width = image.width();
    const int words = mask.words();
    std::vector<uint64_t> rows(words), near(words);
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
        // near bit x - 6 + LeftPad stands for the window of pixel x.
        ForEachBit(near, LeftPad - Reach, [&](int x) {
            if (x < 0 || x >= width)
                return;
            uint8_t* p = row + 3 * x;
            if (mask.marked(x, y)) {
                p[0] = p[1] = p[2] = 0;
                return;
            }
            const int amount = ShadingAmount(mask, x, y);
            if (amount != 0)
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<uint8_t>(std::clamp(p[c] + amount, 0, 255));
        });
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
