/*
 * Tests the in-memory editing operations of COVDatabase: categories, wallpaper paths, effects, and
 * how a category's effects combine with those of All Categories. The fixture builds a database
 * with an unnamed All Categories entry first, then Nature and City, plus four paths and four
 * effects. Some paths and effects spell their category "nature", so each test can show which
 * operations compare categories without regard to case and which compare them exactly. Names and
 * Describe turn results into a vector or a string, so one EXPECT_EQ checks a whole list and its
 * order. Only the FindMissingPaths test touches the disk, inside a TempDir.
 */
#include "covdatabase.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Keeps stored order and keeps the empty name of All Categories, so a comparison catches both a
// missing entry and a reordering.
std::vector<std::string> Names(const std::vector<COVCategory>& categories) {
    std::vector<std::string> names;
    for (const COVCategory& category : categories)
        names.push_back(category.Name);
    return names;
}

// Each effect becomes "Name(Category) " with its own trailing space, so an empty list gives "" and
// the category's spelling is checked too. For example, A in Nature followed by G with no category
// gives "A(Nature) G() ".
std::string Describe(const std::vector<COVEffect>& effects) {
    std::string out;
    for (const COVEffect& effect : effects)
        out += effect.Name + "(" + effect.Category + ") ";
    return out;
}

// All Categories, Nature and City, with paths and effects in both; nothing on disk.
class EditingTest : public testing::Test {
protected:
    // The default-constructed COVCategory keeps an empty Name, which Names later shows as "".
    // Assigning Categories() replaces whatever the database held before, and AddCategory then
    // appends in call order.
    void SetUp() override {
        COVCategory all;
        m_db.Categories() = {all};
        m_db.AddCategory("Nature");
        m_db.AddCategory("City");
        m_db.WallpaperPaths() = {{WPT_Folder, "Nature", "/n/trees"},
                                 {WPT_File, "City", "/c/a.jpg"},
                                 {WPT_File, "nature", "/n/b.jpg"},
                                 {WPT_File, "City", "/c/b.jpg"}};
        // G has an empty category, so the blend-mode test treats it as an effect of All
        // Categories. C's lower-case "nature" is there to be matched without regard to case.
        m_db.Effects() = {{"A", "Nature", 100}, {"B", "City", 50}, {"C", "nature", 100}, {"G", "", 10}};
    }

    COVDatabase m_db;
};

TEST_F(EditingTest, AddCategoryRefusesAnyCaseOfAnExistingName) {
    // "NATURE" collides with "Nature" when case is ignored. The empty name is refused as well; it
    // is the name All Categories holds.
    EXPECT_FALSE(m_db.AddCategory("NATURE"));
    EXPECT_FALSE(m_db.AddCategory(""));
    EXPECT_TRUE(m_db.AddCategory("Beach"));
    const COVCategory& beach = m_db.Categories().back();
    EXPECT_EQ(beach.Name, "Beach");
    // Each default is checked field by field, so a change to any one of them shows up here.
    EXPECT_EQ(beach.ResizePosition, RP_Default);
    EXPECT_EQ(beach.ResizeQuality, RQ_Default);
    EXPECT_EQ(beach.BlendMode, BM_ApplyAfter);
    EXPECT_EQ(beach.BackgroundColor, "Default");
    EXPECT_EQ(beach.ValidTimeFrame, VTF_ShownEveryDay);
}

TEST_F(EditingTest, DeleteCategoryTakesItsPathsAndEffects) {
    EXPECT_FALSE(m_db.DeleteCategory("Mountains"));
    // The lookup finds "Nature" from "NATURE", and the paths and effects that go with it include
    // those spelled "nature". G has an empty category and survives.
    EXPECT_TRUE(m_db.DeleteCategory("NATURE"));
    EXPECT_EQ(Names(m_db.Categories()), (std::vector<std::string>{"", "City"}));
    EXPECT_EQ(m_db.WallpaperPaths(), (std::vector<COVWallpaperPath>{{WPT_File, "City", "/c/a.jpg"},
                                                                    {WPT_File, "City", "/c/b.jpg"}}));
    EXPECT_EQ(Describe(m_db.Effects()), "B(City) G() ");
    // All Categories and one category: the last one stays.
    EXPECT_FALSE(m_db.DeleteCategory("City"));
    // Size 2 shows that the refused call left the list as it was.
    EXPECT_EQ(m_db.Categories().size(), 2u);
}

TEST_F(EditingTest, RenameCategoryMovesPathsAndEffects) {
    // Refused because "Nature" is already the name of a different category.
    EXPECT_FALSE(m_db.RenameCategory("City", "Nature"));
    // A category may take its own name in other letters. Both "Nature" at index 0 and "nature" at
    // index 2 move to the new spelling, which gives the count of 2.
    EXPECT_TRUE(m_db.RenameCategory("nature", "NATURE"));
    EXPECT_EQ(Names(m_db.Categories()), (std::vector<std::string>{"", "NATURE", "City"}));
    EXPECT_EQ(m_db.CountPathsInCategory("NATURE"), 2);
    EXPECT_EQ(m_db.WallpaperPaths()[2].Category, "NATURE");
    // A and C had different spellings before and now share the new one; B and G are untouched.
    EXPECT_EQ(Describe(m_db.Effects()), "A(NATURE) B(City) C(NATURE) G() ");
    // Another category's name in other letters is accepted.
    EXPECT_TRUE(m_db.RenameCategory("City", "nature"));
    EXPECT_EQ(Names(m_db.Categories()), (std::vector<std::string>{"", "NATURE", "nature"}));
}

TEST_F(EditingTest, IsNameOfAnotherCategoryComparesWithoutCase) {
    // True when the second argument names a category other than the first argument's, with case
    // ignored on both sides.
    EXPECT_TRUE(m_db.IsNameOfAnotherCategory("City", "Nature"));
    EXPECT_TRUE(m_db.IsNameOfAnotherCategory("city", "NATURE"));
    // The category's own name in any letters, and a name no category has, are no other's.
    EXPECT_FALSE(m_db.IsNameOfAnotherCategory("nature", "NATURE"));
    EXPECT_FALSE(m_db.IsNameOfAnotherCategory("City", "Beach"));
}

TEST_F(EditingTest, WallpaperPathsCompareCategoriesWithoutCaseAndPathsExactly) {
    EXPECT_EQ(m_db.CountPathsInCategory("NATURE"), 2);
    // The category matches index 2 without regard to case and the path matches exactly, so this is
    // a duplicate. It is refused even though the type differs.
    EXPECT_FALSE(m_db.AddWallpaperPath(WPT_Folder, "NATURE", "/n/b.jpg"));
    // A path differing only in letter case counts as new, and so does the same path under another
    // category, taking the size from 4 to 6.
    EXPECT_TRUE(m_db.AddWallpaperPath(WPT_File, "Nature", "/n/B.jpg"));
    EXPECT_TRUE(m_db.AddWallpaperPath(WPT_File, "City", "/n/b.jpg"));
    EXPECT_EQ(m_db.WallpaperPaths().size(), 6u);

    // Unlike AddWallpaperPath, this lookup compares the category exactly: "nature" finds index 2,
    // while "Nature" has no entry with this path.
    EXPECT_EQ(m_db.FindWallpaperPath("nature", "/n/b.jpg"), &m_db.WallpaperPaths()[2]);
    EXPECT_EQ(m_db.FindWallpaperPath("Nature", "/n/b.jpg"), nullptr);
    // Counting is case-blind and starts at zero. NATURE's entries are at indices 0, 2 and 4, so
    // n=1 gives index 2, while n=3 and n=-1 fall outside the range.
    EXPECT_EQ(m_db.GetNthPathInCategory("NATURE", 1), &m_db.WallpaperPaths()[2]);
    EXPECT_EQ(m_db.GetNthPathInCategory("NATURE", 3), nullptr);
    EXPECT_EQ(m_db.GetNthPathInCategory("NATURE", -1), nullptr);

    // The path is compared exactly, so "/N/B.JPG" matches nothing. The next call removes index 2,
    // leaving /n/trees and /n/B.jpg in Nature and City's /n/b.jpg in place.
    EXPECT_FALSE(m_db.RemoveWallpaperPath("Nature", "/N/B.JPG"));
    EXPECT_TRUE(m_db.RemoveWallpaperPath("NATURE", "/n/b.jpg"));
    EXPECT_EQ(m_db.CountPathsInCategory("Nature"), 2);
    EXPECT_TRUE(m_db.FindWallpaperPath("City", "/n/b.jpg"));
}

TEST_F(EditingTest, RemoveWallpaperPathsTakesTheFirstMatchOfEachInOnePass) {
    m_db.WallpaperPaths() = {{WPT_File, "City", "/p/a.jpg"},   {WPT_File, "Nature", "/p/a.jpg"},
                             {WPT_File, "nature", "/p/b.jpg"}, {WPT_File, "NATURE", "/p/b.jpg"},
                             {WPT_File, "Nature", "/p/B.jpg"}, {WPT_Folder, "Nature", "/p/c"},
                             {WPT_File, "Nature", "/p/d.jpg"}};
    // Category without regard to case, path exactly; a path named twice takes two entries.
    EXPECT_EQ(m_db.RemoveWallpaperPaths("Nature", {"/p/a.jpg", "/p/b.jpg", "/p/c", "/p/b.jpg", "/p/missing"}),
              4u);
    // Trace: "/p/a.jpg" skips the City entry and removes Nature's. The first "/p/b.jpg" removes
    // the "nature" entry and the second removes "NATURE". "/p/B.jpg" differs in case and stays,
    // "/p/c" removes the folder, and "/p/missing" removes nothing, for a total of 4.
    EXPECT_EQ(m_db.WallpaperPaths(), (std::vector<COVWallpaperPath>{{WPT_File, "City", "/p/a.jpg"},
                                                                    {WPT_File, "Nature", "/p/B.jpg"},
                                                                    {WPT_File, "Nature", "/p/d.jpg"}}));
    // An empty list removes nothing, returns 0 and leaves all three entries.
    EXPECT_EQ(m_db.RemoveWallpaperPaths("Nature", {}), 0u);
    EXPECT_EQ(m_db.WallpaperPaths().size(), 3u);
}

TEST_F(EditingTest, SortOrdersByCategoryTypeAndPath) {
    m_db.AddWallpaperPath(WPT_File, "city", "/C/0.jpg");
    m_db.AddWallpaperPath(WPT_Folder, "City", "/z");
    m_db.SortWallpaperPaths();
    // "city" and "City" sort together and ahead of Nature, so categories compare without case.
    // Folders come before files within a category, and "/C/0.jpg" comes before "/c/a.jpg".
    const std::vector<COVWallpaperPath> expected = {
        {WPT_Folder, "City", "/z"},     {WPT_File, "city", "/C/0.jpg"},     {WPT_File, "City", "/c/a.jpg"},
        {WPT_File, "City", "/c/b.jpg"}, {WPT_Folder, "Nature", "/n/trees"}, {WPT_File, "nature", "/n/b.jpg"}};
    EXPECT_EQ(m_db.WallpaperPaths(), expected);
}

TEST_F(EditingTest, FindMissingPathsLooksAtTheDisk) {
    TempDir dir;
    // Sets up each kind of entry: a folder that exists, a folder renamed away, a file that exists,
    // a file removed, a file listed as a folder, and a folder listed as a file.
    fs::create_directories(dir / "folder");
    fs::create_directories(dir / "renamed");
    WriteFileBytes(dir / "kept.jpg", "x");
    WriteFileBytes(dir / "deleted.jpg", "x");
    WriteFileBytes(dir / "file-as-folder", "x");
    fs::remove(dir / "deleted.jpg");
    fs::rename(dir / "renamed", dir / "renamed-now");
    m_db.WallpaperPaths() = {{WPT_Folder, "City", (dir / "folder").string()},
                             {WPT_Folder, "City", (dir / "renamed").string()},
                             {WPT_File, "City", (dir / "kept.jpg").string()},
                             {WPT_File, "City", (dir / "deleted.jpg").string()},
                             {WPT_Folder, "City", (dir / "file-as-folder").string()},
                             {WPT_File, "City", (dir / "folder").string()}};
    // The stale entry is absent from the expected result, so FindMissingPaths replaces the
    // vector's contents rather than appending to it.
    std::vector<COVWallpaperPath> missing = {{WPT_File, "stale", "/stale"}};
    m_db.FindMissingPaths(missing);
    const auto& paths = m_db.WallpaperPaths();
    // Reported: the renamed folder, the deleted file, and the file listed as a folder. The folder
    // listed as a file at index 5 is not reported.
    EXPECT_EQ(missing, (std::vector<COVWallpaperPath>{paths[1], paths[3], paths[4]}));
}

TEST_F(EditingTest, EffectsAreCountedPerCategoryAndMovedAroundOthers) {
    // Maps the n-th effect of a category, found without regard to case, to its index in the whole
    // list. Nature's effects are A at 0 and C at 2. The empty category finds G at 3.
    EXPECT_EQ(m_db.GetEffectIndex("NATURE", 0), 0);
    EXPECT_EQ(m_db.GetEffectIndex("NATURE", 1), 2);
    EXPECT_EQ(m_db.GetEffectIndex("NATURE", 2), -1);
    EXPECT_EQ(m_db.GetEffectIndex("", 0), 3);
    EXPECT_EQ(m_db.GetEffectIndex("Nature", -1), -1);

    // The third argument is an offset from the n-th effect. Offset 0, a move before the first
    // effect, and a move past Nature's last effect are all refused.
    EXPECT_FALSE(m_db.MoveEffect("Nature", 1, 1));
    EXPECT_FALSE(m_db.MoveEffect("Nature", 0, -1));
    EXPECT_FALSE(m_db.MoveEffect("Nature", 0, 2));
    // A and C trade places in the whole list, and B between them keeps index 1.
    EXPECT_TRUE(m_db.MoveEffect("Nature", 0, 1));
    EXPECT_EQ(Describe(m_db.Effects()), "C(nature) B(City) A(Nature) G() ");
    // The moved effect keeps its whole record, including probability 100.
    EXPECT_EQ(m_db.Effects()[2].ActiveProbability, 100);
    EXPECT_TRUE(m_db.MoveEffect("Nature", 1, -1));
    EXPECT_EQ(Describe(m_db.Effects()), "A(Nature) B(City) C(nature) G() ");

    // A new effect is appended with probability 100.
    EXPECT_TRUE(m_db.AddEffect("D", "City"));
    EXPECT_EQ(m_db.Effects().back(), (COVEffect{"D", "City", 100}));
    // After the add there are five effects (indices 0 to 4), so 5 is out of range. Index 1 removes
    // B.
    EXPECT_FALSE(m_db.RemoveEffectAt(5));
    EXPECT_TRUE(m_db.RemoveEffectAt(1));
    EXPECT_EQ(Describe(m_db.Effects()), "A(Nature) C(nature) G() D(City) ");
}

TEST_F(EditingTest, EffectiveEffectsFollowTheBlendMode) {
    // All Categories now has two effects, G and H, in that order.
    m_db.AddEffect("H", "");
    struct Case {
        int32_t blendMode;
        std::string effects;
    };
    const Case cases[] = {
        {BM_ApplyAfter, "G() H() A(Nature) C(nature) "},
        {BM_ApplyBefore, "A(Nature) C(nature) G() H() "},
        {BM_Replace, "A(Nature) C(nature) "},
        {BM_None, ""},
    };
    std::vector<COVEffect> effects;
    for (const Case& c : cases) {
        m_db.FindCategory("Nature")->BlendMode = c.blendMode;
        // The same vector is reused, and each case expects exactly its own list, so
        // GetEffectiveEffects replaces the contents rather than appending.
        m_db.GetEffectiveEffects(effects, "Nature");
        EXPECT_EQ(Describe(effects), c.effects) << c.blendMode;
    }
    // The category is found by its exact name only.
    m_db.GetEffectiveEffects(effects, "nature");
    EXPECT_TRUE(effects.empty());
    // Replace without own effects gives nothing even though All Categories has some.
    m_db.AddCategory("Empty");
    m_db.FindCategory("Empty")->BlendMode = BM_Replace;
    m_db.GetEffectiveEffects(effects, "Empty");
    EXPECT_TRUE(effects.empty());
}

} // namespace
