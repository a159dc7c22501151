#pragma once

#include "onlinesource.h"
#include "screenlayout.h"
#include "sourcefetch.h"

#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <vector>

// A fetch of one or more sources of a profile, taken out of the collection so that it can run on a
// worker thread: the sources are copies, the credits are read from and written to their file.
struct SourceFetchJob {
    std::vector<OnlineSource> sources;
    std::string creditsPath;
    std::set<std::string> recordedFiles;
    int width = 1920;
    int height = 1080;
    DownloadLimits limits;
    const std::atomic<bool>* cancel = nullptr;
};

// What the fetch of one source gave; the source holds its new last fetch and last result.
struct SourceFetchResult {
    OnlineSource source;
    FetchOutcome outcome;
};

// Called before each picture: the source's name, the picture's number and how many there are.
using JobProgress = std::function<void(const std::string& source, int picture, int pictures)>;

// Fetches each source in turn into its folder (SourcePicturesFolder), saving the credits after each.
// A credits file that cannot be read whole fails every source, touching nothing.
std::vector<SourceFetchResult> RunSourceFetchJob(const SourceFetchJob& job, const JobProgress& progress = {});

// The largest of the monitors, by area, as width and height; 1920 x 1080 when there is none.
void LargestMonitor(const ScreenLayout& layout, int& width, int& height);

// Notes each result's last fetch and last result in the sources file at path, which is read again
// first so that what changed meanwhile stays. False when it cannot be read or written.
bool StoreFetchResults(const std::string& sourcesPath, const std::vector<SourceFetchResult>& results);
