// Times one monitor's wallpaper draw among 10 000 pictures of a folder, of which 1 in 10 is shaped
// like the monitor, with "prefer pictures shaped like the monitor" against the plain draw. The
// pictures are JPEG files as cameras write them: a 16 KiB metadata segment before the frame header,
// so each shape read costs two reads of the file. Warm cache, median of many draws.
//
// Usage: monitordraw_bench [DIR]   (without DIR the folder is made in a temporary folder and removed)

#include "candidatelist.h"
#include "monitorcandidates.h"
#include "wallpaperchanger.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kPictures = 10000;
constexpr int kDraws = 400;

// The headers of a baseline JPEG of width x height behind an APP1 segment of metadata; no pixels.
std::string CameraJpegHeaders(int width, int height) {
    std::string bytes = "\xff\xd8\xff\xe1";
    const int metadata = 16 * 1024;
    bytes += static_cast<char>((metadata + 2) >> 8);
    bytes += static_cast<char>((metadata + 2) & 255);
    bytes += std::string(metadata, 'm');
    const unsigned char frame[] = {0xff,
                                   0xc0,
                                   0,
                                   17,
                                   8,
                                   static_cast<unsigned char>(height >> 8),
                                   static_cast<unsigned char>(height),
                                   static_cast<unsigned char>(width >> 8),
                                   static_cast<unsigned char>(width),
                                   3,
                                   1,
                                   0x22,
                                   0,
                                   2,
                                   0x11,
                                   1,
                                   3,
                                   0x11,
                                   1};
    bytes.append(reinterpret_cast<const char*>(frame), sizeof frame);
    bytes += "\xff\xd9";
    return bytes;
}

void MakeFolder(const fs::path& root) {
    fs::create_directories(root);
    const std::string landscape = CameraJpegHeaders(6000, 4000), portrait = CameraJpegHeaders(4000, 6000);
    for (int i = 0; i < kPictures; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "IMG_%05d.jpg", i);
        std::ofstream(root / name, std::ios::binary) << (i % 10 == 7 ? portrait : landscape);
    }
}

struct Figures {
    double median = 0, worst = 0;
};

Figures Time(const std::vector<COVWallpaperPath>& candidates, int32_t sequence, const CandidateFit& fits) {
    std::mt19937 generator(14122026);
    std::uniform_int_distribution<int> number(0, 32767);
    const auto draw = [&] { return number(generator); };
    std::vector<double> took;
    COVWallpaperPath current;
    for (int i = 0; i < kDraws; ++i) {
        const auto start = std::chrono::steady_clock::now();
        current = SelectWallpaper(candidates, sequence, current, draw, fits);
        took.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(took.begin(), took.end());
    return {took[took.size() / 2], took.back()};
}

} // namespace

int main(int argc, char** argv) {
    fs::path root;
    const bool made = argc < 2;
    if (made) {
        root = fs::temp_directory_path() / ("monitordraw_bench." + std::to_string(::getpid()));
        MakeFolder(root);
    } else {
        root = argv[1];
    }
    std::vector<COVWallpaperPath> list = {{WPT_Folder, "Photos", root.string()}};
    const std::vector<COVCategory> categories = {{.Name = ""}, {.Name = "Photos"}};
    const std::vector<COVWallpaperPath> candidates = BuildCandidateList(list, categories, std::time(nullptr));
    // Read every header once so that the cache is warm for both sides.
    for (const COVWallpaperPath& candidate : candidates)
        ShapedLikeMonitor(candidate.Path, {0, 0, 1080, 1920});

    const CandidateFit portraitMonitor = ShapeFit({0, 0, 1080, 1920});
    std::printf("%zu pictures, 1 in 10 portrait, a portrait monitor; %d draws each (ms)\n", candidates.size(),
                kDraws);
    std::printf("%-12s %14s %14s %14s %14s\n", "sequence", "plain median", "plain worst", "shaped median",
                "shaped worst");
    for (const auto& [sequence, name] : {std::pair{1, "random"}, std::pair{2, "ascending"}}) {
        const Figures plain = Time(candidates, sequence, {});
        const Figures shaped = Time(candidates, sequence, portraitMonitor);
        std::printf("%-12s %14.3f %14.3f %14.3f %14.3f\n", name, plain.median, plain.worst, shaped.median,
                    shaped.worst);
    }
    if (made)
        fs::remove_all(root);
    return 0;
}
