#include "image.h"
#include "imageeffects.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace effects {
namespace {

constexpr int CellSize = 124;
constexpr int BandStart = 100; // the bands take the last 24 columns and rows of a cell
constexpr int BandWidth = CellSize - BandStart;

// A channel scaled by a factor and truncated, for every channel value.
using ScaleTable = std::array<uint8_t, 256>;

ScaleTable MakeScaleTable(double factor) {
    ScaleTable table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<uint8_t>(c * factor);
    return table;
}

struct WeaveTables {
    std::array<ScaleTable, BandWidth> rising;  // 0.25 up to 1.0 across the band
    std::array<ScaleTable, BandWidth> falling; // 1.0 down to 0.25
    ScaleTable crossing;                       // 0.15 as a 32-bit float
};

const WeaveTables& Tables() {
    static const WeaveTables tables = [] {
        WeaveTables t;
        for (int n = 0; n < BandWidth; ++n) {
            t.rising[n] = MakeScaleTable(0.25 + n * 0.75 / 23);
            t.falling[n] = MakeScaleTable(1.0 - n * 0.75 / 23);
        }
        t.crossing = MakeScaleTable(static_cast<double>(0.15f));
        return t;
    }();
    return tables;
}

void ScaleSpan(uint8_t* row, int x0, int x1, const ScaleTable& table) {
    for (uint8_t *p = row + 3 * static_cast<size_t>(x0), *end = row + 3 * static_cast<size_t>(x1); p != end;
         ++p)
        *p = table[*p];
}

} // namespace

// Cells of 124 x 124 (the partial ones at the right and bottom included): a vertical band in the
// last 24 columns and a horizontal band in the last 24 rows, shaded across their width in opposite
// directions on alternate cells, and a dark square where they cross.
void Weave(Image& image) {
    const WeaveTables& tables = Tables();
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        uint8_t* row = image.row(y);
        const int v = y / CellSize;
        const int rowInCell = y % CellSize;
        for (int u = 0; u * CellSize < width; ++u) {
            const int x0 = u * CellSize;
            const bool odd = (u + v) % 2 != 0;
            const int bandX = std::min(x0 + BandStart, width);
            const int cellEnd = std::min(x0 + CellSize, width);
            if (rowInCell < BandStart) {
                for (int x = bandX; x < cellEnd; ++x) {
                    const int n = x - bandX;
                    ScaleSpan(row, x, x + 1, odd ? tables.rising[n] : tables.falling[n]);
                }
            } else {
                const int n = rowInCell - BandStart;
                ScaleSpan(row, x0, bandX, odd ? tables.falling[n] : tables.rising[n]);
                ScaleSpan(row, bandX, cellEnd, tables.crossing);
            }
        }
    }
}

} // namespace effects
