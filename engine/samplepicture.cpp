/*
 * Picks the entries a category preview searches, finds the first usable image among them, and
 * paints a fallback landscape when there is none. The search list is cut at a limit, and the first
 * image search walks it in order, scanning folders as it goes.
 */
#include "samplepicture.h"

#include "imagefile.h"
#include "imagefolderscan.h"
#include "nocase.h"

#include <algorithm>
#include <cmath>
#include <sys/stat.h>

namespace {

// The extension is checked first, so stat runs only for supported formats; a directory or missing
// path is rejected.
bool IsImageFile(const std::string& path) {
    struct stat status {};
    return ImageFormatFromPath(path) != ImageFormat::Unsupported && ::stat(path.c_str(), &status) == 0 &&
           S_ISREG(status.st_mode);
}

// Bytes go in blue, green, red order. Each channel is clamped because the shading sums, such as
// the sky's 60 + y / 2 + glow, can pass 255.
void SetPixel(Image& image, int x, int y, int red, int green, int blue) {
    uint8_t* p = image.pixel(x, y);
    p[0] = static_cast<uint8_t>(std::clamp(blue, 0, 255));
    p[1] = static_cast<uint8_t>(std::clamp(green, 0, 255));
    p[2] = static_cast<uint8_t>(std::clamp(red, 0, 255));
}

} // namespace

std::vector<COVWallpaperPath> SampleSearchList(const std::vector<COVWallpaperPath>& paths,
                                               const std::string& category, size_t limit, bool* more) {
    const auto own = [&](const COVWallpaperPath& entry) { return EqualsNoCase(entry.Category, category); };
    std::vector<COVWallpaperPath> list;
    auto next = std::find_if(paths.begin(), paths.end(), own);
    // With no entry of the category, every entry qualifies and copying starts from the beginning.
    const bool anyOwn = next != paths.end();
    if (!anyOwn)
        next = paths.begin();
    // next stops at the first entry left uncopied, so the check below looks only past the copied
    // ones: a limit of 2 with three own entries sets more to true.
    for (; next != paths.end() && list.size() < limit; ++next) {
        if (!anyOwn || own(*next))
            list.push_back(*next);
    }
    if (more)
        *more = std::any_of(next, paths.end(),
                            [&](const COVWallpaperPath& entry) { return !anyOwn || own(entry); });
    return list;
}

std::string FirstImageFile(const std::vector<COVWallpaperPath>& entries) {
    for (const COVWallpaperPath& entry : entries) {
        if (entry.Type == WPT_File && IsImageFile(entry.Path))
            return entry.Path;
        if (entry.Type == WPT_Folder) {
            std::vector<COVWallpaperPath> images;
            // A folder yields its first scanned image, and an empty scan moves on to the next
            // entry.
            ExpandImageFolder(entry, images);
            if (!images.empty())
                return images.front().Path;
        }
    }
    return {};
}

Image MakeSamplePicture() {
    constexpr int width = 640, height = 400;
    constexpr int sunX = 170, sunY = 110, sunRadius = 46;
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        // Rolling hills: a higher one on the left, a lower one on the right.
        for (int x = 0; x < width; ++x) {
            const double t = static_cast<double>(x) / width;
            const int hill =
                static_cast<int>(270 - 60 * std::sin(3.14159 * t * 1.3) + 25 * std::sin(9.0 * t));
            const int meadow = 330;
            // Rows from 330 down are meadow, rows from the column's hill line are hill, and the
            // rest are sky or the sun disc.
            if (y >= meadow) {
                const int shade = (y - meadow) * 2;
                SetPixel(image, x, y, 70 - shade / 3, 150 - shade / 2, 40);
            } else if (y >= hill) {
                const int shade = (y - hill) / 2;
                SetPixel(image, x, y, 40 + shade / 2, 110 + shade, 60);
            } else {
                const int dx = x - sunX, dy = y - sunY;
                const int distance2 = dx * dx + dy * dy;
                if (distance2 <= sunRadius * sunRadius) {
                    SetPixel(image, x, y, 255, 215, 80);
                } else {
                    // Deep blue at the top to a pale horizon, warmer near the sun.
                    const int glow = std::max(0, 90 - static_cast<int>(std::sqrt(distance2)) / 3);
                    SetPixel(image, x, y, 60 + y / 2 + glow, 120 + y / 3 + glow / 2, 220 + y / 10);
                }
            }
        }
    }
    return image;
}
