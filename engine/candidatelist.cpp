/*
 * Builds the list of picture files a wallpaper change may draw from. Each entry is kept only when
 * its category exists and, for a category shown in a set period, today falls in that period;
 * folders are expanded through ExpandImageFolder. IsInValidTimeFrame compares month-and-day pairs
 * in local time.
 */
#include "candidatelist.h"

#include "imagefolderscan.h"

#include <algorithm>
#include <utility>

namespace {

// The month is zero-based and the day one-based; pairs compare month first, then day, and the year
// is dropped.
std::pair<int, int> MonthAndDay(int64_t moment) {
    const std::time_t t = static_cast<std::time_t>(moment);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_mon, local.tm_mday};
}

} // namespace

bool IsInValidTimeFrame(int64_t from, int64_t to, std::time_t now) {
    const auto first = MonthAndDay(from);
    const auto last = MonthAndDay(to);
    const auto today = MonthAndDay(now);
    // For 1 March to 30 June, (2,1) < (5,30), and 15 April (3,15) lies between them. For 1
    // December to 31 January, (11,1) > (0,31), so 10 January (0,10) passes because it is <= last.
    if (first < last)
        return first <= today && today <= last;
    if (first == last)
        return true;
    return today >= first || today <= last;
}

std::vector<COVWallpaperPath> BuildCandidateList(const std::vector<COVWallpaperPath>& wallpaperPaths,
                                                 const std::vector<COVCategory>& categories, std::time_t now,
                                                 FolderWalkCache* cache) {
    std::vector<COVWallpaperPath> candidates;
    for (const COVWallpaperPath& entry : wallpaperPaths) {
        // The first category with exactly the entry's name decides.
        const auto category = std::find_if(categories.begin(), categories.end(),
                                           [&](const COVCategory& c) { return c.Name == entry.Category; });
        if (category == categories.end())
            continue;
        if (category->ValidTimeFrame == VTF_ShownOnASpecificPeriod &&
            !IsInValidTimeFrame(category->TimeFrom, category->TimeTo, now))
            continue;
        // Entries of any other type add nothing.
        if (entry.Type == WPT_File)
            candidates.push_back(entry);
        else if (entry.Type == WPT_Folder)
            ExpandImageFolder(entry, candidates, cache);
    }
    return candidates;
}
