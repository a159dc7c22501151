#include "image.h"
#include "imageeffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace effects {
namespace {

// The wave height at a squared distance from the centre.
double Height(int64_t squaredDistance) {
    return (std::sin(std::sqrt(static_cast<double>(squaredDistance)) / 20) * 0.5 + 0.5) * 100;
}

// Neighbouring heights differ by at most 2.5 (the slope of 50 sin(r / 20) is at most 2.5 and a
// step of one pixel changes r by at most 1), so no shift exceeds 25: pixels move by at most 25
// rows or columns, and a shift fits in 8 bits.
constexpr int RingRows = 64;
constexpr int RingReach = RingRows / 2 - 1;

// The shifts of the rows at distance a from the centre row, by b = |x - cx|:
// right[b] = trunc((q_a[b + 1] - q_a[b]) * -10) and down[b] = trunc((q_a+1[b] - q_a[b]) * -10).
// Swapping the operands of a subtraction only negates the result, so the shifts left of the
// centre, and those toward the centre row, are the negated entries of these tables.
struct ShiftTables {
    int columns = 0;
    std::vector<int8_t> right;
    std::vector<int8_t> down;
    const int8_t* rightRow(int a) const { return &right[static_cast<size_t>(a) * columns]; }
    const int8_t* downRow(int a) const { return &down[static_cast<size_t>(a) * columns]; }
};

// The heights q_a[b] = h at |dy| = a, |dx| = b for b = 0 .. columns - 1, row by row from a = 0.
// The field is symmetric in a and b, so below the diagonal a row reuses what earlier rows computed.
class QuadrantHeights {
public:
    QuadrantHeights(int columns, int rows)
        : m_columns(columns), m_shared(std::min(columns, rows) - 1),
          m_earlier(static_cast<size_t>(m_shared) * (m_shared + 1) / 2) {}

    void row(int a, std::vector<double>& q) {
        int b = 0;
        if (a <= m_shared)
            for (; b < a; ++b)
                q[b] = m_earlier[offset(b) + (a - b - 1)];
        for (; b < m_columns; ++b)
            q[b] = Height(int64_t(a) * a + int64_t(b) * b);
        if (a < m_shared)
            std::copy(q.begin() + a + 1, q.begin() + m_shared + 1, m_earlier.begin() + offset(a));
    }

private:
    // Row b keeps q_b[b + 1 .. m_shared].
    size_t offset(int b) const {
        return static_cast<size_t>(b) * m_shared - static_cast<size_t>(b) * (b - 1) / 2;
    }

    int m_columns;
    int m_shared;
    std::vector<double> m_earlier;
};

ShiftTables MakeShiftTables(int cx, int cy) {
    ShiftTables tables;
    tables.columns = cx + 1;
    tables.right.resize(static_cast<size_t>(cy + 1) * tables.columns);
    tables.down.resize(tables.right.size());
    QuadrantHeights heights(cx + 2, cy + 2);
    std::vector<double> here(cx + 2), below(cx + 2);
    heights.row(0, here);
    for (int a = 0; a <= cy; ++a) {
        heights.row(a + 1, below);
        int8_t* right = &tables.right[static_cast<size_t>(a) * tables.columns];
        int8_t* down = &tables.down[static_cast<size_t>(a) * tables.columns];
        for (int b = 0; b <= cx; ++b) {
            right[b] = static_cast<int8_t>((here[b + 1] - here[b]) * -10);
            down[b] = static_cast<int8_t>((below[b] - here[b]) * -10);
        }
        std::swap(here, below);
    }
    return tables;
}

} // namespace

// Each pixel (x, y) but the last column and row is taken from the picture at
// (x - trunc((h(x + 1, y) - h(x, y)) * -10), y - trunc((h(x, y + 1) - h(x, y)) * -10)), black
// outside it. The heights depend only on |dx| and |dy| from the centre, so the shifts are
// tabulated once per quadrant with the same double arithmetic (and the same bits) as the
// per-pixel formula. The rows the pass still reads are kept in a ring of original rows.
void Ripples(Image& image) {
    const int width = image.width();
    const int height = image.height();
    if (width < 2 || height < 2)
        return;
    const int cx = width / 2;
    const int cy = height / 2;
    const ShiftTables tables = MakeShiftTables(cx, cy);

    const size_t stride = image.stride();
    std::vector<uint8_t> ring(stride * RingRows);
    auto keep = [&](int y) { std::memcpy(&ring[(y % RingRows) * stride], image.row(y), stride); };
    for (int y = 0; y < std::min(RingReach + 1, height); ++y)
        keep(y);

    std::vector<int> across(width), down(width);
    for (int y = 0; y <= height - 2; ++y) {
        if (y + RingReach + 1 < height)
            keep(y + RingReach + 1);
        // Shifts of this row: the tables hold the right half and the rows at or below the centre.
        const int a = std::abs(y - cy);
        const int8_t* right = tables.rightRow(a);
        const int8_t* downward = y >= cy ? tables.downRow(a) : tables.downRow(a - 1);
        const int downSign = y >= cy ? 1 : -1;
        for (int x = 0; x < cx; ++x) {
            across[x] = -right[cx - x - 1];
            down[x] = downSign * downward[cx - x];
        }
        for (int x = cx; x < width - 1; ++x) {
            across[x] = right[x - cx];
            down[x] = downSign * downward[x - cx];
        }

        uint8_t* target = image.row(y);
        for (int x = 0; x < width - 1; ++x) {
            const int sx = x - across[x];
            const int sy = y - down[x];
            uint8_t* p = target + 3 * x;
            if (static_cast<unsigned>(sx) < static_cast<unsigned>(width) &&
                static_cast<unsigned>(sy) < static_cast<unsigned>(height))
                std::memcpy(p, &ring[(sy % RingRows) * stride + 3 * static_cast<size_t>(sx)], 3);
            else
                p[0] = p[1] = p[2] = 0;
        }
    }
}

} // namespace effects
