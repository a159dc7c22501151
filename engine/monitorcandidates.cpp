/*
 * Picks out one category's candidates and builds a fit that compares each candidate's aspect, read
 * from its headers, with a monitor's.
 */
#include "monitorcandidates.h"

#include "imagefilesize.h"

#include <algorithm>
#include <iterator>

std::vector<COVWallpaperPath> MonitorCandidates(const std::vector<COVWallpaperPath>& candidates,
                                                const std::string& category) {
    std::vector<COVWallpaperPath> own;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(own),
                 [&](const COVWallpaperPath& candidate) { return candidate.Category == category; });
    return own;
}

bool ShapedLikeMonitor(const std::string& path, const ScreenRect& monitor) {
    int width = 0, height = 0;
    if (!ReadImageFileSize(path, width, height))
        return false;
    // A square picture counts as landscape. For example, a 1080x1920 picture on a 1920x1080
    // monitor gives false == true, so it does not fit.
    return (width >= height) == (monitor.width >= monitor.height);
}

CandidateFit ShapeFit(const ScreenRect& monitor) {
    return
        [monitor](const COVWallpaperPath& candidate) { return ShapedLikeMonitor(candidate.Path, monitor); };
}
