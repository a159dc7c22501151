#include "pipelinedrows.h"

#include "composewallpaper.h"
#include "corelease.h"
#include "imagefile.h"
#include "randomsource.h"
#include "runinparallel.h"
#include "tempdir.h"
#include "testimages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int kBandRows = 4, kBands = 3, kRingRows = kBandRows * kBands;

// Byte c of pixel x in row y of the pictures below.
uint8_t Sample(int x, int y, int c) {
    return static_cast<uint8_t>(x * 7 + y * 13 + c * 101);
}

Image Picture(int width, int height) {
    Image image = Image::Unfilled(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                image.pixel(x, y)[c] = Sample(x, y, c);
    return image;
}

// A decoder the test holds back: it gives the rows of Picture(), but waits before any row at or
// past the gate until the test moves the gate on; it can end or throw at a row instead of giving
// it. Each row it is asked for is checked against the rows the reader of the pipeline has asked
// for so far: never more than the ring ahead of the band the reader is at.
class HeldBackRows final : public RowSource {
public:
    HeldBackRows(int width, int height) : m_picture(Picture(width, height)) {}

    int width() const override { return m_picture.width(); }
    int height() const override { return m_picture.height(); }
    const uint8_t* nextRow() override {
        std::unique_lock lock(m_mutex);
        const int row = m_given;
        const int asked = m_asked.load();
        const int freed = asked == 0 ? 0 : (asked - 1) / kBandRows * kBandRows;
        if (row >= freed + kRingRows)
            m_overran = true;
        m_waitingAt = row;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return row < m_gate; });
        m_waitingAt = -1;
        if (row == m_failAt)
            return nullptr;
        if (row == m_throwAt)
            throw std::runtime_error("damaged");
        ++m_given;
        m_changed.notify_all();
        return m_picture.row(row);
    }

    // Lets rows below gate through.
    void openUntil(int gate) {
        const std::lock_guard lock(m_mutex);
        m_gate = gate;
        m_changed.notify_all();
    }
    void failAt(int row) { m_failAt = row; }
    void throwAt(int row) { m_throwAt = row; }
    // Waits until the decoder has given rows rows and is waiting at the gate before the next.
    void waitUntilHeldAt(int rows) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_given == rows && m_waitingAt == rows; });
    }
    // Waits until the decoder has given rows rows.
    void waitUntilGiven(int rows) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_given >= rows; });
    }
    int given() {
        const std::lock_guard lock(m_mutex);
        return m_given;
    }
    bool overran() {
        const std::lock_guard lock(m_mutex);
        return m_overran;
    }
    // Called by the reader before it asks the pipeline for a row.
    void asking() { ++m_asked; }
    const Image& picture() const { return m_picture; }

private:
    const Image m_picture;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_given = 0;
    int m_gate = INT_MAX;
    int m_waitingAt = -1;
    int m_failAt = -1, m_throwAt = -1;
    bool m_overran = false;
    std::atomic<int> m_asked = 0;
};

// Reads count rows of the pipeline and checks each against the picture.
void ExpectRows(PipelinedRows& rows, HeldBackRows& source, int first, int count) {
    for (int y = first; y < first + count; ++y) {
        source.asking();
        const uint8_t* row = rows.nextRow();
        ASSERT_NE(row, nullptr) << "row " << y;
        ASSERT_EQ(std::memcmp(row, source.picture().row(y), source.picture().stride()), 0) << "row " << y;
    }
}

TEST(PipelinedRows, FillsTheRingAndWaitsForTheReaderToFreeABand) {
    HeldBackRows source(5, 40);
    PipelinedRows rows(source, CoreLease(), kBandRows, kBands);
    EXPECT_EQ(rows.width(), 5);
    EXPECT_EQ(rows.height(), 40);
    source.waitUntilGiven(kRingRows);           // the ring is full: the decoder waits ...
    ExpectRows(rows, source, 0, kBandRows + 1); // ... until the reader moves past the first band
    source.waitUntilGiven(kRingRows + kBandRows);
    ExpectRows(rows, source, kBandRows + 1, 40 - kBandRows - 1);
    source.asking();
    EXPECT_EQ(rows.nextRow(), nullptr);
    EXPECT_EQ(source.given(), 40);
    EXPECT_FALSE(source.overran());
}

TEST(PipelinedRows, TheReaderWaitsWhileTheDecoderIsHeldBack) {
    HeldBackRows source(3, 30);
    source.openUntil(2 * kBandRows);
    PipelinedRows rows(source, CoreLease(), kBandRows, kBands);
    std::atomic<int> received = 0;
    std::jthread reader([&] {
        for (int y = 0; y < 30; ++y) {
            source.asking();
            const uint8_t* row = rows.nextRow();
            if (!row || std::memcmp(row, source.picture().row(y), 9) != 0)
                return;
            ++received;
        }
        source.asking();
        if (!rows.nextRow())
            ++received; // the end is seen once every row has been
    });
    source.waitUntilHeldAt(2 * kBandRows);
    // The queue is empty: the reader has every row decoded so far and none more.
    while (received < 2 * kBandRows)
        std::this_thread::yield();
    EXPECT_EQ(received, 2 * kBandRows);
    source.openUntil(INT_MAX);
    reader.join();
    EXPECT_EQ(received, 31);
    EXPECT_FALSE(source.overran());
}

TEST(PipelinedRows, EndsWhereTheDecoderFailsAndThrowsWhatItThrew) {
    for (const bool throws : {false, true}) {
        HeldBackRows source(4, 30);
        const int bad = 2 * kBandRows + 1; // half-way through a band
        throws ? source.throwAt(bad) : source.failAt(bad);
        PipelinedRows rows(source, CoreLease(), kBandRows, kBands);
        ExpectRows(rows, source, 0, bad);
        if (throws) {
            EXPECT_THROW(rows.nextRow(), std::runtime_error);
        } else {
            EXPECT_EQ(rows.nextRow(), nullptr);
        }
        EXPECT_EQ(rows.nextRow(), nullptr);
        EXPECT_EQ(source.given(), bad);
        EXPECT_FALSE(source.overran());
    }
}

// A system that gives no thread (too many of them, no memory for a stack): the rows are read on
// the reader's thread, as they are asked for, and a composition goes on there.
TEST(PipelinedRows, WithoutASecondThreadTheRowsAreReadOnTheReadersThread) {
    const ThreadStart refused = [](std::function<void()>) -> std::jthread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    HeldBackRows source(4, 30);
    PipelinedRows rows(source, CoreLease(), kBandRows, kBands, refused);
    EXPECT_EQ(source.given(), 0); // nothing is read ahead
    ExpectRows(rows, source, 0, 5);
    EXPECT_EQ(source.given(), 5);
    ExpectRows(rows, source, 5, 25);
    EXPECT_EQ(rows.nextRow(), nullptr);

    std::vector<std::thread::id> ranOn(5);
    RunInParallel(
        ranOn.size(), [&](size_t i) { ranOn[i] = std::this_thread::get_id(); }, refused);
    EXPECT_EQ(ranOn, std::vector<std::thread::id>(5, std::this_thread::get_id()));
}

TEST(PipelinedRows, StopsDecodingWhenTheReaderNeedsNoMore) {
    HeldBackRows source(4, 1000);
    {
        PipelinedRows rows(source, CoreLease(), kBandRows, kBands);
        ExpectRows(rows, source, 0, 5);
        source.waitUntilGiven(kBandRows + kRingRows); // the ring is full again
    }
    EXPECT_EQ(source.given(), kBandRows + kRingRows);
    EXPECT_FALSE(source.overran());
}

// A composition reading a held-back decoder through the pipeline comes out as the same
// composition of the picture in memory, for each placement; a decoder that fails half-way leaves
// the canvas as it was.
TEST(PipelinedRows, ComposesAsThePictureInMemoryAndLeavesTheCanvasOnFailure) {
    const struct {
        int32_t position;
        const char* background;
        int width, height;
    } cases[] = {
        {RP_BestFit, "255", 64, 48}, {RP_BestFit, "Global Tint", 64, 48},
        {RP_Center, "0", 40, 20},    {RP_Center, "Global Tint", 40, 20},
        {RP_Tile, "0", 150, 130},    {RP_Stretch, "0", 77, 33},
    };
    for (const auto& c : cases) {
        WallpaperSettings settings;
        settings.ResizePosition = c.position;
        settings.ResizeQuality = RQ_Best;
        settings.BackgroundColor = c.background;
        settings.Effects = {{"Puzzle", "", 100}};
        const Image picture = Picture(90, 70);
        ImageRows inMemory(picture);
        RandomSource plainRandom(5);
        Image expected;
        ASSERT_TRUE(ComposeWallpaperImage(inMemory, settings, c.width, c.height, plainRandom, expected));

        HeldBackRows source(90, 70);
        source.openUntil(3 * kBandRows);
        Image composed;
        std::jthread composer([&] {
            PipelinedRows rows(source, CoreLease(), kBandRows, kBands);
            RandomSource random(5);
            EXPECT_TRUE(ComposeWallpaperImage(rows, settings, c.width, c.height, random, composed));
        });
        source.waitUntilHeldAt(3 * kBandRows);
        source.openUntil(INT_MAX);
        composer.join();
        EXPECT_EQ(composed, expected) << c.position << " " << c.background;

        HeldBackRows failing(90, 70);
        failing.failAt(35);
        PipelinedRows rows(failing, CoreLease(), kBandRows, kBands);
        RandomSource random(5);
        Image canvas = picture;
        EXPECT_FALSE(ComposeWallpaperImage(rows, settings, c.width, c.height, random, canvas));
        EXPECT_EQ(canvas, picture);
    }
}

// Real files damaged half-way, composed through the pipeline when a core is free: the target
// keeps its old content and the failure reads as before, without a reason for the user.
TEST(PipelinedRows, DamagedFilesLeaveTheTargetUntouched) {
    TempDir dir;
    const std::string target = (dir / "Orviascape.bmp").string();
    WriteFileBytes(target, "previous wallpaper");
    WriteJpeg(dir / "cut.jpg", CoordinateImage(640, 480), 90);
    const std::string jpeg = ReadFileBytes(dir / "cut.jpg");
    WriteFileBytes(dir / "cut.jpg", jpeg.substr(0, jpeg.size() / 2));
    PngLayout layout{320, 240, 2, 8, false, {}, {}, {}};
    for (int i = 0; i < 320 * 240 * 3; ++i)
        layout.samples.push_back(static_cast<uint8_t>(i * 31 % 251));
    WritePng(dir / "cut.png", layout);
    const std::string png = ReadFileBytes(dir / "cut.png");
    WriteFileBytes(dir / "cut.png", png.substr(0, png.size() / 2));
    for (const char* name : {"cut.jpg", "cut.png"}) {
        for (const char* background : {"0", "Global Tint"}) {
            WallpaperSettings settings;
            settings.ResizePosition = RP_BestFit;
            settings.BackgroundColor = background;
            RandomSource random;
            std::string error;
            EXPECT_FALSE(ComposeWallpaper((dir / name).string(), target, settings, 200, 150, random, &error))
                << name;
            EXPECT_EQ(error, "") << name;
            EXPECT_EQ(ReadFileBytes(target), "previous wallpaper") << name;
        }
    }
}

} // namespace
