#include "excludedpictures.h"

#include "covdatabase.h"
#include "datafilenames.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The Default profile of an isolated data folder, with a folder record and two file records.
class ExcludedPicturesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_database.Initialize());
        ASSERT_TRUE(m_database.LoadCollection());
        ASSERT_TRUE(m_database.AddCategory("Sea"));
        m_database.WallpaperPaths() = {{WPT_Folder, "Sea", "/pics/sea"},
                                       {WPT_File, "Sea", "/pics/sea/waves.png"},
                                       {WPT_File, "Default", "/pics/seaside.png"},
                                       {WPT_File, "Sea", "/pics/seaside.png"}};
        m_database.SortWallpaperPaths();
        ASSERT_TRUE(m_database.SaveAll());
    }
    std::vector<std::string> Listed() const {
        return ReadExcludedPictures(m_database.ProfileFilePath(kExcludedPicturesFile));
    }
    // The wallpaper records as the next load reads them.
    std::vector<COVWallpaperPath> SavedRecords() const {
        COVDatabase reloaded;
        EXPECT_TRUE(reloaded.Initialize());
        EXPECT_TRUE(reloaded.LoadCollection());
        return reloaded.WallpaperPaths();
    }

    IsolatedHome m_home;
    COVDatabase m_database;
};

TEST_F(ExcludedPicturesTest, AFolderPictureIsListedAndAFileRecordRemoved) {
    const struct {
        const char* path;
        size_t recordsRemoved;
        bool listed;
    } cases[] = {
        // Only the folder holds it: the folder stays, the picture is listed.
        {"/pics/sea/deep/fish.png", 0, true},
        // Both records of a picture filed twice go; no folder holds it.
        {"/pics/seaside.png", 2, false},
        // Its own record goes, but the folder would still bring it: listed as well.
        {"/pics/sea/waves.png", 1, true},
        // "/pics/sea" does not hold "/pics/seaside2.png"; no record names it, so it is listed.
        {"/pics/seaside2.png", 0, true},
    };
    std::vector<std::string> expectedList;
    for (const auto& c : cases) {
        const size_t before = m_database.WallpaperPaths().size();
        const PictureExclusion exclusion = ExcludePicture(m_database, c.path);
        EXPECT_EQ(exclusion.recordsRemoved, c.recordsRemoved) << c.path;
        EXPECT_EQ(exclusion.listed, c.listed) << c.path;
        EXPECT_EQ(exclusion.unsavedFile, "") << c.path;
        EXPECT_EQ(m_database.WallpaperPaths().size(), before - c.recordsRemoved) << c.path;
        if (c.listed)
            expectedList.push_back(c.path);
        EXPECT_EQ(Listed(), expectedList) << c.path;
        EXPECT_EQ(SavedRecords(), m_database.WallpaperPaths()) << c.path;
    }
    EXPECT_EQ(m_database.WallpaperPaths(), (std::vector<COVWallpaperPath>{{WPT_Folder, "Sea", "/pics/sea"}}));
    // Excluding a listed picture again lists it once.
    ExcludePicture(m_database, "/pics/sea/deep/fish.png");
    EXPECT_EQ(Listed(), expectedList);
}

TEST_F(ExcludedPicturesTest, AnUnwritableListIsReported) {
    const std::string list = m_database.ProfileFilePath(kExcludedPicturesFile);
    fs::create_directory(list);
    const PictureExclusion exclusion = ExcludePicture(m_database, "/pics/sea/a.png");
    EXPECT_FALSE(exclusion.listed);
    EXPECT_EQ(exclusion.unsavedFile, list);
}

TEST(ExcludedPictures, TheListRoundTripsAndFiltersTheCandidates) {
    TempDir dir;
    const std::string path = (dir / "ExcludedPictures.txt").string();
    EXPECT_TRUE(ReadExcludedPictures(path).empty());
    const std::vector<std::string> excluded = {"/p/tab\there.png", "/p/new\nline.png", "/p/b.png"};
    ASSERT_TRUE(WriteExcludedPictures(path, excluded));
    EXPECT_EQ(ReadExcludedPictures(path), excluded);
    // A damaged file excludes nothing.
    WriteFileBytes(path, "Orviascape excluded pictures 1\n/p/a.png\textra\n");
    EXPECT_TRUE(ReadExcludedPictures(path).empty());

    std::vector<COVWallpaperPath> candidates = {{WPT_File, "Sea", "/p/a.png"},
                                                {WPT_File, "Sea", "/p/b.png"},
                                                {WPT_File, "Sky", "/p/b.png"},
                                                {WPT_File, "Sea", "/p/tab\there.png"},
                                                {WPT_File, "Sea", "/p/B.png"}};
    RemoveExcludedPictures(candidates, excluded);
    EXPECT_EQ(candidates,
              (std::vector<COVWallpaperPath>{{WPT_File, "Sea", "/p/a.png"}, {WPT_File, "Sea", "/p/B.png"}}));
}

} // namespace
