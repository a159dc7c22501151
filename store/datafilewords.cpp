/*
 * Maps enumeration values to the words the data files spell them with. Each table is a fixed array
 * of value and word pairs, exposed as a span, and WordOf and ValueOf scan one table linearly, in
 * opposite directions. The tables hold two to five entries, so a lookup costs at most a few
 * comparisons.
 */
#include "datafilewords.h"

#include "covcategory.h"
#include "covwallpaperpath.h"

namespace {

const DataFileWord kResizePositions[] = {
    {RP_Default, "Default"}, {RP_BestFit, "BestFit"}, {RP_Tile, "Tile"},
    {RP_Center, "Center"},   {RP_Stretch, "Stretch"},
};
const DataFileWord kResizeQualities[] = {
    {RQ_Default, "Default"},
    {RQ_Best, "Best"},
    {RQ_KeepPixelAppearance, "KeepPixelAppearance"},
};
const DataFileWord kBlendModes[] = {
    {BM_ApplyAfter, "ApplyAfter"},
    {BM_ApplyBefore, "ApplyBefore"},
    {BM_Replace, "Replace"},
};
const DataFileWord kValidTimeFrames[] = {
    {VTF_ShownEveryDay, "ShownEveryDay"},
    {VTF_ShownOnASpecificPeriod, "ShownOnASpecificPeriod"},
};
const DataFileWord kWallpaperPathTypes[] = {
    {WPT_Folder, "Folder"},
    {WPT_File, "File"},
};

} // namespace

const std::span<const DataFileWord> kResizePositionWords(kResizePositions);
const std::span<const DataFileWord> kResizeQualityWords(kResizeQualities);
const std::span<const DataFileWord> kBlendModeWords(kBlendModes);
const std::span<const DataFileWord> kValidTimeFrameWords(kValidTimeFrames);
const std::span<const DataFileWord> kWallpaperPathTypeWords(kWallpaperPathTypes);

// The first entry with an equal value wins. A value the table lacks, such as an out-of-range
// number, yields nullopt rather than some other value's word.
std::optional<std::string_view> WordOf(std::span<const DataFileWord> table, int32_t value) {
    for (const DataFileWord& entry : table) {
        if (entry.value == value)
            return entry.word;
    }
    return std::nullopt;
}

// The match is byte for byte, so "bestfit" does not find "BestFit" and yields nullopt.
std::optional<int32_t> ValueOf(std::span<const DataFileWord> table, std::string_view word) {
    for (const DataFileWord& entry : table) {
        if (entry.word == word)
            return entry.value;
    }
    return std::nullopt;
}
