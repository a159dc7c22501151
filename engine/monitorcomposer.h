#pragma once

#include "image.h"
#include "screenlayout.h"
#include "wallpapersettings.h"

#include <memory>
#include <string>
#include <vector>

class RandomSource;

// What one monitor shows: the source picture and the settings it is composed with.
struct MonitorPicture {
    std::string source;
    WallpaperSettings settings;
};

// Composes every monitor's picture at that monitor's size, in parallel on the machine's cores.
// pictures holds one picture shown on every monitor, or one per monitor of the layout. Each
// picture draws from a random source of its own, seeded by draws from random taken in order before
// any composition starts, so the result does not hang on the threads' timing and a picture shown on
// two monitors gets the same background colour and effects on both; monitors of the same size that
// show the same picture share one composition. images receives one picture per monitor. False when
// a composition failed; error then says which source and, where known, why.
bool ComposeMonitors(const std::vector<MonitorPicture>& pictures, const ScreenLayout& layout,
                     RandomSource& random, std::vector<std::shared_ptr<const Image>>& images,
                     std::string* error);

// Writes the picture of the whole layout as a 24-bit bitmap at path, as WriteBmpFile does: the
// layout's bounding box in black with each monitor's image in the monitor's rectangle, a later
// monitor over an earlier one where they overlap. False when the bounding box is too large for a
// picture or the file cannot be written.
bool WriteSpanningBitmap(const ScreenLayout& layout, const std::vector<std::shared_ptr<const Image>>& images,
                         const std::string& path);
