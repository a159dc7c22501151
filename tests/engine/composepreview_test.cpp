// The preview of a category: which picture it shows, the settings it composes with, and that it
// changes with the settings and stays the same for the same settings.

#include "bmpwriter.h"
#include "composepreview.h"
#include "composewallpaper.h"
#include "randomsource.h"
#include "resample.h"
#include "rowsource.h"
#include "samplepicture.h"
#include "tempdir.h"
#include "testpictures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// With sampleKnown set and an empty sample, the job composes the built-in picture without
// searching sampleEntries. The 96 x 54 thumbnail is 0.3 of the 320 x 180 screen, so both have the
// same shape.
PreviewJob Job(const std::string& sample = {}) {
    PreviewJob job;
    job.sample = sample;
    job.sampleKnown = true;
    job.settings.ResizePosition = RP_BestFit;
    job.settings.ResizeQuality = RQ_Best;
    job.settings.BackgroundColor = "0";
    job.screenWidth = 320;
    job.screenHeight = 180;
    job.width = 96;
    job.height = 54;
    return job;
}

} // namespace

TEST(SamplePicture, TheCategorysOwnEntriesElseTheWholeCollection) {
    // Categories match without regard to case, so "NATURE" picks the "Nature" folder and the
    // "nature" file in list order. A category with no entries, such as "Sea", or an empty name
    // gets the whole list.
    const std::vector<COVWallpaperPath> paths = {
        {WPT_File, "Cities", "/c.jpg"}, {WPT_Folder, "Nature", "/n"}, {WPT_File, "nature", "/m.png"}};
    EXPECT_EQ(SampleSearchList(paths, "NATURE"),
              (std::vector<COVWallpaperPath>{{WPT_Folder, "Nature", "/n"}, {WPT_File, "nature", "/m.png"}}));
    EXPECT_EQ(SampleSearchList(paths, "Sea"), paths);
    EXPECT_EQ(SampleSearchList(paths, ""), paths);

    // Cut to the first entries, saying whether more follow.
    const struct {
        const char* category;
        size_t limit;
        std::vector<COVWallpaperPath> list;
        bool more;
    } cuts[] = {
        {"nature", 1, {{WPT_Folder, "Nature", "/n"}}, true},
        {"nature", 2, {{WPT_Folder, "Nature", "/n"}, {WPT_File, "nature", "/m.png"}}, false},
        {"Sea", 2, {{WPT_File, "Cities", "/c.jpg"}, {WPT_Folder, "Nature", "/n"}}, true},
        {"Sea", 3, paths, false},
        {"Cities", 1, {{WPT_File, "Cities", "/c.jpg"}}, false},
    };
    for (const auto& cut : cuts) {
        // more starts at the opposite of the expected value, which shows that the call writes it.
        // "Sea" with limit 2 keeps the first two of all three paths and reports more; "Cities"
        // with limit 1 has exactly one entry, so nothing follows.
        bool more = !cut.more;
        EXPECT_EQ(SampleSearchList(paths, cut.category, cut.limit, &more), cut.list)
            << cut.category << cut.limit;
        EXPECT_EQ(more, cut.more) << cut.category << cut.limit;
    }
}

TEST(SamplePicture, TheFirstImageFileInListOrder) {
    TempDir dir;
    const Image picture = SolidImage(4, 4, 0, 0, 255);
    fs::create_directories(dir / "empty");
    fs::create_directories(dir / "album/inner");
    ASSERT_TRUE(WriteBmpFile(picture, (dir / "album/inner/a.bmp").string()));
    ASSERT_TRUE(WriteBmpFile(picture, (dir / "album/B.bmp").string()));
    ASSERT_TRUE(WriteBmpFile(picture, (dir / "album/c.bmp").string()));
    ASSERT_TRUE(WriteBmpFile(picture, (dir / "single.bmp").string()));
    WriteFileBytes(dir / "notes.txt", "text");

    // A file that is gone, a file that is not an image and an empty folder: none of them gives a
    // picture.
    const COVWallpaperPath missing{WPT_File, "A", (dir / "gone.bmp").string()};
    const COVWallpaperPath text{WPT_File, "A", (dir / "notes.txt").string()};
    const COVWallpaperPath empty{WPT_Folder, "A", (dir / "empty").string()};
    const COVWallpaperPath album{WPT_Folder, "A", (dir / "album").string()};
    const COVWallpaperPath single{WPT_File, "A", (dir / "single.bmp").string()};
    // A folder's own images come first, by name without regard to case.
    EXPECT_EQ(FirstImageFile({missing, text, empty, album, single}), (dir / "album/B.bmp").string());
    // List order decides: the file listed before the album wins. Inside the album, B.bmp beats
    // c.bmp by name without regard to case, and beats inner/a.bmp because a folder's own files
    // come first.
    EXPECT_EQ(FirstImageFile({missing, single, album}), (dir / "single.bmp").string());
    // With no image anywhere, or no entries at all, the result is an empty string.
    EXPECT_EQ(FirstImageFile({missing, text, empty}), "");
    EXPECT_EQ(FirstImageFile({}), "");
}

TEST(ComposePreview, TheSamePictureForTheSameSettings) {
    PreviewJob job = Job();
    // A random background and random effects still give identical thumbnails, because the preview
    // draws from a generator seeded with kPreviewSeed.
    job.settings.BackgroundColor = "Random";
    job.settings.Effects = {{"Puzzle", "", 100}, {"Ripples", "", 100}, {"Pixelate", "", 50}};
    const PreviewResult first = ComposePreview(job);
    const PreviewResult second = ComposePreview(job);
    ASSERT_EQ(first.thumbnail.width(), 96);
    ASSERT_EQ(first.thumbnail.height(), 54);
    EXPECT_TRUE(first.thumbnail == second.thumbnail);
    EXPECT_EQ(first.sample, "");
}

TEST(ComposePreview, EverySettingShows) {
    // Each case changes one setting of the plain best-fit job on black. In the Default case the
    // category defers to All Categories, whose Center then applies.
    const Image plain = ComposePreview(Job()).thumbnail;
    const struct {
        const char* name;
        void (*change)(WallpaperSettings&);
    } cases[] = {
        {"Center", [](WallpaperSettings& s) { s.ResizePosition = RP_Center; }},
        {"Tile", [](WallpaperSettings& s) { s.ResizePosition = RP_Tile; }},
        {"Stretch", [](WallpaperSettings& s) { s.ResizePosition = RP_Stretch; }},
        {"Default from All Categories",
         [](WallpaperSettings& s) {
             s.ResizePosition = RP_Default;
             s.AllCategories.ResizePosition = RP_Center;
         }},
        {"background colour", [](WallpaperSettings& s) { s.BackgroundColor = "255"; }},
        {"effect",
         [](WallpaperSettings& s) {
             s.Effects = {{"Negative", "Nature", 100}};
         }},
        {"random effect",
         [](WallpaperSettings& s) {
             s.Effects = {{"Puzzle", "Nature", 100}};
         }},
    };
    for (const auto& c : cases) {
        PreviewJob job = Job();
        c.change(job.settings);
        EXPECT_FALSE(ComposePreview(job).thumbnail == plain) << c.name;
    }
}

TEST(ComposePreview, TheBuiltInSampleIsComposedAtTheScreenSizeAndShrunk) {
    const PreviewJob job = Job();
    // Composes the built-in sample at the full screen size with the same seed, then shrinks it
    // bilinearly; the preview must match this pixel for pixel.
    RandomSource random(kPreviewSeed);
    ImageRows rows(MakeSamplePicture());
    Image screen;
    ASSERT_TRUE(ComposeWallpaperImage(rows, job.settings, 320, 180, random, screen));
    Image expected;
    ASSERT_TRUE(Resample(screen, 96, 54, Interpolation::Bilinear, expected));
    EXPECT_TRUE(ComposePreview(job).thumbnail == expected);
}

TEST(ComposePreview, ShowsTheSamplePictureAndFallsBackWhenItCannotBeRead) {
    TempDir dir;
    const std::string red = (dir / "red.bmp").string();
    ASSERT_TRUE(WriteBmpFile(SolidImage(40, 30, 0, 0, 255), red));
    const std::string broken = (dir / "broken.bmp").string();
    WriteFileBytes(broken, "BM not a bitmap");

    // Found among the entries, stretched over the whole screen.
    PreviewJob job = Job();
    // With sampleKnown cleared the preview searches sampleEntries: it passes over the missing file
    // and uses the red one, which it reports in sample.
    job.sampleKnown = false;
    job.sampleEntries = {{WPT_File, "Nature", broken + ".missing"}, {WPT_File, "Nature", red}};
    job.settings.ResizePosition = RP_Stretch;
    const PreviewResult shown = ComposePreview(job);
    EXPECT_EQ(shown.sample, red);
    EXPECT_TRUE(shown.thumbnail == SolidImage(96, 54, 0, 0, 255));

    // One already found is taken as it is, even when the entries say otherwise.
    job.sampleKnown = true;
    // An empty known sample gives the built-in picture, even though the entries name the red file.
    job.sample = "";
    PreviewJob builtIn = Job();
    builtIn.settings.ResizePosition = RP_Stretch;
    EXPECT_TRUE(ComposePreview(job).thumbnail == ComposePreview(builtIn).thumbnail);

    // A known sample that cannot be decoded falls back to the built-in picture and reports an
    // empty sample.
    job.sample = broken;
    const PreviewResult fallback = ComposePreview(job);
    EXPECT_EQ(fallback.sample, "");
    EXPECT_TRUE(fallback.thumbnail == ComposePreview(builtIn).thumbnail);
}

TEST(ComposePreview, ImpossibleSizesGiveNothing) {
    PreviewJob job = Job();
    // A zero thumbnail width or a negative screen height yields an empty thumbnail.
    job.width = 0;
    EXPECT_TRUE(ComposePreview(job).thumbnail.empty());
    job = Job();
    job.screenHeight = -1;
    EXPECT_TRUE(ComposePreview(job).thumbnail.empty());
}

TEST(PreviewSettings, AllCategoriesTakesItsOwnEffectsOnce) {
    COVCategory all;
    all.ResizePosition = RP_BestFit;
    all.BackgroundColor = "Global Tint";
    COVCategory nature{"Nature", RP_Tile, RQ_KeepPixelAppearance, BM_ApplyBefore, "255"};
    const std::vector<COVCategory> categories = {all, nature};
    const std::vector<COVEffect> effects = {
        {"Blur", "", 100}, {"Negative", "Nature", 50}, {"Mirror", "", 70}};

    // With no category, settings come from the record with an empty name, and only effects with an
    // empty category apply, in their order.
    const WallpaperSettings root = PreviewSettings("", categories, effects);
    EXPECT_EQ(root.Effects, (std::vector<COVEffect>{{"Blur", "", 100}, {"Mirror", "", 70}}));
    EXPECT_EQ(root.ResizePosition, RP_BestFit);
    EXPECT_EQ(root.BackgroundColor, "Global Tint");

    // A named category puts its own effects first, followed by each All Categories effect once. It
    // takes position, quality and background from its own record and keeps the empty-named record
    // as AllCategories.
    const WallpaperSettings named = PreviewSettings("Nature", categories, effects);
    EXPECT_EQ(named.Effects,
              (std::vector<COVEffect>{{"Negative", "Nature", 50}, {"Blur", "", 100}, {"Mirror", "", 70}}));
    EXPECT_EQ(named.ResizePosition, RP_Tile);
    EXPECT_EQ(named.ResizeQuality, RQ_KeepPixelAppearance);
    EXPECT_EQ(named.BackgroundColor, "255");
    EXPECT_EQ(named.AllCategories, all);
}
