#include "image.h"
#include "imageeffects.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace effects {
namespace {

// Divides a window sum by the pixel count of a full 16-column window with the given number of rows.
// A multiply by the rounded-up reciprocal is exact here: sums stay below 2^16 and counts at most 256.
struct DivideFullWidth {
    explicit DivideFullWidth(int rows) : m_reciprocal(((uint64_t(1) << 32) + rows * 16 - 1) / (rows * 16)) {}
    int32_t operator()(int32_t sum) const {
        return static_cast<int32_t>((uint64_t(sum) * m_reciprocal) >> 32);
    }
    uint64_t m_reciprocal;
};

struct DivideBy256 {
    int32_t operator()(int32_t sum) const { return sum >> 8; }
};

// One row of the running blur. columns[3x + c] holds channel c of column x summed over the window's
// rows, this row included as it currently stands (at most 16 x 255, so 16 bits keep the sums of a
// 4K row within the first-level cache); m_sum holds the window of the pixel at x.
class BlurRow {
public:
    BlurRow(uint8_t* row, int16_t* columns, int width, int rows)
        : m_row(row), m_columns(columns), m_width(width), m_rows(rows) {
        for (int x = 0; x < std::min(8, width); ++x)
            for (int c = 0; c < 3; ++c)
                m_sum[c] += columns[3 * x + c];
    }

    void run() {
        int x = 0;
        for (; x < std::min(8, m_width); ++x)
            atEdge(x);
        if (m_rows == 16)
            x = middle(x, DivideBy256());
        else
            x = middle(x, DivideFullWidth(m_rows));
        for (; x < m_width; ++x)
            atEdge(x);
    }

private:
    // Writes the pixel and keeps its column and the running window in step with it.
    template <typename Divide> void write(int x, Divide divide) {
        uint8_t* p = m_row + 3 * x;
        int16_t* column = m_columns + 3 * x;
        for (int c = 0; c < 3; ++c) {
            const int32_t value = divide(m_sum[c]);
            const int32_t delta = value - p[c];
            p[c] = static_cast<uint8_t>(value);
            column[c] += delta;
            m_sum[c] += delta;
        }
    }

    // Columns from 8 to width - 9: the window is 16 columns wide and slides without checks.
    template <typename Divide> int middle(int x, Divide divide) {
        int32_t s0 = m_sum[0], s1 = m_sum[1], s2 = m_sum[2];
        uint8_t* p = m_row + 3 * x;
        int16_t* column = m_columns + 3 * x;
        for (; x < m_width - 8; ++x, p += 3, column += 3) {
            const int32_t v0 = divide(s0), v1 = divide(s1), v2 = divide(s2);
            const int32_t d0 = v0 - p[0], d1 = v1 - p[1], d2 = v2 - p[2];
            p[0] = static_cast<uint8_t>(v0);
            p[1] = static_cast<uint8_t>(v1);
            p[2] = static_cast<uint8_t>(v2);
            column[0] += d0;
            column[1] += d1;
            column[2] += d2;
            s0 += d0 + column[24] - column[-24];
            s1 += d1 + column[25] - column[-23];
            s2 += d2 + column[26] - column[-22];
        }
        m_sum[0] = s0;
        m_sum[1] = s1;
        m_sum[2] = s2;
        return x;
    }

    void atEdge(int x) {
        const int count = m_rows * (std::min(x + 8, m_width) - std::max(x - 8, 0));
        write(x, [count](int32_t sum) { return sum / count; });
        for (int c = 0; c < 3; ++c) {
            if (x + 8 < m_width)
                m_sum[c] += m_columns[3 * (x + 8) + c];
            if (x - 8 >= 0)
                m_sum[c] -= m_columns[3 * (x - 8) + c];
        }
    }

    uint8_t* m_row;
    int16_t* m_columns;
    int m_width;
    int m_rows;
    int32_t m_sum[3] = {0, 0, 0};
};

} // namespace

// Pixel (x, y) becomes the mean of the window of columns x - 8 .. x + 7 and rows y - 8 .. y + 7
// (clipped to the picture) as the picture stands when the pixel is reached: rows above and pixels
// to the left are already blurred. Column sums over the window's rows follow every write, so each
// pixel costs a few additions instead of 256, with exactly the same integer results.
void Blur(Image& image) {
    if (image.empty())
        return;
    const int width = image.width();
    const int height = image.height();
    const size_t stride = image.stride();
    std::vector<int16_t> columns(stride, 0);
    for (int y = 0; y < std::min(8, height); ++y) {
        const uint8_t* row = image.row(y);
        for (size_t i = 0; i < stride; ++i)
            columns[i] += row[i];
    }
    for (int y = 0; y < height; ++y) {
        // The window moves from rows y - 9 .. y + 6 to rows y - 8 .. y + 7.
        if (y >= 1 && y + 7 < height) {
            const uint8_t* entering = image.row(y + 7);
            for (size_t i = 0; i < stride; ++i)
                columns[i] += entering[i];
        }
        if (y - 9 >= 0) {
            const uint8_t* leaving = image.row(y - 9);
            for (size_t i = 0; i < stride; ++i)
                columns[i] -= leaving[i];
        }
        const int rows = std::min(y + 8, height) - std::max(y - 8, 0);
        BlurRow(image.row(y), columns.data(), width, rows).run();
    }
}

} // namespace effects
