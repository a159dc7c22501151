// Times the candidate list of a tree of 100 000 image files in 1 000 folders against
// `find DIR -type f` on the same tree, both with a warm cache, best of several runs.
//
// Usage: candidates_bench [DIR]   (without DIR the tree is made in a temporary folder and removed)

#include "candidatelist.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kFolders = 1000;
constexpr int kFilesPerFolder = 100;
constexpr int kRuns = 7;

// 10 top folders of 10 subfolders of 10 leaves; the 100 files of a folder sit in its leaves and
// inner folders alike, with mixed letter case and a few non-image files beside them.
void MakeTree(const fs::path& root) {
    int folder = 0;
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b)
            for (int c = 0; c < 10; ++c, ++folder) {
                const fs::path dir = root / ("Album" + std::to_string(a)) / ("set" + std::to_string(b)) /
                                     ("Roll" + std::to_string(c));
                fs::create_directories(dir);
                for (int i = 0; i < kFilesPerFolder; ++i) {
                    static const char* const kExtensions[] = {".jpg", ".PNG", ".jpeg", ".Gif", ".bmp"};
                    std::ofstream(
                        dir / ("Photo_" + std::to_string(folder * kFilesPerFolder + i) + kExtensions[i % 5]));
                }
                std::ofstream(dir / "notes.txt");
            }
}

template <typename F> double BestMilliseconds(F&& run) {
    double best = 1e30;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    fs::path root;
    bool made = false;
    if (argc > 1) {
        root = argv[1];
    } else {
        root = fs::temp_directory_path() / ("orviascape-candidates-bench-" + std::to_string(getpid()));
        std::printf("making %d files in %d folders under %s ...\n", kFolders * kFilesPerFolder, kFolders,
                    root.c_str());
        MakeTree(root);
        made = true;
    }

    const std::vector<COVCategory> categories = {{.Name = "Photos"}};
    const std::vector<COVWallpaperPath> entries = {{WPT_Folder, "Photos", root.string()}};
    size_t count = 0;
    const double ours = BestMilliseconds([&] { count = BuildCandidateList(entries, categories, 0).size(); });
    const std::string find = "find '" + root.string() + "' -type f > /dev/null";
    const double theirs = BestMilliseconds([&] {
        if (std::system(find.c_str()) != 0)
            std::perror("find");
    });
    std::printf("candidate list: %zu files, %.1f ms (best of %d)\n", count, ours, kRuns);
    std::printf("find -type f:   %.1f ms (best of %d)\n", theirs, kRuns);
    std::printf("ratio:          %.2f (goal below 2)\n", ours / theirs);

    if (made)
        fs::remove_all(root);
    return 0;
}
