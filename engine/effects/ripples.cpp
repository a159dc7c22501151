#include "image.h"
#include "imageeffects.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace effects {
namespace {

// Height of the wave field at a squared distance from the centre.
double Height(int64_t squaredDistance) {
    return (std::sin(std::sqrt(static_cast<double>(squaredDistance)) / 20) * 0.5 + 0.5) * 100;
}

} // namespace

// Each pixel (x, y) but the last column and row is taken from the picture at
// (x - trunc((h(x + 1, y) - h(x, y)) * -10), y - trunc((h(x, y + 1) - h(x, y)) * -10)), black
// outside it. The field depends only on |dx| and |dy| from the centre, so it is computed once
// per distinct row distance (rows above and below the centre share it) and per |dx|.
void Ripples(Image& image) {
    const int width = image.width();
    const int height = image.height();
    if (width < 2 || height < 2)
        return;
    const Image original = image;
    const int cx = width / 2;
    const int cy = height / 2;

    // field(a)[x]: the height at column x on a row at distance a from the centre row.
    std::vector<double> byDistance(static_cast<size_t>(cx) + 1);
    auto computeField = [&](int a, std::vector<double>& field) {
        field.resize(static_cast<size_t>(width));
        for (int b = 0; b <= cx; ++b)
            byDistance[b] = Height(int64_t(a) * a + int64_t(b) * b);
        for (int x = 0; x < width; ++x)
            field[x] = byDistance[std::abs(x - cx)];
    };

    auto shiftRow = [&](int y, const std::vector<double>& here, const std::vector<double>& below) {
        uint8_t* target = image.row(y);
        for (int x = 0; x < width - 1; ++x) {
            const int sx = x - static_cast<int>((here[x + 1] - here[x]) * -10);
            const int sy = y - static_cast<int>((below[x] - here[x]) * -10);
            uint8_t* p = target + 3 * x;
            if (sx >= 0 && sx < width && sy >= 0 && sy < height)
                std::memcpy(p, original.pixel(sx, sy), 3);
            else
                p[0] = p[1] = p[2] = 0;
        }
    };

    // Rows are visited by their distance a from the centre row; row cy + a needs the fields at
    // distances a and a + 1, row cy - a those at a and a - 1.
    std::vector<double> previous, current, next;
    computeField(0, current);
    computeField(1, next);
    for (int a = 0; cy + a <= height - 2 || cy - a >= 0; ++a) {
        if (cy + a <= height - 2)
            shiftRow(cy + a, current, next);
        if (a > 0 && cy - a >= 0)
            shiftRow(cy - a, current, previous);
        std::swap(previous, current);
        std::swap(current, next);
        computeField(a + 2, next);
    }
}

} // namespace effects
