#pragma once

#include "covcategory.h"
#include "coveffect.h"
#include "covwallpaperpath.h"
#include "image.h"
#include "wallpapersettings.h"

#include <cstdint>
#include <string>
#include <vector>

// A thumbnail of what a wallpaper of a category would look like with its present settings and
// effects. The job is a copy taken on the main thread; ComposePreview may run on any thread.
struct PreviewJob {
    // Entries to take the sample picture from (see SampleSearchList), used when sampleKnown is false,
    // and whether they are only the first of them: more follow.
    std::vector<COVWallpaperPath> sampleEntries;
    bool moreEntries = false;
    // The sample picture already found for these entries; empty for the built-in sample.
    std::string sample;
    bool sampleKnown = false;
    WallpaperSettings settings;
    // The size the wallpaper is composed at (the screen's) and the thumbnail's size.
    int screenWidth = 0;
    int screenHeight = 0;
    int width = 0;
    int height = 0;
};

struct PreviewResult {
    Image thumbnail;    // empty when the sizes are impossible
    std::string sample; // the picture file shown; empty for the built-in sample
    // The job's entries, the first of more, hold no picture: nothing is composed, and the search
    // is to be made again through all the entries.
    bool searchedTooFew = false;
};

// Every preview draws from a source seeded with this, so identical settings give identical pictures
// and a random effect or colour does not change from one preview to the next.
inline constexpr uint32_t kPreviewSeed = 1;

// The settings a wallpaper of category is composed with (LoadWallpaperSettings); for All Categories
// (the empty name) its own effects, once, whatever its blend mode.
WallpaperSettings PreviewSettings(const std::string& category, const std::vector<COVCategory>& categories,
                                  const std::vector<COVEffect>& effects);

// Composes the sample at the screen size with the job's settings and shrinks the result to the
// thumbnail's size. A sample picture that cannot be read gives way to the built-in one.
PreviewResult ComposePreview(const PreviewJob& job);
