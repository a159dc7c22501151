/*
 * Makes preview thumbnails on any thread. It picks a sample picture, composes it at screen size
 * from a fixed seed, falls back to the built-in sample when that fails, and shrinks the result
 * bilinearly.
 */
#include "composepreview.h"

#include "composewallpaper.h"
#include "randomsource.h"
#include "resample.h"
#include "rowsource.h"
#include "samplepicture.h"
#include "wallpaperchanger.h"

WallpaperSettings PreviewSettings(const std::string& category, const std::vector<COVCategory>& categories,
                                  const std::vector<COVEffect>& effects) {
    // An empty name stands for All Categories.
    if (category.empty())
        return AllCategoriesSettings(categories, effects);
    WallpaperSettings settings;
    LoadWallpaperSettings(settings, category, categories, effects);
    return settings;
}

PreviewResult ComposePreview(const PreviewJob& job) {
    PreviewResult result;
    if (!Image::sizeAllowed(job.screenWidth, job.screenHeight) || !Image::sizeAllowed(job.width, job.height))
        return result;
    result.sample = job.sampleKnown ? job.sample : FirstImageFile(job.sampleEntries);
    // A partial list without a picture stops here instead of falling back, so the caller can
    // search all entries.
    if (result.sample.empty() && !job.sampleKnown && job.moreEntries) {
        result.searchedTooFew = true;
        return result;
    }

    Image composed;
    RandomSource random(kPreviewSeed);
    if (result.sample.empty() || !ComposeWallpaperImage(result.sample, job.settings, job.screenWidth,
                                                        job.screenHeight, random, composed)) {
        result.sample.clear();
        // Reseeding makes the fallback draw the same random values a fresh preview would.
        random.seed(kPreviewSeed);
        ImageRows sample(MakeSamplePicture());
        if (!ComposeWallpaperImage(sample, job.settings, job.screenWidth, job.screenHeight, random, composed))
            return result;
    }
    // Left empty when the thumbnail's size cannot be made.
    Resample(composed, job.width, job.height, Interpolation::Bilinear, result.thumbnail);
    return result;
}
