// The folder walk kept in a cache file: a walk through the cache gives what a fresh walk gives,
// reading only the folders changed since the cache was written.

#include "candidatelist.h"
#include "filepermissionsenforced.h"
#include "folderwalkcache.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One category whose name is also the name given to the folder source that Walk builds.
const std::vector<COVCategory> kCategories = {{.Name = "Photos"}};

std::vector<std::string> Walk(const fs::path& root, FolderWalkCache* cache) {
    std::vector<std::string> paths;
    for (const COVWallpaperPath& candidate :
         BuildCandidateList({{WPT_Folder, "Photos", root.string()}}, kCategories, 0, cache))
        paths.push_back(fs::path(candidate.Path).lexically_relative(root).string());
    return paths;
}

// Folders whose last change lies far enough back for the cache to trust their times.
void AgeFolders(const fs::path& root) {
    const struct timespec times[2] = {{.tv_sec = 1'000'000'000, .tv_nsec = 0},
                                      {.tv_sec = 1'000'000'000, .tv_nsec = 0}};
    // Flag 0 follows a link at root itself; the loop skips folders that are links, so a link's
    // target keeps its own times.
    utimensat(AT_FDCWD, root.c_str(), times, 0);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_directory() && !entry.is_symlink())
            utimensat(AT_FDCWD, entry.path().c_str(), times, 0);
}

// One change made to the tree after the cache file exists, and the relative paths every later walk
// must return.
struct Case {
    const char* name;
    std::function<void(const fs::path& root)> change;
    std::vector<std::string> expected;
};

// Lets gtest print a case by its name in failure messages instead of as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class FolderWalkCacheTest : public ::testing::TestWithParam<Case> {
protected:
    // Seven files spread over four folders: photos, trip, trip/deep and zoo.
    FolderWalkCacheTest() {
        for (const char* file :
             {"a.jpg", "b.png", "notes.txt", "trip/c.jpg", "trip/d.gif", "trip/deep/e.bmp", "zoo/f.jpeg"})
            Touch(file);
        // Aging comes after every Touch, since writing a file updates its folder's time; it starts
        // at m_dir, the parent of photos.
        AgeFolders(m_dir.path());
    }

    void Touch(const std::string& file) {
        fs::create_directories((root() / file).parent_path());
        WriteFileBytes(root() / file, "picture");
    }

    fs::path root() const { return m_dir / "photos"; }
    std::string cachePath() const { return (m_dir / "FolderWalkCache.txt").string(); }

    TempDir m_dir;
};

// Three rounds against one cache file: the first reads and saves every folder, the second reads
// none, and after the case's change the third must match both the expected list and a fresh walk
// while reading fewer folders.
TEST_P(FolderWalkCacheTest, AWalkThroughTheCacheSeesTheChangeAndReadsOnlyChangedFolders) {
    const Case& c = GetParam();
    {
        FolderWalkCache cache(cachePath());
        Walk(root(), &cache);
        EXPECT_EQ(cache.FoldersRead(), 4u); // photos, trip, trip/deep, zoo
        ASSERT_TRUE(cache.Save());
    }
    {
        // Nothing changed: every folder comes from the cache file.
        FolderWalkCache cache(cachePath());
        EXPECT_EQ(Walk(root(), &cache), Walk(root(), nullptr));
        EXPECT_EQ(cache.FoldersRead(), 0u);
        // The third round loads the file written here, not the one from the first round.
        ASSERT_TRUE(cache.Save());
    }
    // The change runs after aging, so any folder it touches carries a newer time than the cache
    // recorded.
    c.change(root());
    FolderWalkCache cache(cachePath());
    const std::vector<std::string> cached = Walk(root(), &cache);
    EXPECT_EQ(cached, c.expected);
    EXPECT_EQ(cached, Walk(root(), nullptr));
    // Fewer than 4 shows that unchanged folders still came from the file; the exact count depends
    // on which folders the change touched.
    EXPECT_LT(cache.FoldersRead(), 4u);
    ASSERT_TRUE(cache.Save());
    // The save after the change must hold the new tree: a cache loaded from it returns the same
    // list.
    FolderWalkCache again(cachePath());
    EXPECT_EQ(Walk(root(), &again), c.expected);
}

const Case kCases[] = {
    {"AddedPicture",
     [](const fs::path& root) { WriteFileBytes(root / "trip/new.jpg", "picture"); },
     {"a.jpg", "b.png", "trip/c.jpg", "trip/d.gif", "trip/new.jpg", "trip/deep/e.bmp", "zoo/f.jpeg"}},
    {"RemovedPicture",
     [](const fs::path& root) { fs::remove(root / "trip/deep/e.bmp"); },
     {"a.jpg", "b.png", "trip/c.jpg", "trip/d.gif", "zoo/f.jpeg"}},
    {"RenamedFolder",
     [](const fs::path& root) { fs::rename(root / "trip", root / "holiday"); },
     {"a.jpg", "b.png", "holiday/c.jpg", "holiday/d.gif", "holiday/deep/e.bmp", "zoo/f.jpeg"}},
    {"FolderReplacedByALink",
     [](const fs::path& root) {
         // elsewhere lies beside photos, outside the walked root, and is made after aging.
         fs::create_directory(root.parent_path() / "elsewhere");
         WriteFileBytes(root.parent_path() / "elsewhere/h.png", "picture");
         fs::remove_all(root / "zoo");
         // The expected list shows the walk follows the link and names h.png under zoo, the link's
         // own path.
         fs::create_directory_symlink(root.parent_path() / "elsewhere", root / "zoo");
     },
     {"a.jpg", "b.png", "trip/c.jpg", "trip/d.gif", "trip/deep/e.bmp", "zoo/h.png"}},
};

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Changes, FolderWalkCacheTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FolderWalkCache, AFolderMadeUnreadableLosesItsPictures) {
    TempDir dir;
    const fs::path root = dir / "photos";
    for (const char* file : {"a.jpg", "trip/c.jpg", "trip/deep/e.bmp"}) {
        fs::create_directories((root / file).parent_path());
        WriteFileBytes(root / file, "picture");
    }
    // Aged once every file exists, for the same reason as in the fixture.
    AgeFolders(dir.path());
    const std::string cachePath = (dir / "FolderWalkCache.txt").string();
    {
        FolderWalkCache cache(cachePath);
        ASSERT_EQ(Walk(root, &cache), (std::vector<std::string>{"a.jpg", "trip/c.jpg", "trip/deep/e.bmp"}));
        ASSERT_TRUE(cache.Save());
    }
    // Reading as any user reads, even when the test runs as root.
    FilePermissionsEnforced enforced;
    // No permissions on trip; deep keeps its own, but is reachable only through trip.
    fs::permissions(root / "trip", fs::perms::none);
    // If this process can still open trip, the permissions do not bind it and the expectation
    // below cannot hold.
    DIR* opened = opendir((root / "trip").c_str());
    FolderWalkCache cache(cachePath);
    const std::vector<std::string> cached = Walk(root, &cache);
    // Permissions are restored before the skip can return, so trip is left readable whatever the
    // outcome.
    fs::permissions(root / "trip", fs::perms::owner_all);
    if (opened) {
        closedir(opened);
        GTEST_SKIP() << "this process reads folders whatever their permissions";
    }
    // Both trip/c.jpg and trip/deep/e.bmp drop out although the cache file still lists them; a.jpg
    // still comes through.
    EXPECT_EQ(cached, std::vector<std::string>{"a.jpg"});
}

TEST(FolderWalkCache, AFileCutShortKeepsOnlyTheFoldersItHoldsWhole) {
    TempDir dir;
    const fs::path root = dir / "photos";
    for (const char* file : {"a.jpg", "b.jpg", "trip/c.jpg"}) {
        fs::create_directories((root / file).parent_path());
        WriteFileBytes(root / file, "picture");
    }
    AgeFolders(dir.path());
    const std::string cachePath = (dir / "FolderWalkCache.txt").string();
    {
        FolderWalkCache cache(cachePath);
        Walk(root, &cache);
        ASSERT_TRUE(cache.Save());
    }
    const std::string whole = ReadFileBytes(cachePath);
    // Cut after the first folder's record and one of its pictures: that folder is read again.
    const size_t firstFolder = whole.find("folder\t");
    const size_t cut = whole.find("pic\t", firstFolder);
    ASSERT_NE(cut, std::string::npos);
    // Keeps everything up to and including the newline that ends that pic line.
    WriteFileBytes(cachePath, whole.substr(0, whole.find('\n', cut) + 1));
    FolderWalkCache cache(cachePath);
    // Every picture still comes back, whatever was lost from the file.
    EXPECT_EQ(Walk(root, &cache), (std::vector<std::string>{"a.jpg", "b.jpg", "trip/c.jpg"}));
    // At least the folder that was cut short is read from disk again.
    EXPECT_GE(cache.FoldersRead(), 1u);
}

} // namespace
