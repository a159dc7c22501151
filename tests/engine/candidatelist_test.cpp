/*
 * Checks two things: whether a day falls within a month-and-day period, and how a list of filed
 * wallpaper entries becomes the flat list of picture files one may be chosen from. Folder entries
 * are expanded on disk into file entries that keep their category. Entries whose category is
 * unknown or out of its period are dropped, and the rest keep their listed order. The period tests
 * fix the time zone, so a local noon always lands on the intended calendar day.
 */
#include "candidatelist.h"
#include "covdatabase.h"
#include "scopedtimezone.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Noon on the given date in the current zone, so a shift of a few hours cannot move the result to
// another day; tm_isdst of -1 lets mktime decide on daylight saving.
std::time_t Day(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Keeps only each entry's path, in order, so whole lists can be compared as strings.
std::vector<std::string> Paths(const std::vector<COVWallpaperPath>& entries) {
    std::vector<std::string> paths;
    for (const COVWallpaperPath& entry : entries)
        paths.push_back(entry.Path);
    return paths;
}

} // namespace

TEST(IsInValidTimeFrame, PeriodsWithinTheYearAcrossNewYearAndWithEqualEnds) {
    ScopedTimeZone zone("UTC0");
    struct Case {
        int fromMonth, fromDay, toMonth, toDay;
        int year, month, day;
        bool valid;
    };
    // The period from 1 December to 6 January wraps the year: 31 December and 3 January fall
    // inside it, while 7 January and 30 November do not. Both ends count as inside. A period whose
    // ends are equal, 5 May to 5 May, covers every day, so 1 January and 30 September both pass.
    const Case cases[] = {
        {12, 1, 1, 6, 2026, 12, 31, true},
        {12, 1, 1, 6, 2027, 1, 3, true},
        {12, 1, 1, 6, 2027, 1, 7, false},
        {12, 1, 1, 6, 2026, 11, 30, false},
        {12, 1, 1, 6, 2026, 12, 1, true},
        {12, 1, 1, 6, 2027, 1, 6, true},
        {3, 21, 6, 20, 2026, 3, 21, true},
        {3, 21, 6, 20, 2026, 6, 20, true},
        {3, 21, 6, 20, 2026, 6, 21, false},
        {3, 21, 6, 20, 2026, 3, 20, false},
        {5, 5, 5, 5, 2026, 1, 1, true},
        {5, 5, 5, 5, 2026, 9, 30, true},
        // A leap day bound is compared as month and day in any year.
        {2, 29, 3, 1, 2027, 3, 1, true},
    };
    // The message names the period and the day, so a failing row can be found.
    for (const Case& c : cases) {
        EXPECT_EQ(IsInValidTimeFrame(MakePeriodDay(c.fromMonth, c.fromDay), MakePeriodDay(c.toMonth, c.toDay),
                                     Day(c.year, c.month, c.day)),
                  c.valid)
            << c.fromMonth << "/" << c.fromDay << "-" << c.toMonth << "/" << c.toDay << " on " << c.year
            << "-" << c.month << "-" << c.day;
    }
}

// Files in the root come first, then each subfolder in turn, deeper ones right after their parent:
// sub, sub/deeper, then Sub2. Names compare without regard to case, so a.jpeg comes before B.gif.
// Extensions match in any case, and b.txt, y.bmp.txt and noextension are left out.
TEST(BuildCandidateList, FolderImagesComeInFolderThenNameOrderWithoutRegardToCase) {
    TempDir dir;
    const fs::path root = dir / "Pictures";
    for (const char* file : {"b.txt", "a.JPG", "sub/c.png", "Sub2/B.gif", "Sub2/a.jpeg", "z.Png", "y.bmp.txt",
                             "sub/deeper/d.BMP", "noextension"})
        WriteFileBytes(root / file, "x");
    fs::create_directories(root / "folder.jpg"); // a folder named like an image is not a candidate
    // Nor is anything else that is not a regular file: reading it could block for ever.
    ASSERT_EQ(::mkfifo((root / "pipe.jpg").c_str(), 0600), 0);
    // Links that resolve to a pipe or a device are left out just as the pipe itself is.
    fs::create_symlink(root / "pipe.jpg", root / "link-to-pipe.png");
    fs::create_symlink("/dev/zero", root / "device.bmp");

    const std::vector<COVCategory> categories = {{.Name = "Nature"}};
    // The folder path ends in a slash, yet the expected candidates have a single slash before each
    // name.
    const std::vector<COVWallpaperPath> entries = {{WPT_Folder, "Nature", root.string() + "/"}};
    const std::vector<COVWallpaperPath> candidates =
        BuildCandidateList(entries, categories, std::time(nullptr));

    const std::string r = root.string();
    EXPECT_EQ(Paths(candidates),
              (std::vector<std::string>{r + "/a.JPG", r + "/z.Png", r + "/sub/c.png", r + "/sub/deeper/d.BMP",
                                        r + "/Sub2/a.jpeg", r + "/Sub2/B.gif"}));
    // Each file found in a folder becomes a file entry under the folder entry's category.
    for (const COVWallpaperPath& candidate : candidates) {
        EXPECT_EQ(candidate.Type, WPT_File);
        EXPECT_EQ(candidate.Category, "Nature");
    }
}

TEST(BuildCandidateList, SymbolicLinksAreFollowedButLoopsAreNot) {
    TempDir dir;
    const fs::path root = dir / "walls";
    WriteFileBytes(root / "one.png", "x");
    WriteFileBytes(root / "inner/two.png", "x");
    // back-to-root leads from inner back to the root, and again is a second way into inner.
    fs::create_directory_symlink(root, root / "inner/back-to-root");
    fs::create_directory_symlink(root / "inner", root / "again");
    WriteFileBytes(dir / "elsewhere/three.gif", "x");
    fs::create_directory_symlink(dir / "elsewhere", root / "linked");
    fs::create_symlink(dir / "elsewhere/three.gif", root / "link.gif");
    // A link whose target does not exist gives no candidate.
    fs::create_symlink(dir / "missing.png", root / "dangling.png");

    const std::vector<COVCategory> categories = {{.Name = "c"}};
    const std::vector<COVWallpaperPath> candidates =
        BuildCandidateList({{WPT_Folder, "c", root.string()}}, categories, std::time(nullptr));

    const std::string r = root.string();
    // inner is reached once (as "again" or "inner", whichever is read first); the loop back to the
    // root is not followed.
    ASSERT_EQ(candidates.size(), 4u);
    // The two files in the root come first, link.gif before one.png, and the linked folders'
    // contents follow.
    EXPECT_EQ(candidates[0].Path, r + "/link.gif");
    EXPECT_EQ(candidates[1].Path, r + "/one.png");
    const std::string inner = candidates[2].Path;
    EXPECT_TRUE(inner == r + "/again/two.png" || inner == r + "/inner/two.png") << inner;
    EXPECT_EQ(candidates[3].Path, r + "/linked/three.gif");
}

TEST(BuildCandidateList, SkipsUnknownAndOutOfPeriodCategoriesAndKeepsListOrder) {
    ScopedTimeZone zone("UTC0");
    COVCategory winter{.Name = "Winter"};
    winter.ValidTimeFrame = VTF_ShownOnASpecificPeriod;
    winter.TimeFrom = MakePeriodDay(12, 1);
    winter.TimeTo = MakePeriodDay(1, 6);
    const std::vector<COVCategory> categories = {{.Name = "A"}, winter};
    // Of the six entries, only those with a known category, a file type and a period covering the
    // day remain.
    const std::vector<COVWallpaperPath> entries = {
        {WPT_File, "A", "/x/1.png"},          {WPT_File, "a", "/x/2.png"}, // category names match exactly
        {WPT_File, "Winter", "/x/3.png"},     {WPT_None, "A", "/x/4.png"},
        {WPT_File, "A", "/x/1.png"}, // listed twice, a candidate twice; files are not checked on disk
        {WPT_Folder, "A", "/no/such/folder"},
    };
    // 24 December lies in Winter's period, so 3.png stays; on 1 July it is dropped.
    EXPECT_EQ(Paths(BuildCandidateList(entries, categories, Day(2026, 12, 24))),
              (std::vector<std::string>{"/x/1.png", "/x/3.png", "/x/1.png"}));
    EXPECT_EQ(Paths(BuildCandidateList(entries, categories, Day(2026, 7, 1))),
              (std::vector<std::string>{"/x/1.png", "/x/1.png"}));
}
