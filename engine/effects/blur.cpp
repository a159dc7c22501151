#include "image.h"
#include "imageeffects.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace effects {

// Pixel (x, y) becomes the mean of the window of columns x - 8 .. x + 7 and rows y - 8 .. y + 7
// (clipped to the picture) as the picture stands when the pixel is reached: rows above and pixels
// to the left are already blurred. Column sums over the window's rows follow every write, so each
// pixel costs a few additions instead of 256, with exactly the same integer results.
void Blur(Image& image) {
    const int width = image.width();
    const int height = image.height();
    if (image.empty())
        return;
    const size_t stride = image.stride();
    // columnSums[3x + c]: channel c of column x summed over the rows of the current window.
    std::vector<int32_t> columnSums(stride, 0);
    auto addRow = [&](int y, int sign) {
        const uint8_t* row = image.row(y);
        for (size_t i = 0; i < stride; ++i)
            columnSums[i] += sign * row[i];
    };
    for (int y = 0; y < std::min(8, height); ++y)
        addRow(y, +1);

    const int firstColumns = std::min(8, width);
    for (int y = 0; y < height; ++y) {
        if (y >= 1 && y + 7 < height)
            addRow(y + 7, +1);
        if (y - 9 >= 0)
            addRow(y - 9, -1);
        const int rows = std::min(y + 8, height) - std::max(y - 8, 0);

        uint8_t* row = image.row(y);
        int32_t sum[3] = {0, 0, 0};
        for (int x = 0; x < firstColumns; ++x)
            for (int c = 0; c < 3; ++c)
                sum[c] += columnSums[3 * x + c];
        for (int x = 0; x < width; ++x) {
            const int count = rows * (std::min(x + 8, width) - std::max(x - 8, 0));
            uint8_t* p = row + 3 * x;
            int32_t* column = &columnSums[3 * x];
            for (int c = 0; c < 3; ++c) {
                const int32_t value = count == 256 ? sum[c] >> 8 : sum[c] / count;
                // The written pixel lies in this column and in the next pixel's window.
                const int32_t delta = value - p[c];
                p[c] = static_cast<uint8_t>(value);
                column[c] += delta;
                sum[c] += delta;
            }
            if (x + 8 < width)
                for (int c = 0; c < 3; ++c)
                    sum[c] += columnSums[3 * (x + 8) + c];
            if (x - 8 >= 0)
                for (int c = 0; c < 3; ++c)
                    sum[c] -= columnSums[3 * (x - 8) + c];
        }
    }
}

} // namespace effects
