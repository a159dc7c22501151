/*
 * Gives literal, pixel-by-pixel definitions of the image effects, which effects_test runs beside
 * the fast forms and requires to match byte for byte. Each function changes the image in place in
 * a fixed scan order, and some read pixels already changed earlier in the same scan, so the loop
 * order is part of the definition. Small helpers clamp, add, copy or scale the channels of one
 * pixel. Puzzle gets its edge pixels, and so its random draws, from effects::PuzzleEdgePixels.
 */
#include "effectsoracle.h"

#include "effects/puzzleedges.h"
#include "image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace oracle {
namespace {

int Clamp(int value) {
    return std::clamp(value, 0, 255);
}

// Adds the amount to all three channels and clamps each to 0..255; for example, 250 + 16 gives
// 255.
void Add(Image& image, int x, int y, int amount) {
    uint8_t* p = image.pixel(x, y);
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<uint8_t>(Clamp(p[c] + amount));
}

void Copy(Image& image, int fromX, int fromY, int toX, int toY) {
    const uint8_t* from = image.pixel(fromX, fromY);
    uint8_t* to = image.pixel(toX, toY);
    for (int c = 0; c < 3; ++c)
        to[c] = from[c];
}

// Writes the truncated mean of each 2 x 2 block into the top-left quarter, in place. A source
// never comes before its target in this column-by-column order, since 2x >= x and 2y >= y, and (0,
// 0) is read before it is written. An odd last column or row is left out.
void AverageIntoQuarter(Image& image) {
    for (int x = 0; x < image.width() / 2; ++x)
        for (int y = 0; y < image.height() / 2; ++y)
            for (int c = 0; c < 3; ++c)
                image.pixel(x, y)[c] = static_cast<uint8_t>(
                    (image.pixel(2 * x, 2 * y)[c] + image.pixel(2 * x + 1, 2 * y)[c] +
                     image.pixel(2 * x, 2 * y + 1)[c] + image.pixel(2 * x + 1, 2 * y + 1)[c]) /
                    4);
}

// Coordinates past the right or bottom edge are ignored, so Weave can lay whole bands over a
// partial last cell. Each channel is truncated; for example, 255 x 0.25 gives 63.
void Scale(Image& image, int x, int y, double factor) {
    if (x >= image.width() || y >= image.height())
        return;
    uint8_t* p = image.pixel(x, y);
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<uint8_t>(p[c] * factor);
}

// Returns the height of a sine ripple centred on (W / 2, H / 2), ranging from 0 to 100; the
// squared distances are formed in 64 bits.
double Height(int W, int H, int x, int y) {
    const int64_t dx = x - W / 2;
    const int64_t dy = y - H / 2;
    return (std::sin(std::sqrt(static_cast<double>(dx * dx + dy * dy)) / 20) * 0.5 + 0.5) * 100;
}

} // namespace

// Each pixel becomes the truncated mean of the 17 x 17 window around it, clipped to the image, so
// a corner pixel averages 81 pixels. The window is read from the image being written, so pixels
// above and to the left are already blurred, and the fast form must reproduce this running result.
void Blur(Image& image) {
    const int W = image.width(), H = image.height();
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            int sum[3] = {0, 0, 0};
            int count = 0;
            for (int wy = std::max(y - 8, 0); wy <= std::min(y + 8, H) - 1; ++wy) {
                for (int wx = std::max(x - 8, 0); wx <= std::min(x + 8, W) - 1; ++wx) {
                    for (int c = 0; c < 3; ++c)
                        sum[c] += image.pixel(wx, wy)[c];
                    ++count;
                }
            }
            for (int c = 0; c < 3; ++c)
                image.pixel(x, y)[c] = static_cast<uint8_t>(sum[c] / count);
        }
    }
}

void Pixelate(Image& image) {
    const int W = image.width(), H = image.height();
    // All block colours are taken before any pixel is written, so every block averages original
    // pixels. Edge blocks count only the pixels that exist.
    const int blocksX = (W + 7) / 8, blocksY = (H + 7) / 8;
    std::vector<uint8_t> colours(static_cast<size_t>(blocksX) * blocksY * 3);
    for (int by = 0; by < blocksY; ++by) {
        for (int bx = 0; bx < blocksX; ++bx) {
            int sum[3] = {0, 0, 0};
            int count = 0;
            for (int y = 8 * by; y < std::min(8 * by + 8, H); ++y) {
                for (int x = 8 * bx; x < std::min(8 * bx + 8, W); ++x) {
                    for (int c = 0; c < 3; ++c)
                        sum[c] += image.pixel(x, y)[c];
                    ++count;
                }
            }
            for (int c = 0; c < 3; ++c)
                colours[(static_cast<size_t>(by) * blocksX + bx) * 3 + c] =
                    static_cast<uint8_t>(sum[c] / count);
        }
    }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c)
                image.pixel(x, y)[c] = colours[(static_cast<size_t>(y / 8) * blocksX + x / 8) * 3 + c];
}

// Blackens the edge pixels, then lights or shades the pixels near an edge by their direction to
// it, then halves pixels at inner corners of the edges.
void Puzzle(Image& image, RandomSource& random) {
    const int W = image.width(), H = image.height();
    std::vector<uint8_t> mask(static_cast<size_t>(W) * H, 0);
    for (const effects::PuzzlePixel& p : effects::PuzzleEdgePixels(W, H, random))
        mask[static_cast<size_t>(p.y) * W + p.x] = 1;
    auto marked = [&](int x, int y) { return mask[static_cast<size_t>(y) * W + x] != 0; };

    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            uint8_t* p = image.pixel(x, y);
            if (marked(x, y)) {
                p[0] = p[1] = p[2] = 0;
                continue;
            }
            double dmin = 1e9;
            double sumX = 0, sumY = 0;
            int collected = 0;
            // The window runs from -6 to 5 in each direction. dmin is the distance to the nearest
            // marked pixel in it, and up to 36 marked pixels within distance 6, taken in scan
            // order, add their unit vectors.
            for (int dy = -6; dy <= 5; ++dy) {
                for (int dx = -6; dx <= 5; ++dx) {
                    const int mx = x + dx, my = y + dy;
                    if (mx < 0 || mx >= W || my < 0 || my >= H || !marked(mx, my))
                        continue;
                    const double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
                    dmin = std::min(dmin, distance);
                    if (distance <= 6 && collected < 36) {
                        sumX += dx / distance;
                        sumY += dy / distance;
                        ++collected;
                    }
                }
            }
            if (collected == 0)
                continue;
            // Unit vectors that cancel out, as between two symmetric edges, leave the pixel
            // unchanged.
            const double ax = sumX / collected, ay = sumY / collected;
            const double length = std::sqrt(ax * ax + ay * ay);
            if (length == 0)
                continue;
            // The mean direction is compared with the up-left diagonal, and the change fades to
            // zero at distance 6. For example, at (60, 1) the marks at dx -5..5 on row 0 cancel in
            // x, so the cosine is 10 / sqrt(200) = 0.707 with dmin 1. That gives 0.707 x 5 / 6 x
            // 128 = 75.4, which truncates to 75.
            const double cosine = (ax * -10 + ay * -10) / (length * std::sqrt(200.0));
            Add(image, x, y, static_cast<int>(cosine * ((6 - dmin) / 6) * 128));
        }
    }
    // Runs after the lighting pass and reads only the mask. Any pixel with two marked neighbours
    // at right angles, such as left and below, is halved, marked pixels included.
    for (int x = 1; x <= W - 3; ++x) {
        for (int y = 1; y <= H - 3; ++y) {
            if ((marked(x - 1, y) && marked(x, y + 1)) || (marked(x, y + 1) && marked(x + 1, y)) ||
                (marked(x - 1, y) && marked(x, y - 1)) || (marked(x, y - 1) && marked(x + 1, y))) {
                uint8_t* p = image.pixel(x, y);
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<uint8_t>(p[c] / 2);
            }
        }
    }
}

void Ripples(Image& image) {
    const int W = image.width(), H = image.height();
    // Sources are read from the untouched copy, so a pixel never picks up one that has already
    // moved. The last column and row are not visited and keep their pixels.
    const Image copy = image;
    for (int x = 0; x <= W - 2; ++x) {
        for (int y = 0; y <= H - 2; ++y) {
            const double h = Height(W, H, x, y);
            // The source is offset by the truncated tenfold height step to the next column or row;
            // a source outside the image gives black.
            const int sx = x - static_cast<int>((Height(W, H, x + 1, y) - h) * -10);
            const int sy = y - static_cast<int>((Height(W, H, x, y + 1) - h) * -10);
            uint8_t* p = image.pixel(x, y);
            if (sx < 0 || sx >= W || sy < 0 || sy >= H) {
                p[0] = p[1] = p[2] = 0;
            } else {
                for (int c = 0; c < 3; ++c)
                    p[c] = copy.pixel(sx, sy)[c];
            }
        }
    }
}

// After averaging, the half-size top-left quarter is copied to the other three; an odd last column
// or row keeps its original pixels.
void RepeatTile(Image& image) {
    const int cw = image.width() / 2, ch = image.height() / 2;
    AverageIntoQuarter(image);
    for (int x = 0; x < cw; ++x) {
        for (int y = 0; y < ch; ++y) {
            Copy(image, x, y, cw + x, y);
            Copy(image, x, y, x, ch + y);
            Copy(image, x, y, cw + x, ch + y);
        }
    }
}

// Mirrors the averaged quarter into the other three, so column x meets column W - 1 - x. With an
// odd size, the middle column and row are never written; for example, column 4 at width 9.
void RepeatSeamless(Image& image) {
    const int W = image.width(), H = image.height();
    AverageIntoQuarter(image);
    for (int x = 0; x < W / 2; ++x) {
        for (int y = 0; y < H / 2; ++y) {
            Copy(image, x, y, W - 1 - x, y);
            Copy(image, x, y, x, H - 1 - y);
            Copy(image, x, y, W - 1 - x, H - 1 - y);
        }
    }
}

void ChessBoard(Image& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            Add(image, x, y, (x / 32 + y / 32) % 2 == 1 ? 16 : -16);
}

// Only whole 64 x 64 tiles are bevelled, with four rings k = 0..3 moving by 16 - k. Top and bottom
// rows span the full ring while side columns stop one short of it, so each corner changes only
// once.
void Tiles(Image& image) {
    for (int ty = 0; ty < image.height() / 64; ++ty) {
        for (int tx = 0; tx < image.width() / 64; ++tx) {
            const int x0 = 64 * tx, x1 = x0 + 63, y0 = 64 * ty, y1 = y0 + 63;
            for (int k = 0; k <= 3; ++k) {
                const int s = 16 - k;
                for (int x = x0 + k; x <= x1 - k; ++x) {
                    Add(image, x, y0 + k, s);
                    Add(image, x, y1 - k, -s);
                }
                for (int y = y0 + k + 1; y <= y1 - k - 1; ++y) {
                    Add(image, x0 + k, y, s);
                    Add(image, x1 - k, y, -s);
                }
            }
        }
    }
}

void Weave(Image& image) {
    // Both loops run to size / 124 inclusive, so a partial last cell is drawn and Scale drops
    // whatever falls outside the image.
    for (int u = 0; u <= image.width() / 124; ++u) {
        for (int v = 0; v <= image.height() / 124; ++v) {
            const int X = 124 * u, Y = 124 * v;
            const bool odd = (u + v) % 2 == 1;
            for (int n = 0; n < 24; ++n) {
                // Over n = 0..23, rising goes from 0.25 to 1.0 and falling the other way. An odd u
                // + v swaps them, so neighbouring cells alternate the direction of their bands.
                const double rising = 0.25 + n * 0.75 / 23;
                const double falling = 1.0 - n * 0.75 / 23;
                for (int y = Y; y <= Y + 99; ++y)
                    Scale(image, X + 100 + n, y, odd ? rising : falling);
                for (int x = X; x <= X + 99; ++x)
                    Scale(image, x, Y + 100 + n, odd ? falling : rising);
            }
            // Neither band loop reaches the 24 x 24 crossing, which is scaled only by 0.15f; for
            // example, 255 becomes 38.
            for (int y = Y + 100; y <= Y + 123; ++y)
                for (int x = X + 100; x <= X + 123; ++x)
                    Scale(image, x, y, 0.15f);
        }
    }
}

} // namespace oracle
