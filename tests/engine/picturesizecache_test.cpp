// The sizes of pictures kept for the shape preference: read once, used again while the file stays
// as it was, read anew when it changes; and no more headers read in a change than the bound.

#include "picturesizecache.h"

#include "bmpwriter.h"
#include "tempdir.h"
#include "testpictures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Writes a solid BMP of the given size, then sets both its access and modification times to
// `modified` seconds. This lets each test choose the timestamp the cache sees. A failed write or
// time change ends the helper and fails the test.
void WritePicture(const fs::path& path, int width, int height, time_t modified) {
    ASSERT_TRUE(WriteBmpFile(SolidImage(width, height, 1, 2, 3), path.string()));
    const struct timespec times[2] = {{.tv_sec = modified, .tv_nsec = 0}, {.tv_sec = modified, .tv_nsec = 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// A size found by Read is known at once in the same object. Once saved, it is known to a fresh
// object over the same cache file, which reads no header to give it.
TEST(PictureSizeCache, ASizeReadIsKeptInTheFileAndReadAgainWhenThePictureChanges) {
    TempDir dir;
    const std::string cachePath = (dir / "PictureSizeCache.txt").string();
    const fs::path picture = dir / "wide.bmp";
    WritePicture(picture, 40, 20, 1'000'000'000);
    int width = 0, height = 0;
    {
        PictureSizeCache sizes(cachePath);
        // Before any Read the picture has no entry, so Find gives Unknown.
        EXPECT_EQ(sizes.Find(picture.string(), width, height), PictureSizeCache::Lookup::Unknown);
        ASSERT_TRUE(sizes.Read(picture.string(), width, height));
        EXPECT_EQ(sizes.Find(picture.string(), width, height), PictureSizeCache::Lookup::Known);
        ASSERT_TRUE(sizes.Save());
    }
    {
        PictureSizeCache sizes(cachePath);
        width = height = 0;
        // This object has only loaded the saved file, so the 40 by 20 comes from the cache and
        // HeadersRead stays at zero.
        EXPECT_EQ(sizes.Find(picture.string(), width, height), PictureSizeCache::Lookup::Known);
        EXPECT_EQ(width, 40);
        EXPECT_EQ(height, 20);
        EXPECT_EQ(sizes.HeadersRead(), 0u);
    }
    // The same bytes' size with another modification time, and a picture of another shape.
    WritePicture(picture, 40, 20, 1'000'000'100);
    // The same dimensions written 100 seconds later no longer match the stored entry.
    EXPECT_EQ(PictureSizeCache(cachePath).Find(picture.string(), width, height),
              PictureSizeCache::Lookup::Unknown);
    // The original modification time with other dimensions gives another byte size (30 bytes a
    // row, padded to 32, against 120), and the entry still does not match.
    WritePicture(picture, 10, 30, 1'000'000'000);
    PictureSizeCache sizes(cachePath);
    EXPECT_EQ(sizes.Find(picture.string(), width, height), PictureSizeCache::Lookup::Unknown);
    ASSERT_TRUE(sizes.Read(picture.string(), width, height));
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 30);
    fs::remove(picture);
    // A picture that cannot be opened gives Unreadable rather than Unknown, though its size was
    // just read.
    EXPECT_EQ(sizes.Find(picture.string(), width, height), PictureSizeCache::Lookup::Unreadable);
}

// Each candidate is 8 by 4, so none fits a portrait screen. The first object reads exactly
// kShapeReads headers and the rest, still unread, are not counted as fits either. A second object
// over the saved file reads the same number again for the next ones.
TEST(PictureSizeCache, AShapePreferenceReadsNoMoreHeadersThanTheBoundAndTheNextOneReadsOn) {
    TempDir dir;
    const std::string cachePath = (dir / "PictureSizeCache.txt").string();
    std::vector<COVWallpaperPath> candidates;
    // Twice the bound plus five leaves candidates unread even after two rounds of reads.
    for (int i = 0; i < kShapeReads * 2 + 5; ++i) {
        candidates.push_back({WPT_File, "", (dir / ("p" + std::to_string(i) + ".bmp")).string()});
        WritePicture(candidates.back().Path, 8, 4, 1'000'000'000);
    }
    const ScreenRect portrait{0, 0, 1080, 1920};
    // count_if calls the fit on every candidate, and CachedShapeFit ties it to sizes, so the
    // headers it reads are counted by that object's HeadersRead.
    const auto countFits = [&](PictureSizeCache& sizes) {
        const CandidateFit fits = CachedShapeFit(portrait, sizes);
        return std::count_if(candidates.begin(), candidates.end(), fits);
    };
    PictureSizeCache sizes(cachePath);
    EXPECT_EQ(countFits(sizes), 0);
    EXPECT_EQ(sizes.HeadersRead(), static_cast<size_t>(kShapeReads));
    ASSERT_TRUE(sizes.Save());
    PictureSizeCache next(cachePath);
    EXPECT_EQ(countFits(next), 0);
    EXPECT_EQ(next.HeadersRead(), static_cast<size_t>(kShapeReads));
    const CandidateFit landscape = CachedShapeFit({0, 0, 1920, 1080}, next);
    // The first candidate was read in the first round and saved, so the next object finds it
    // landscape.
    EXPECT_TRUE(landscape(candidates.front()));
}

} // namespace
