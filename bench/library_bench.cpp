// A photo library of 100 000 pictures: the candidate list and whole `orviascape change` runs
// against their floors, all in the same run.
//
// The library (100 000 distinct 160 x 100 JPEGs in 200 folders) is made once under
// $TMPDIR/orviascape-library-bench and reused by later runs; two isolated homes beside it hold a
// profile with the library as one folder record and one with a single picture. Every figure is
// the median of RUNS whole runs (default 5, after one not counted), printed beside its floor with
// the ratio: the processor time used (user and system, of the process or of the runs started),
// which other load on a shared machine changes little, then the wall time.
//
// Usage: library_bench ORVIASCAPE_BINARY

#include "candidatelist.h"
#include "covdatabase.h"
#include "datafilenames.h"
#include "folderwalkcache.h"
#include "shuffledeck.h"

#include <fcntl.h>
#include <jpeglib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <ctime>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFolders = 200;
constexpr int kPicturesPerFolder = 500;
constexpr int kWidth = 160;
constexpr int kHeight = 100;

int Runs() {
    const char* runs = std::getenv("RUNS");
    return runs ? std::max(1, std::atoi(runs)) : 5;
}

// A 160 x 100 picture whose colours follow its number, so that no two are alike.
void WriteJpeg(const fs::path& path, int number) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::perror(path.c_str());
        std::exit(1);
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 75, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(kWidth * 3);
    while (info.next_scanline < kHeight) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < kWidth; ++x) {
            row[x * 3] = static_cast<unsigned char>(number + x);
            row[x * 3 + 1] = static_cast<unsigned char>((number >> 8) + y);
            row[x * 3 + 2] = static_cast<unsigned char>((number >> 16) * 16 + x + y);
        }
        unsigned char* rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

void MakeLibrary(const fs::path& tree) {
    if (fs::exists(tree / ".complete"))
        return;
    std::printf("making %d pictures in %d folders under %s ...\n", kFolders * kPicturesPerFolder, kFolders,
                tree.c_str());
    std::fflush(stdout);
    for (int folder = 0; folder < kFolders; ++folder) {
        const fs::path dir =
            tree / ("Album " + std::to_string(folder / 20)) / ("Roll " + std::to_string(folder));
        fs::create_directories(dir);
        for (int i = 0; i < kPicturesPerFolder; ++i) {
            const int number = folder * kPicturesPerFolder + i;
            WriteJpeg(dir / ("Photo_" + std::to_string(number) + ".jpg"), number);
        }
    }
    std::ofstream(tree / ".complete");
}

// Points the environment of this process, and so of the runs it starts, at home.
void UseHome(const fs::path& home) {
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    setenv("ORVIASCAPE_DESKTOP", "file", 1);
    fs::create_directories(home / "runtime");
    fs::permissions(home / "runtime", fs::perms::owner_all);
}

// A home whose Default profile holds one record; returns the profile's folder.
fs::path MakeHome(const fs::path& home, int32_t type, const std::string& path) {
    UseHome(home);
    COVDatabase database;
    if (!database.Initialize() || !database.LoadCollection()) {
        std::fprintf(stderr, "cannot make the collection in %s\n", home.c_str());
        std::exit(1);
    }
    if (database.WallpaperPaths().empty()) {
        database.AddCategory("Photos");
        database.AddWallpaperPath(type, "Photos", path);
        database.SaveAll();
    }
    return fs::path(database.ProfileFilePath(kCategoriesFile)).parent_path();
}

void WriteSettings(const fs::path& home, int sequence, bool matchOrientation) {
    fs::create_directories(home / ".config/Tellbrook");
    std::ofstream(home / ".config/Tellbrook/Orviascape.conf")
        << "[IntScheduleSequences]\nWallpaperSequence=" << sequence
        << "\n\n[Desktop]\nMatchOrientation=" << (matchOrientation ? 1 : 0) << "\n";
}

// Processor and wall time in milliseconds.
struct Took {
    double cpu = 0;
    double wall = 0;
    bool operator<(const Took& other) const { return cpu < other.cpu; }
};

double ProcessCpu() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

Took Milliseconds(const std::function<void()>& run) {
    const double cpu = ProcessCpu();
    const auto start = std::chrono::steady_clock::now();
    run();
    return {ProcessCpu() - cpu,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()};
}

// One whole run of a command, its output thrown away; the processor time of the run.
double Run(const std::vector<std::string>& command) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "failed (%d): %s\n", status, command.front().c_str());
        std::exit(1);
    }
    const auto ms = [](const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The median of each of the two times.
Took Median(std::vector<Took> times) {
    std::vector<double> cpu, wall;
    for (const Took& took : times) {
        cpu.push_back(took.cpu);
        wall.push_back(took.wall);
    }
    std::sort(cpu.begin(), cpu.end());
    std::sort(wall.begin(), wall.end());
    return {cpu[cpu.size() / 2], wall[wall.size() / 2]};
}

// The median times of the runs of the command in home, each after prepare.
Took Median(
    const fs::path& home, const std::vector<std::string>& command,
    const std::function<void()>& prepare = [] {}) {
    UseHome(home);
    std::vector<Took> times;
    for (int i = 0; i <= Runs(); ++i) {
        prepare();
        double cpu = 0;
        Took took = Milliseconds([&] { cpu = Run(command); });
        took.cpu = cpu;
        if (i > 0) // the first warms up
            times.push_back(took);
    }
    return Median(times);
}

Took InProcess(const std::function<void()>& prepare, const std::function<void()>& run) {
    std::vector<Took> times;
    for (int i = 0; i < Runs(); ++i) {
        prepare();
        times.push_back(Milliseconds(run));
    }
    return Median(times);
}

void Figure(const char* what, Took took, const char* floorName, Took floor) {
    std::printf(
        "  %-42s cpu %7.1f wall %7.1f ms | %-20s cpu %6.1f wall %6.1f ms | %5.2f x cpu %5.2f x wall\n", what,
        took.cpu, took.wall, floorName, floor.cpu, floor.wall, took.cpu / floor.cpu, took.wall / floor.wall);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: library_bench ORVIASCAPE_BINARY\n");
        return 2;
    }
    const std::string orviascape = fs::absolute(argv[1]).string();
    const char* tmp = std::getenv("TMPDIR");
    const fs::path work = fs::path(tmp ? tmp : "/tmp") / "orviascape-library-bench";
    const fs::path tree = work / "tree";
    MakeLibrary(tree);
    const fs::path bigHome = work / "home-library", oneHome = work / "home-one";
    const fs::path bigProfile = MakeHome(bigHome, WPT_Folder, tree.string());
    const fs::path onePicture = tree / "Album 0/Roll 0/Photo_0.jpg";
    MakeHome(oneHome, WPT_File, onePicture.string());
    std::printf("%d pictures, %d runs a figure (median); load %s", kFolders * kPicturesPerFolder, Runs(), [] {
        std::ifstream load("/proc/loadavg");
        static std::string text;
        std::getline(load, text);
        text += "\n";
        return text.c_str();
    }());

    // The candidate list.
    std::printf("\ncandidates\n");
    const Took find = Median(bigHome, {"sh", "-c", "find '" + tree.string() + "' -type f | wc -l"});
    const fs::path walkCache = bigProfile / kFolderWalkCacheFile;
    WriteSettings(bigHome, 2, false);
    Figure("orviascape candidates, no walk cache",
           Median(bigHome, {orviascape, "candidates"}, [&] { fs::remove(walkCache); }),
           "find -type f | wc -l", find);
    Figure("orviascape candidates, nothing changed", Median(bigHome, {orviascape, "candidates"}),
           "find -type f | wc -l", find);
    {
        const std::vector<COVCategory> categories = {{.Name = "Photos"}};
        const std::vector<COVWallpaperPath> entries = {{WPT_Folder, "Photos", tree.string()}};
        const auto walk = [&] {
            FolderWalkCache cache(walkCache.string());
            BuildCandidateList(entries, categories, 0, &cache);
            cache.Save();
        };
        Figure("in-process list, no walk cache", InProcess([&] { fs::remove(walkCache); }, walk),
               "find -type f | wc -l", find);
        Figure("in-process list, nothing changed", InProcess([] {}, walk), "goal", {20, 20});
    }

    // Whole changes, each beside the same change of a one-picture collection.
    std::printf("\nchange --size 1920x1080\n");
    const std::vector<std::string> change = {orviascape, "change", "--size", "1920x1080"};
    const char* names[] = {"", "random", "ascending", "descending", "shuffle"};
    for (int sequence = 1; sequence <= 4; ++sequence) {
        WriteSettings(oneHome, sequence, false);
        const Took one = Median(oneHome, change);
        WriteSettings(bigHome, sequence, false);
        Figure((std::string("change, ") + names[sequence]).c_str(), Median(bigHome, change),
               "one-picture change", one);
    }
    // 50 000 pictures joining a shuffle under way: a deck of the other half.
    {
        UseHome(bigHome);
        COVDatabase database;
        database.Initialize();
        database.LoadCollection();
        const std::vector<COVWallpaperPath> all =
            BuildCandidateList(database.WallpaperPaths(), database.Categories(), 0);
        ShuffleDeck half;
        for (size_t i = 0; i < all.size(); i += 2)
            half.rest.push_back(all[i]);
        const std::string deckPath = (bigProfile / kShuffleDeckFile).string();
        const Took one = Median(oneHome, change);
        Figure("change, shuffle, 50 000 new to the deck",
               Median(bigHome, change, [&] { WriteShuffleDeck(deckPath, half); }), "one-picture change", one);

        // The merge alone, in this process: 100 000 new cards into a deck of 100 000.
        std::vector<COVWallpaperPath> doubled = all;
        for (const COVWallpaperPath& card : all)
            doubled.push_back({WPT_File, card.Category, card.Path + ".copy"});
        std::mt19937 random(1);
        ShuffleDeck deck;
        Figure("in-process deal, 100 000 new into 100 000",
               InProcess(
                   [&] {
                       deck = ShuffleDeck();
                       deck.rest = all;
                   },
                   [&] {
                       DealWallpaper(deck, doubled, {}, [&] { return static_cast<int>(random() & 0x7fff); });
                   }),
               "goal", {200, 200});
    }

    // The shape preference: a portrait monitor over a library of landscape pictures only.
    std::printf("\nchange --size 1080x1920, MatchOrientation 1, ascending\n");
    WriteSettings(oneHome, 2, true);
    const std::vector<std::string> portrait = {orviascape, "change", "--size", "1080x1920"};
    const Took one = Median(oneHome, portrait);
    WriteSettings(bigHome, 2, true);
    const fs::path sizeCache = bigProfile / kPictureSizeCacheFile;
    Figure("change, no size cache", Median(bigHome, portrait, [&] { fs::remove(sizeCache); }),
           "one-picture change", one);
    Figure("change, size cache kept", Median(bigHome, portrait), "one-picture change", one);
    return 0;
}
