/*
 * Composes one image per monitor and writes the whole layout as a bitmap row by row.
 * ComposeMonitors draws one seed per picture from the shared random source. It then groups
 * monitors that show the same picture at the same size into one Composition and composes each
 * Composition in parallel with its own RandomSource. Finally it maps every monitor back to its
 * composition's shared image. WriteSpanningBitmap expects images in the layout's monitor order,
 * which is how ComposeMonitors leaves them.
 */
#include "monitorcomposer.h"

#include "bmpwriter.h"
#include "composewallpaper.h"
#include "randomsource.h"
#include "runinparallel.h"

#include <algorithm>
#include <cstring>

namespace {

// One composition: a picture at a size, shared by every monitor of that size showing it.
struct Composition {
    Composition(size_t picture, int width, int height) : picture(picture), width(width), height(height) {}

    size_t picture;
    int width;
    int height;
    std::shared_ptr<Image> image = std::make_shared<Image>();
    bool composed = false;
    std::string why;
};

} // namespace

bool ComposeMonitors(const std::vector<MonitorPicture>& pictures, const ScreenLayout& layout,
                     RandomSource& random, std::vector<std::shared_ptr<const Image>>& images,
                     std::string* error) {
    if (pictures.empty() || (pictures.size() != 1 && pictures.size() != layout.monitors.size())) {
        if (error)
            *error = "no picture for each monitor";
        return false;
    }
    std::vector<uint32_t> seeds;
    for (size_t i = 0; i < pictures.size(); ++i)
        seeds.push_back(static_cast<uint32_t>(random.next()) << 15 | static_cast<uint32_t>(random.next()));

    std::vector<Composition> compositions;
    std::vector<size_t> compositionOf;
    for (size_t m = 0; m < layout.monitors.size(); ++m) {
        // With one picture every monitor uses index 0, so every monitor uses seeds[0].
        const size_t picture = pictures.size() == 1 ? 0 : m;
        const ScreenRect& rect = layout.monitors[m].rect;
        const auto same = std::find_if(compositions.begin(), compositions.end(), [&](const Composition& c) {
            return c.picture == picture && c.width == rect.width && c.height == rect.height;
        });
        // This is the index of the matching composition. When none matches it is
        // compositions.size(), exactly where the new one is placed next.
        compositionOf.push_back(static_cast<size_t>(same - compositions.begin()));
        if (same == compositions.end())
            compositions.emplace_back(picture, rect.width, rect.height);
    }

    // compositions is fully built before this call and each task writes only its own Composition,
    // so references into the vector stay valid.
    RunInParallel(compositions.size(), [&](size_t i) {
        Composition& c = compositions[i];
        // The seed is chosen by picture, not by composition, so two sizes of one picture start
        // from the same random state.
        RandomSource own(seeds[c.picture]);
        c.composed = ComposeWallpaperImage(pictures[c.picture].source, pictures[c.picture].settings, c.width, c.height,
                                  own, *c.image, &c.why);
    });

    images.clear();
    // One failed composition fails the whole call and leaves images empty.
    for (const Composition& c : compositions) {
        if (!c.composed) {
            if (error)
                *error = "cannot compose " + pictures[c.picture].source +
                         (c.why.empty() ? "" : " (" + c.why + ")");
            return false;
        }
    }
    // Monitor m gets compositions[compositionOf[m]].image, so monitors that share a composition
    // share one image.
    for (const size_t c : compositionOf)
        images.push_back(compositions[c].image);
    return true;
}

bool WriteSpanningBitmap(const ScreenLayout& layout, const std::vector<std::shared_ptr<const Image>>& images,
                         const std::string& path) {
    const ScreenRect bounds = layout.Bounds();
    if (!Image::sizeAllowed(bounds.width, bounds.height) || images.size() < layout.monitors.size())
        return false;
    // Row by row, so the whole picture is never held: black, then each monitor's part of the row.
    return WriteBmpRows(
        bounds.width, bounds.height,
        [&](int y, uint8_t* row) {
            // Black fills whatever part of the bounding box no monitor covers.
            std::memset(row, 0, static_cast<size_t>(bounds.width) * 3);
            for (size_t m = 0; m < layout.monitors.size(); ++m) {
                const ScreenRect& rect = layout.monitors[m].rect;
                // This is the row of monitor m's own image that falls on layout row y. For
                // example, bounds.y = 0, rect.y = 360 and y = 400 give 40.
                const int own = y + bounds.y - rect.y;
                // Monitors are copied in order, so a later one overwrites an earlier one where
                // they overlap.
                if (own >= 0 && own < rect.height)
                    std::memcpy(row + static_cast<size_t>(rect.x - bounds.x) * 3, images[m]->row(own),
                                images[m]->stride());
            }
        },
        path);
}
