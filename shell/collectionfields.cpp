/*
 * Writes one category or wallpaper record as a tab-separated line without its end, for the command
 * line. Numeric setting codes become their data-file words through the lookup tables, names and
 * paths go through OutputField, and period days through FormatPeriodDay.
 */
#include "collectionfields.h"

#include "datafilewords.h"
#include "outputfield.h"

#include <ostream>

namespace {

// A code its table lacks prints as an empty field, so the number of columns stays fixed.
std::string_view Word(std::span<const DataFileWord> table, int32_t value) {
    return WordOf(table, value).value_or(std::string_view());
}

} // namespace

void PrintCategoryFields(const COVCategory& category, std::ostream& out) {
    out << OutputField(category.Name) << '\t' << Word(kResizePositionWords, category.ResizePosition) << '\t'
        << Word(kResizeQualityWords, category.ResizeQuality) << '\t'
        << Word(kBlendModeWords, category.BlendMode) << '\t' << OutputField(category.BackgroundColor) << '\t'
        << Word(kValidTimeFrameWords, category.ValidTimeFrame) << '\t' << FormatPeriodDay(category.TimeFrom)
        << '\t' << FormatPeriodDay(category.TimeTo);
}

void PrintWallpaperFields(const COVWallpaperPath& path, std::ostream& out) {
    out << Word(kWallpaperPathTypeWords, path.Type) << '\t' << OutputField(path.Category) << '\t'
        << OutputField(path.Path);
}
