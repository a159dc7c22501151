/*
 * Tests COVDatabase against real files under an isolated home folder. Initialize lays out the data
 * folder and the current profile. LoadCollection reads the profile's Categories.dat,
 * Wallpapers.dat and Effects.dat, and the Save methods write them back. The fixture plants raw
 * bytes in the profile folder with the string helpers below, then loads and compares records, or
 * saves and compares bytes. The tests also pin down the adjustments made after a load, how damaged
 * files are noted and set aside, how failed saves are reported, and that nothing is touched before
 * Initialize.
 */
#include "covdatabase.h"

#include "filepermissionsenforced.h"
#include "filesizelimit.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Every data file starts with this block. Tests compare whole files, so its tabs and newlines must
// match what the saver writes.
const std::string kHeader = "<FileInfo>\n\t<Version>1.0</Version>\n</FileInfo>\n";

// A data file holding the given record elements inside the data element.
std::string DataFile(const std::string& dataElement, const std::string& records) {
    // With empty records this gives the opening and closing tags on separate lines. A save writes
    // an empty list on one line, so those tests spell that form out.
    return kHeader + "<" + dataElement + ">\n" + records + "</" + dataElement + ">\n";
}

// Fields pass through untouched, so many tests give them without indentation or newlines to show
// the reader does not depend on layout.
std::string Category(const std::string& fields) {
    return "\t<Category>\n" + fields + "\t</Category>\n";
}

// Produces the exact layout the saver writes, so the same helper builds input files and expected
// output.
std::string Wallpaper(const std::string& type, const std::string& category, const std::string& path) {
    return "\t<Wallpaper>\n\t\t<Type>" + type + "</Type>\n\t\t<Category>" + category +
           "</Category>\n\t\t<Path>" + path + "</Path>\n\t</Wallpaper>\n";
}

// The probability is passed as text so tests can feed values that are not numbers or are out of
// range.
std::string Effect(const std::string& name, const std::string& category, const std::string& probability) {
    return "\t<Effect>\n\t\t<Name>" + name + "</Name>\n\t\t<Category>" + category +
           "</Category>\n\t\t<ActiveProbability>" + probability + "</ActiveProbability>\n\t</Effect>\n";
}

class COVDatabaseTest : public testing::Test {
protected:
    // Initialize must succeed before the profiles folder is known. After a first start the current
    // profile is Default, so m_profile is where every data file lives.
    void SetUp() override {
        ASSERT_TRUE(m_db.Initialize());
        m_profile = fs::path(m_db.GetProfilesFolder()) / "Default";
    }

    // Write and Read go straight to disk, bypassing the database, so tests can plant bytes it
    // never wrote and inspect bytes it did.
    void Write(const std::string& file, const std::string& bytes) { WriteFileBytes(m_profile / file, bytes); }
    std::string Read(const std::string& file) { return ReadFileBytes(m_profile / file); }

    // Declared before m_db, so it is constructed before the database and destroyed after it; the
    // database's folders therefore fall under the isolated home.
    IsolatedHome m_home;
    COVDatabase m_db;
    fs::path m_profile;
};

// On a first start the profile folder is empty. Loading supplies two categories in memory: the
// unnamed root with BestFit, Best and Global Tint, then a fallback named Default. The last check
// shows that loading alone writes nothing.
TEST_F(COVDatabaseTest, FirstStartCreatesTheFoldersAndTheDefaultCollection) {
    const fs::path data = m_home.dataHome() / "Tellbrook" / "Orviascape";
    EXPECT_EQ(m_db.GetDataFolder(), data.string());
    EXPECT_EQ(m_db.GetProfilesFolder(), (data / "Profiles").string());
    EXPECT_EQ(m_db.GetCurrentProfile(), "Default");
    EXPECT_TRUE(fs::is_directory(data / "Profiles" / "Default"));
    EXPECT_TRUE(fs::is_regular_file(data / "OrviascapeDataDir.dat"));
    EXPECT_EQ(fs::file_size(data / "OrviascapeDataDir.dat"), 0u);
    EXPECT_EQ(m_db.Profiles(), std::vector<std::string>{"Default"});

    ASSERT_TRUE(m_db.LoadCollection());
    COVCategory all;
    all.ResizePosition = RP_BestFit;
    all.ResizeQuality = RQ_Best;
    all.BackgroundColor = "Global Tint";
    COVCategory fallback;
    fallback.Name = "Default";
    fallback.ResizeQuality = RQ_Default;
    EXPECT_EQ(m_db.Categories(), (std::vector<COVCategory>{all, fallback}));
    EXPECT_TRUE(m_db.WallpaperPaths().empty());
    EXPECT_TRUE(m_db.Effects().empty());
    EXPECT_TRUE(fs::is_empty(m_profile));
}

// Period days are written as a two-digit month and day, so 3/21 becomes 03/21. On reload the file
// has no root, so an unnamed root is appended after Nature, and no Default is added because a
// named category exists.
TEST_F(COVDatabaseTest, WritesTheDocumentedCategoryByteForByte) {
    COVCategory nature;
    nature.Name = "Nature";
    nature.ResizePosition = RP_BestFit;
    nature.ResizeQuality = RQ_Default;
    nature.ValidTimeFrame = VTF_ShownOnASpecificPeriod;
    nature.TimeFrom = MakePeriodDay(3, 21);
    nature.TimeTo = MakePeriodDay(6, 20);
    m_db.Categories() = {nature};
    ASSERT_TRUE(m_db.SaveCategories());
    EXPECT_EQ(Read("Categories.dat"),
              DataFile("Categories", "\t<Category>\n"
                                     "\t\t<Name>Nature</Name>\n"
                                     "\t\t<ResizePosition>BestFit</ResizePosition>\n"
                                     "\t\t<ResizeQuality>Default</ResizeQuality>\n"
                                     "\t\t<BlendMode>ApplyAfter</BlendMode>\n"
                                     "\t\t<BackgroundColor>Default</BackgroundColor>\n"
                                     "\t\t<ValidTimeFrame>ShownOnASpecificPeriod</"
                                     "ValidTimeFrame>\n"
                                     "\t\t<TimeFrom>03/21</TimeFrom>\n"
                                     "\t\t<TimeTo>06/20</TimeTo>\n"
                                     "\t</Category>\n"));
    ASSERT_TRUE(m_db.LoadCollection());
    ASSERT_EQ(m_db.Categories().size(), 2u);
    EXPECT_EQ(m_db.Categories()[0], nature);
    EXPECT_EQ(m_db.Categories()[1].Name, "");
}

// Folder paths lose their trailing slashes both in the file and in memory. Records keep the order
// they were given, and an empty category name is written as an empty element.
TEST_F(COVDatabaseTest, WritesEmptyListsAndTheOtherFiles) {
    m_db.Categories().clear();
    m_db.WallpaperPaths() = {{WPT_Folder, "Nature", "/pics/trees///"}, {WPT_File, "Nature", "/pics/a.jpg"}};
    m_db.Effects() = {{"Blur", "", 30}};
    ASSERT_TRUE(m_db.SaveAll());
    // An empty list is written with both tags on one line.
    EXPECT_EQ(Read("Categories.dat"), kHeader + "<Categories></Categories>\n");
    EXPECT_EQ(Read("Wallpapers.dat"), DataFile("Wallpapers", Wallpaper("Folder", "Nature", "/pics/trees") +
                                                                 Wallpaper("File", "Nature", "/pics/a.jpg")));
    EXPECT_EQ(m_db.WallpaperPaths()[0].Path, "/pics/trees");
    EXPECT_EQ(Read("Effects.dat"), DataFile("Effects", Effect("Blur", "", "30")));
}

// After a load, an unnamed root is appended when none was read, and Default is added only when no
// named category exists. Duplicate names are kept, and the name of the data element itself is not
// checked.
TEST_F(COVDatabaseTest, CategoryFixUpsAfterLoading) {
    struct Case {
        std::string file;
        std::vector<std::string> names;
    };
    // A header without a data element and a wholly empty file both give the same pair as a first
    // start.
    const Case cases[] = {
        {DataFile("Categories", Category("\t\t<Name>Nature</Name>\n")), {"Nature", ""}},
        {DataFile("Categories", Category("\t\t<Name></Name>\n")), {"", "Default"}},
        {DataFile("Categories", Category("<Name>A</Name>") + Category("<Name>A</Name>")), {"A", "A", ""}},
        {DataFile("Anything", Category("<Name>X</Name>") + Category("<Name></Name>")), {"X", ""}},
        {kHeader, {"", "Default"}},
        {"", {"", "Default"}},
    };
    for (const Case& c : cases) {
        Write("Categories.dat", c.file);
        ASSERT_TRUE(m_db.LoadCollection());
        std::vector<std::string> names;
        for (const COVCategory& category : m_db.Categories())
            names.push_back(category.Name);
        EXPECT_EQ(names, c.names) << c.file;
    }
}

// Unknown elements are skipped, and a repeated Name leaves the last value, so "first" is not
// found. Values are matched with case: bestfit, Good and Never are not recognized and leave M's
// defaults. An empty BlendMode element reads as BM_None, not the default.
TEST_F(COVDatabaseTest, ReadsCategoryValues) {
    Write("Categories.dat",
          DataFile("Categories",
                   Category("<Unknown>1</Unknown><Name>first</Name><Name>N</Name>"
                            "<ResizePosition>Stretch</ResizePosition>"
                            "<ResizeQuality>KeepPixelAppearance</ResizeQuality>"
                            "<BlendMode></BlendMode><BackgroundColor>16711680</BackgroundColor>"
                            "<ValidTimeFrame>ShownOnASpecificPeriod</ValidTimeFrame>") +
                       Category("<Name>M</Name><ResizePosition>bestfit</ResizePosition>"
                                "<ResizeQuality>Good</ResizeQuality><BlendMode>Replace</BlendMode>"
                                "<ValidTimeFrame>Never</ValidTimeFrame>")));
    ASSERT_TRUE(m_db.LoadCollection());
    const COVCategory* n = m_db.FindCategory("N");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->ResizePosition, RP_Stretch);
    EXPECT_EQ(n->ResizeQuality, RQ_KeepPixelAppearance);
    EXPECT_EQ(n->BlendMode, BM_None);
    // BackgroundColor is kept as the text it was read from.
    EXPECT_EQ(n->BackgroundColor, "16711680");
    EXPECT_EQ(n->ValidTimeFrame, VTF_ShownOnASpecificPeriod);
    const COVCategory* m = m_db.FindCategory("M");
    ASSERT_TRUE(m);
    const COVCategory defaults;
    EXPECT_EQ(m->ResizePosition, defaults.ResizePosition);
    EXPECT_EQ(m->ResizeQuality, defaults.ResizeQuality);
    EXPECT_EQ(m->BlendMode, BM_Replace);
    EXPECT_EQ(m->ValidTimeFrame, defaults.ValidTimeFrame);
    EXPECT_FALSE(m_db.FindCategory("first"));
    EXPECT_FALSE(m_db.FindCategory("n"));
}

// For the root category, a ResizePosition, ResizeQuality or BackgroundColor that is missing or
// Default resolves on load to BestFit, Best and Global Tint. Its own explicit values and its
// BlendMode are kept, and a named category's Default stays Default.
TEST_F(COVDatabaseTest, TheRootsMissingOrDefaultValuesReadAsANewCollectionsRoot) {
    const std::string named = Category("<Name>Nature</Name><ResizePosition>Default</ResizePosition>"
                                       "<ResizeQuality>Default</ResizeQuality>"
                                       "<BackgroundColor>Default</BackgroundColor>");
    // Each case pairs a root record with the three values it should load with. All cases share the
    // ApplyBefore blend mode.
    const struct {
        const char* name;
        std::string root;
        int32_t position, quality;
        const char* colour;
    } cases[] = {
        {"missing", Category("<Name></Name><BlendMode>ApplyBefore</BlendMode>"), RP_BestFit, RQ_Best,
         "Global Tint"},
        {"Default",
         Category(
             "<Name></Name><ResizePosition>Default</ResizePosition><ResizeQuality>Default</ResizeQuality>"
             "<BlendMode>ApplyBefore</BlendMode><BackgroundColor>Default</BackgroundColor>"),
         RP_BestFit, RQ_Best, "Global Tint"},
        {"own values",
         Category("<Name></Name><ResizePosition>Center</ResizePosition>"
                  "<ResizeQuality>KeepPixelAppearance</ResizeQuality><BlendMode>ApplyBefore</BlendMode>"
                  "<BackgroundColor>255</BackgroundColor>"),
         RP_Center, RQ_KeepPixelAppearance, "255"},
    };
    for (const auto& c : cases) {
        const std::string file = DataFile("Categories", c.root + named);
        Write("Categories.dat", file);
        ASSERT_TRUE(m_db.LoadCollection());
        const COVCategory* all = m_db.FindCategory("");
        ASSERT_TRUE(all) << c.name;
        EXPECT_EQ(all->ResizePosition, c.position) << c.name;
        EXPECT_EQ(all->ResizeQuality, c.quality) << c.name;
        EXPECT_EQ(all->BackgroundColor, c.colour) << c.name;
        EXPECT_EQ(all->BlendMode, BM_ApplyBefore) << c.name;
        // A named category's Default still means the root's value.
        const COVCategory* nature = m_db.FindCategory("Nature");
        ASSERT_TRUE(nature) << c.name;
        EXPECT_EQ(nature->ResizePosition, RP_Default) << c.name;
        EXPECT_EQ(nature->ResizeQuality, RQ_Default) << c.name;
        EXPECT_EQ(nature->BackgroundColor, "Default") << c.name;
        // Reading alone leaves the file as it was.
        EXPECT_EQ(Read("Categories.dat"), file) << c.name;
    }

    // The next save writes the values the root was read with.
    Write("Categories.dat", DataFile("Categories", cases[0].root));
    // This root had no resize or colour elements, so the saved file must carry the resolved
    // values.
    ASSERT_TRUE(m_db.LoadCollection());
    ASSERT_TRUE(m_db.SaveCategories());
    const std::string saved = Read("Categories.dat");
    for (const char* field :
         {"<ResizePosition>BestFit</ResizePosition>", "<ResizeQuality>Best</ResizeQuality>",
          "<BackgroundColor>Global Tint</BackgroundColor>"})
        EXPECT_NE(saved.find(field), std::string::npos) << field << "\n" << saved;
}

// A period day needs a two-digit month and day separated by '/' or '-'. Anything else, such as
// 3/21 or 03/210, falls back to 01/01, as do month 00 or 13 and day 32. Accepted dates are
// normalized in a leap year, so 02/30 rolls to 03/01 while 02/29 stays.
TEST_F(COVDatabaseTest, ReadsPeriodBounds) {
    const std::pair<std::string, std::string> cases[] = {
        {"03/21", "03/21"}, {"3/21", "01/01"},  {"02-29", "02/29"}, {"13/01", "01/01"}, {"00/10", "01/01"},
        {"02/30", "03/01"}, {"12/31", "12/31"}, {"12/32", "01/01"}, {"x", "01/01"},     {"03/210", "01/01"},
    };
    for (const auto& [text, expected] : cases) {
        Write("Categories.dat",
              DataFile("Categories", Category("<Name>N</Name><TimeFrom>" + text + "</TimeFrom>")));
        ASSERT_TRUE(m_db.LoadCollection());
        EXPECT_EQ(FormatPeriodDay(m_db.FindCategory("N")->TimeFrom), expected) << text;
    }
    // Only TimeFrom was given, so TimeTo keeps the default 12/31.
    EXPECT_EQ(m_db.FindCategory("N")->TimeTo, MakePeriodDay(12, 31));
}

// BM_None, the out-of-range ResizePosition 7 and ValidTimeFrame 0 each leave their element out, so
// Default's record goes from Name straight to ResizeQuality. A missing element reads back as the
// default, so the blend mode returns as BM_ApplyAfter and the position as RP_Default.
TEST_F(COVDatabaseTest, BlendModeNoneIsWrittenAsNoElement) {
    ASSERT_TRUE(m_db.LoadCollection());
    // Index 1 is the fallback Default category of a first start.
    m_db.Categories()[1].BlendMode = BM_None;
    m_db.Categories()[1].ResizePosition = 7;
    m_db.Categories()[1].ValidTimeFrame = 0;
    ASSERT_TRUE(m_db.SaveCategories());
    EXPECT_NE(Read("Categories.dat")
                  .find("\t\t<Name>Default</Name>\n"
                        "\t\t<ResizeQuality>Default</ResizeQuality>\n"
                        "\t\t<BackgroundColor>Default</BackgroundColor>\n"
                        "\t</Category>"),
              std::string::npos);
    ASSERT_TRUE(m_db.LoadCollection());
    EXPECT_EQ(m_db.Categories()[1].BlendMode, BM_ApplyAfter);
    EXPECT_EQ(m_db.Categories()[1].ResizePosition, RP_Default);
}

// Probabilities are clamped to 0–100. Leading digits are read and trailing text ignored, so 42%
// gives 42, and a leading space is skipped. Text with no digits gives 0, a number too large for
// any integer gives 100, and an Effect without the element gives 100.
TEST_F(COVDatabaseTest, ReadsEffectProbabilities) {
    const std::pair<std::string, int> cases[] = {
        {"100", 100}, {"150", 100}, {"-5", 0},
        {"abc", 0},   {"42%", 42},  {" 7", 7},
        {"", 0},      {"0", 0},     {"99999999999999999999", 100},
    };
    std::string records;
    for (const auto& [text, expected] : cases)
        records += Effect("E", "", text);
    records += "\t<Effect>\n\t\t<Name>NoProbability</Name>\n\t</Effect>\n";
    Write("Effects.dat", DataFile("Effects", records));
    ASSERT_TRUE(m_db.LoadCollection());
    ASSERT_EQ(m_db.Effects().size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(m_db.Effects()[i].ActiveProbability, cases[i].second) << cases[i].first;
    EXPECT_EQ(m_db.Effects().back().ActiveProbability, 100);
}

// Wallpapers are dropped when their type differs in case (folder), or their category is unknown,
// differs in case, or is empty, even though the root is unnamed. In memory the survivors are
// sorted with folders first, but Wallpapers.dat gets them in file order. Categories.dat gains the
// appended root and Effects.dat ends with the same bytes, all without calling the error callback.
TEST_F(COVDatabaseTest, DropsUnknownTypesAndOrphansAndWritesTheCleanedFiles) {
    Write("Categories.dat", DataFile("Categories", Category("<Name>Nature</Name>")));
    Write("Wallpapers.dat",
          DataFile("Wallpapers",
                   Wallpaper("File", "Nature", "/b.jpg") + Wallpaper("folder", "Nature", "/lower") +
                       Wallpaper("File", "Gone", "/gone.jpg") + Wallpaper("File", "nature", "/case.jpg") +
                       Wallpaper("Folder", "", "/empty") + Wallpaper("Folder", "Nature", "/a///")));
    Write("Effects.dat", DataFile("Effects", Effect("Blur", "Nature", "50")));
    bool notified = false;
    m_db.SetSaveErrorCallback([&] { notified = true; });
    ASSERT_TRUE(m_db.LoadCollection());
    const std::vector<COVWallpaperPath> expected = {{WPT_Folder, "Nature", "/a"},
                                                    {WPT_File, "Nature", "/b.jpg"}};
    EXPECT_EQ(m_db.WallpaperPaths(), expected);
    EXPECT_FALSE(notified);
    EXPECT_EQ(Read("Wallpapers.dat"), DataFile("Wallpapers", Wallpaper("File", "Nature", "/b.jpg") +
                                                                 Wallpaper("Folder", "Nature", "/a")));
    EXPECT_NE(Read("Categories.dat").find("<BackgroundColor>Global Tint</BackgroundColor>"),
              std::string::npos);
    EXPECT_EQ(Read("Effects.dat"), DataFile("Effects", Effect("Blur", "Nature", "50")));
}

// Sorting groups by category, A before b, and puts folders before files. Paths are ordered without
// regard to case, so /x comes before /Y although 'Y' precedes 'x' in byte order.
TEST_F(COVDatabaseTest, SortsWallpaperPathsAfterLoading) {
    Write("Categories.dat", DataFile("Categories", Category("<Name>b</Name>") + Category("<Name>A</Name>")));
    Write("Wallpapers.dat",
          DataFile("Wallpapers", Wallpaper("File", "b", "/z") + Wallpaper("File", "A", "/Y") +
                                     Wallpaper("File", "A", "/x") + Wallpaper("Folder", "A", "/z")));
    ASSERT_TRUE(m_db.LoadCollection());
    const std::vector<COVWallpaperPath> expected = {
        {WPT_Folder, "A", "/z"}, {WPT_File, "A", "/x"}, {WPT_File, "A", "/Y"}, {WPT_File, "b", "/z"}};
    EXPECT_EQ(m_db.WallpaperPaths(), expected);
}

// Names and paths with XML special characters must survive a save and reload, including text that
// already looks escaped. AddCategory appends, so indices 2 and 3 are the new categories after the
// root and Default. The period from 12/01 to 02/28 crosses the year end. Paths are sorted first
// because a reload returns them sorted.
TEST_F(COVDatabaseTest, CollectionSurvivesSaveAndReload) {
    ASSERT_TRUE(m_db.LoadCollection());
    ASSERT_TRUE(m_db.AddCategory("Black & White <mono>"));
    ASSERT_TRUE(m_db.AddCategory("&lt;literal&gt; &amp;"));
    m_db.Categories()[2].ValidTimeFrame = VTF_ShownOnASpecificPeriod;
    m_db.Categories()[2].TimeFrom = MakePeriodDay(12, 1);
    m_db.Categories()[2].TimeTo = MakePeriodDay(2, 28);
    m_db.Categories()[3].BackgroundColor = "Random";
    m_db.AddWallpaperPath(WPT_Folder, "Black & White <mono>", "/home/u/a<b>/&lt;c&gt;");
    m_db.AddWallpaperPath(WPT_File, "&lt;literal&gt; &amp;", "/home/u/x &amp; y.png");
    m_db.AddWallpaperPath(WPT_File, "Default", "/home/u/\xc3\xa9t\xc3\xa9.jpg");
    m_db.AddEffect("Grayscale", "Black & White <mono>");
    m_db.AddEffect("Blur", "");
    m_db.Effects()[1].ActiveProbability = 0;
    m_db.SortWallpaperPaths();
    ASSERT_TRUE(m_db.SaveAll());

    COVDatabase reloaded;
    ASSERT_TRUE(reloaded.Initialize());
    ASSERT_TRUE(reloaded.LoadCollection());
    EXPECT_EQ(reloaded.Categories(), m_db.Categories());
    EXPECT_EQ(reloaded.WallpaperPaths(), m_db.WallpaperPaths());
    EXPECT_EQ(reloaded.Effects(), m_db.Effects());
    // In paths, '&' and '<' are escaped, so already-escaped text is escaped again. The category
    // name keeps its bare '&' with only '<' and '>' escaped.
    EXPECT_NE(Read("Wallpapers.dat").find("<Path>/home/u/a&lt;b&gt;/&amp;lt;c&amp;gt;</Path>"),
              std::string::npos);
    EXPECT_NE(Read("Categories.dat").find("<Name>Black & White &lt;mono&gt;</Name>"), std::string::npos);
}

// Saving recreates the profiles folder and the profile inside it after they were removed.
TEST_F(COVDatabaseTest, SavingRecreatesADeletedProfileFolder) {
    fs::remove_all(m_db.GetProfilesFolder());
    ASSERT_TRUE(m_db.SaveEffects());
    EXPECT_EQ(Read("Effects.dat"), kHeader + "<Effects></Effects>\n");
}

// A directory standing at Wallpapers.dat makes its save fail. A single Save call reports only
// through its return value. SaveAll also calls the error callback once per call, still writes the
// other files (Effects.dat changes because Blur was added), and leaves the directory and its
// contents in place.
TEST_F(COVDatabaseTest, FailedSavesAreReportedAndLoseNothing) {
    ASSERT_TRUE(m_db.LoadCollection());
    ASSERT_TRUE(m_db.SaveAll());
    const std::string categories = Read("Categories.dat");
    const std::string effects = Read("Effects.dat");
    fs::remove(m_profile / "Wallpapers.dat");
    fs::create_directories(m_profile / "Wallpapers.dat" / "keep");
    int notified = 0;
    m_db.SetSaveErrorCallback([&] { ++notified; });
    m_db.AddEffect("Blur", "");
    EXPECT_FALSE(m_db.SaveWallpaperPaths());
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(m_db.SaveAll());
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(Read("Categories.dat"), categories);
    EXPECT_NE(Read("Effects.dat"), effects);
    EXPECT_TRUE(fs::is_directory(m_profile / "Wallpapers.dat" / "keep"));

    // A file standing where the profile folder should be.
    fs::remove_all(m_db.GetProfilesFolder());
    WriteFileBytes(m_db.GetProfilesFolder(), "not a folder");
    EXPECT_FALSE(m_db.SaveAll());
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(ReadFileBytes(m_db.GetProfilesFolder()), "not a folder");
    // With the profiles folder replaced by a file, loading fails and leaves the category list
    // empty, with neither the root nor Default added.
    EXPECT_FALSE(m_db.LoadCollection());
    EXPECT_TRUE(m_db.Categories().empty());
}

// Each case blocks the write a different way and checks that SaveFailures names the file and the
// errno the system gave. unblock runs before the assertions, so the folder is writable again even
// if an assertion ends the test. The successful save that follows must empty the list.
TEST_F(COVDatabaseTest, AFailedSaveKeepsItsFileAndTheSystemsReason) {
    ASSERT_TRUE(m_db.LoadCollection());
    const std::string path = (m_profile / "Wallpapers.dat").string();
    struct Case {
        const char* what;
        int error;
        std::function<void()> block, unblock;
    };
    std::unique_ptr<FileSizeLimit> limit;
    std::unique_ptr<FilePermissionsEnforced> enforced;
    // The 16-byte limit is smaller than the header alone, so that write fails with EFBIG.
    const Case cases[] = {
        {"a folder in the way", EISDIR, [&] { fs::create_directories(path + "/keep"); },
         [&] { fs::remove_all(path); }},
        {"a full disk", EFBIG, [&] { limit = std::make_unique<FileSizeLimit>(16); }, [&] { limit.reset(); }},
        {"a folder without write permission", EACCES,
         [&] {
             enforced = std::make_unique<FilePermissionsEnforced>();
             fs::permissions(m_profile, fs::perms::owner_read | fs::perms::owner_exec);
         },
         [&] {
             // Owner permissions come back before enforced is reset, leaving the profile folder
             // writable for the next case.
             fs::permissions(m_profile, fs::perms::owner_all);
             enforced.reset();
         }},
    };
    m_db.AddWallpaperPath(WPT_File, "Default", "/a.jpg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.block();
        EXPECT_FALSE(m_db.SaveWallpaperPaths());
        c.unblock();
        ASSERT_EQ(m_db.SaveFailures().size(), 1u);
        EXPECT_EQ(m_db.SaveFailures()[0].path, path);
        EXPECT_EQ(m_db.SaveFailures()[0].error, c.error);
        // Saved at last: nothing is left to tell.
        EXPECT_TRUE(m_db.SaveWallpaperPaths());
        EXPECT_TRUE(m_db.SaveFailures().empty());
    }
}

// A wallpaper in the unknown category Gone makes the load write back the cleaned lists.
// Categories.dat, about 300 bytes with the appended root, exceeds the 100-byte limit, so the
// callback runs once. The load still succeeds, Wallpapers.dat is rewritten empty, and no partial
// Categories.dat is left.
TEST_F(COVDatabaseTest, ReportsAFailedWriteBackOfTheCleanedLists) {
    Write("Wallpapers.dat", DataFile("Wallpapers", Wallpaper("File", "Gone", "/gone.jpg")));
    int notified = 0;
    m_db.SetSaveErrorCallback([&] { ++notified; });
    {
        // A disk too full for the categories (about 300 bytes) but not for the other two files;
        // a file size limit does this even for root.
        const FileSizeLimit full(100);
        ASSERT_TRUE(m_db.LoadCollection());
    }
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(Read("Wallpapers.dat"), kHeader + "<Wallpapers></Wallpapers>\n");
    EXPECT_FALSE(fs::exists(m_profile / "Categories.dat"));
}

// A record with a malformed tag is kept along with those after it, and a file cut short keeps its
// complete records. Pseudo-random bytes, two mebibytes of '<', or a NUL right after the header
// yield no records, leaving only the root and Default. The same bytes in Wallpapers.dat never
// produce a wallpaper.
TEST_F(COVDatabaseTest, DamagedFilesLoadWhatCanBeRead) {
    const std::string good =
        DataFile("Categories", Category("<Name>One</Name>") + Category("<Name>Two</Name>"));
    // Three mebibytes, each byte derived from its index so every run sees the same input.
    std::string binary(3 << 20, '\0');
    for (size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 2654435761u) >> 13);
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {DataFile("Categories", Category("<Name>One</Name>") + Category("<Name>Bad</Name><Oops x=1>") +
                                    Category("<Name>Two</Name>")),
         {"One", "Bad", "Two", ""}},
        // A data element cut short keeps its complete records, not the unfinished one.
        {good.substr(0, good.find("<Name>Two")), {"One", ""}},
        {binary, {"", "Default"}},
        {kHeader + "<Categories>" + std::string(2 << 20, '<'), {"", "Default"}},
        {std::string(kHeader) + '\0' + good, {"", "Default"}},
    };
    for (const auto& [file, names] : cases) {
        Write("Categories.dat", file);
        Write("Wallpapers.dat", file);
        Write("Effects.dat", file);
        ASSERT_TRUE(m_db.LoadCollection());
        std::vector<std::string> loaded;
        for (const COVCategory& category : m_db.Categories())
            loaded.push_back(category.Name);
        EXPECT_EQ(loaded, names);
        EXPECT_TRUE(m_db.WallpaperPaths().empty());
    }
}

// The files beside the data file that keep a damaged one: name.damaged-YYYYMMDD-HHMMSS.
std::vector<fs::path> DamagedCopies(const fs::path& file) {
    std::vector<fs::path> copies;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        const std::string prefix = file.filename().string() + ".damaged-";
        // Only the length after the prefix, 15 = 8 + 1 + 6, and the dash after the first eight
        // characters are checked, not that the rest are digits.
        if (name.starts_with(prefix) && name.size() == prefix.size() + 15 && name[prefix.size() + 8] == '-')
            copies.push_back(entry.path());
    }
    return copies;
}

// Each case damages one data file and leaves the others intact. The load reads what it can of the
// damaged file, reads the others in full and notes the damaged file once. A regular damaged file
// is copied beside it at once; other kinds are only noted, and the next SaveAll moves whatever
// stood there to the copy name before writing a regular file.
TEST_F(COVDatabaseTest, ADamagedDataFileNeverCostsTheRecordsOfTheOthers) {
    const std::string categories =
        DataFile("Categories", Category("<Name></Name>") + Category("<Name>Nature</Name>") +
                                   Category("<Name>Cities</Name>"));
    const std::string wallpapers = DataFile("Wallpapers", Wallpaper("File", "Nature", "/p/tree.jpg") +
                                                              Wallpaper("File", "Cities", "/p/rome.jpg"));
    const std::string effects =
        DataFile("Effects", Effect("Blur", "Nature", "50") + Effect("Mosaic", "Cities", "20"));
    struct Case {
        const char* what;
        const char* file;
        // Puts the damaged file in place.
        std::function<void(const fs::path&)> damage;
        bool regular;
        std::vector<std::string> names; // categories then effects, as loaded
    };
    // Returns a damage step that writes the bytes up to the first occurrence of at. An empty at is
    // found at offset 0, leaving an empty file.
    const auto cutBefore = [](const std::string& bytes, const std::string& at) {
        return [bytes, at](const fs::path& path) { WriteFileBytes(path, bytes.substr(0, bytes.find(at))); };
    };
    const Case cases[] = {
        {"categories cut in a record",
         "Categories.dat",
         cutBefore(categories, "<Name>Cities"),
         true,
         {"", "Nature", "Blur", "Mosaic"}},
        {"categories cut after a record",
         "Categories.dat",
         cutBefore(categories, "\t<Category>\n<Name>Cities"),
         true,
         {"", "Nature", "Blur", "Mosaic"}},
        {"categories emptied",
         "Categories.dat",
         cutBefore(categories, ""),
         true,
         {"", "Default", "Blur", "Mosaic"}},
        {"categories with a NUL",
         "Categories.dat",
         [&](const fs::path& path) {
             // The header is 47 bytes, then the 12-byte "<Categories>" and a newline. The NUL
             // therefore lands at offset 60, before the first record, so no records are read.
             WriteFileBytes(path, categories.substr(0, 60) + '\0' + categories.substr(60));
         },
         true,
         {"", "Default", "Blur", "Mosaic"}},
        {"categories a folder",
         "Categories.dat",
         [](const fs::path& path) { fs::create_directories(path / "x"); },
         false,
         {"", "Default", "Blur", "Mosaic"}},
        {"categories a pipe",
         "Categories.dat",
         [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         false,
         {"", "Default", "Blur", "Mosaic"}},
        {"categories a link to a device",
         "Categories.dat",
         [](const fs::path& path) { fs::create_symlink("/dev/zero", path); },
         false,
         {"", "Default", "Blur", "Mosaic"}},
        {"effects cut in a record",
         "Effects.dat",
         cutBefore(effects, "<Name>Mosaic"),
         true,
         {"", "Nature", "Cities", "Blur"}},
        {"effects a pipe",
         "Effects.dat",
         [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         false,
         {"", "Nature", "Cities"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_profile);
        fs::create_directories(m_profile);
        Write("Categories.dat", categories);
        Write("Wallpapers.dat", wallpapers);
        Write("Effects.dat", effects);
        const fs::path damaged = m_profile / c.file;
        fs::remove(damaged);
        c.damage(damaged);
        // symlink_status looks at a link itself rather than its target, so the later checks see
        // whether the link stays a link.
        const fs::file_status before = fs::symlink_status(damaged);
        // Only regular files are read here, because a folder cannot be read as bytes and reading a
        // pipe with no writer would block.
        const std::string damagedBytes = c.regular ? Read(c.file) : std::string();

        ASSERT_TRUE(m_db.LoadCollection());
        std::vector<std::string> names;
        for (const COVCategory& category : m_db.Categories())
            names.push_back(category.Name);
        for (const COVEffect& effect : m_db.Effects())
            names.push_back(effect.Name);
        EXPECT_EQ(names, c.names);
        // No clean-up: the wallpapers of categories not read back stay, and nothing is rewritten.
        EXPECT_EQ(m_db.WallpaperPaths().size(), 2u);
        EXPECT_EQ(Read("Wallpapers.dat"), wallpapers);
        EXPECT_EQ(fs::symlink_status(damaged).type(), before.type());
        // Exactly one damaged file is noted, and kept tells whether a copy was made.
        ASSERT_EQ(m_db.DamagedFiles().size(), 1u);
        const COVDatabase::DamagedFile& noted = m_db.DamagedFiles()[0];
        EXPECT_EQ(noted.path, damaged.string());
        EXPECT_EQ(noted.kept, c.regular);
        if (c.regular) {
            ASSERT_EQ(DamagedCopies(damaged), std::vector<fs::path>{noted.copy});
            EXPECT_EQ(ReadFileBytes(noted.copy), damagedBytes);
            // A second load finds the copy it kept rather than making another.
            ASSERT_TRUE(m_db.LoadCollection());
            EXPECT_EQ(DamagedCopies(damaged), std::vector<fs::path>{noted.copy});
        } else {
            EXPECT_TRUE(DamagedCopies(damaged).empty());
        }

        // Saving the damaged file keeps what stood there beside it first.
        const std::string copy = m_db.DamagedFiles()[0].copy;
        // For a regular file the copy made while loading is reused, so exactly one copy remains.
        // For a folder, pipe or link, the entry itself ends up under the recorded copy name. In
        // both cases DamagedFiles empties.
        ASSERT_TRUE(m_db.SaveAll());
        EXPECT_TRUE(m_db.DamagedFiles().empty());
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(damaged)));
        EXPECT_EQ(DamagedCopies(damaged), std::vector<fs::path>{copy});
        EXPECT_EQ(fs::symlink_status(copy).type(), before.type());
        if (c.regular) {
            EXPECT_EQ(ReadFileBytes(copy), damagedBytes);
        }
        // remove_all also takes a copy that is a folder, together with its contents.
        fs::remove_all(copy);
    }
}

// The first SaveAll makes sure each file exists. After each file's mode is changed, an added
// effect gives the next save new content, and the mode must come through unchanged.
TEST_F(COVDatabaseTest, SavesKeepTheModeTheUserGaveTheFile) {
    ASSERT_TRUE(m_db.LoadCollection());
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        ASSERT_TRUE(m_db.SaveAll());
        for (const char* file : {"Categories.dat", "Wallpapers.dat", "Effects.dat"})
            fs::permissions(m_profile / file, mode);
        m_db.AddEffect("Blur", "");
        ASSERT_TRUE(m_db.SaveAll());
        for (const char* file : {"Categories.dat", "Wallpapers.dat", "Effects.dat"})
            EXPECT_EQ(fs::status(m_profile / file).permissions(), mode) << file;
    }
}

// The marker is created only when nothing stands at its path. A link to a file, a link to nowhere
// and an existing file are each left as they were: the target keeps its bytes and nothing appears
// at the dangling target.
TEST_F(COVDatabaseTest, TheDataFolderMarkerIsOnlyEverCreated) {
    const fs::path marker = fs::path(m_db.GetDataFolder()) / "OrviascapeDataDir.dat";
    const fs::path target = m_home.home() / "precious.txt";
    WriteFileBytes(target, "keep me");
    const std::vector<std::function<void()>> standing = {
        [&] { fs::create_symlink(target, marker); },
        [&] { fs::create_symlink(m_home.home() / "nowhere", marker); },
        [&] { WriteFileBytes(marker, "left as it is"); },
    };
    for (const auto& put : standing) {
        fs::remove(marker);
        put();
        const fs::file_status status = fs::symlink_status(marker);
        const std::string bytes = fs::is_regular_file(status) ? ReadFileBytes(marker) : std::string();
        COVDatabase again;
        ASSERT_TRUE(again.Initialize());
        EXPECT_EQ(fs::symlink_status(marker).type(), status.type());
        if (fs::is_regular_file(status)) {
            EXPECT_EQ(ReadFileBytes(marker), bytes);
        }
        EXPECT_EQ(ReadFileBytes(target), "keep me");
        EXPECT_FALSE(fs::exists(m_home.home() / "nowhere"));
    }
}

// Only folders count as profiles, so the plain file is skipped. Case is ignored when sorting,
// while É, whose UTF-8 lead byte is above every ASCII letter, sorts after winter.
TEST_F(COVDatabaseTest, ProfilesAreTheSubfoldersSortedWithoutRegardToCase) {
    const fs::path profiles = m_db.GetProfilesFolder();
    for (const char* name : {"winter", "Autumn", "summer", "Émile"})
        fs::create_directories(profiles / name);
    WriteFileBytes(profiles / "a file", "");
    ASSERT_TRUE(m_db.EnumerateProfiles());
    EXPECT_EQ(m_db.Profiles(), (std::vector<std::string>{"Autumn", "Default", "summer", "winter", "Émile"}));
}

// Not a fixture test, because the fixture's SetUp calls Initialize. Without Initialize, loading
// and saving both fail and nothing appears under the isolated data home.
TEST(COVDatabase, NothingIsReadOrWrittenBeforeInitialize) {
    IsolatedHome home;
    COVDatabase db;
    EXPECT_FALSE(db.LoadCollection());
    EXPECT_FALSE(db.SaveAll());
    EXPECT_TRUE(fs::is_empty(home.dataHome()));
}

} // namespace
