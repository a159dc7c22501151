// Compares the "Global Tint" average of a JPEG decoded at full size with the average of the same
// file decoded at the reduced DCT scale that composing it for a screen size would use.
// Usage: orviascape_tintcheck FILE.jpg WxH...

#include "imagefile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool Average(const std::string& path, int neededWidth, int neededHeight, int& width, int channels[3]) {
    DecodedImage decoded;
    SizeNeeded needed{[&](int, int, int& nw, int& nh) {
        nw = neededWidth;
        nh = neededHeight;
    }};
    if (!LoadImageFile(path, ImageFormat::Jpeg, decoded, needed))
        return false;
    unsigned long long sums[3] = {};
    for (int y = 0; y < decoded.pixels.height(); ++y) {
        const uint8_t* p = decoded.pixels.row(y);
        for (int x = 0; x < decoded.pixels.width(); ++x, p += 3)
            for (int c = 0; c < 3; ++c)
                sums[c] += p[c];
    }
    const unsigned long long count = 1ull * decoded.pixels.width() * decoded.pixels.height();
    for (int c = 0; c < 3; ++c)
        channels[c] = static_cast<int>(sums[c] / count);
    width = decoded.pixels.width();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FILE.jpg WxH...\n", argv[0]);
        return 2;
    }
    int fullWidth, full[3];
    if (!Average(argv[1], 1 << 30, 1 << 30, fullWidth, full))
        return 1;
    std::printf("full %d px wide: blue %d green %d red %d\n", fullWidth, full[0], full[1], full[2]);
    int worst = 0;
    for (int i = 2; i < argc; ++i) {
        int w = 0, h = 0, width, scaled[3];
        if (std::sscanf(argv[i], "%dx%d", &w, &h) != 2 || !Average(argv[1], w, h, width, scaled))
            return 1;
        std::printf("needed %s, decoded %d px wide: blue %d green %d red %d\n", argv[i], width, scaled[0],
                    scaled[1], scaled[2]);
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(scaled[c] - full[c]));
    }
    std::printf("largest difference per channel: %d\n", worst);
    return 0;
}
