/*
 * Tests screen-layout geometry: the bounding box of all monitors, when two layouts count as the
 * same composition, and how per-monitor bitmap file names are made. Layout() builds multi-monitor
 * layouts from rectangles, and the parameterised suites name each case so a failure is reported by
 * that name. Cases come as stored/read pairs or layout/expected-box pairs.
 */
#include "screenlayout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Each monitor is named "M" plus its 1-based position, so a two-monitor layout gets M1 and M2, and
// equal rectangle orders give equal names.
ScreenLayout Layout(std::initializer_list<ScreenRect> rects) {
    ScreenLayout layout;
    for (const ScreenRect& rect : rects)
        layout.monitors.push_back({"M" + std::to_string(layout.monitors.size() + 1), rect});
    return layout;
}

struct BoundsCase {
    const char* name;
    ScreenLayout layout;
    ScreenRect bounds;
};

// Without this, gtest prints a failing parameter as raw bytes; here it prints just the case name.
void PrintTo(const BoundsCase& c, std::ostream* out) {
    *out << c.name;
}

class LayoutBoundsTest : public testing::TestWithParam<BoundsCase> {};

TEST_P(LayoutBoundsTest, TheBoundingBoxHoldsEveryMonitorAndNoMore) {
    const ScreenRect bounds = GetParam().layout.Bounds();
    EXPECT_EQ(bounds, GetParam().bounds);
    // width() and height() must agree with Bounds(), not be computed some other way.
    EXPECT_EQ(GetParam().layout.width(), bounds.width);
    EXPECT_EQ(GetParam().layout.height(), bounds.height);
}

// Worked case LeftOfAndAboveTheOrigin: left -1280, top -200, right max(1920, 0) = 1920, bottom
// max(1080, -200+1024) = 1080, giving width 3200 and height 1280. FarApartNoOverflow reaches
// 65535+65535+65535 = 196605, so the fields must hold values above 65535.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutBoundsTest,
    testing::Values(
        BoundsCase{"NoMonitor", {}, {0, 0, 0, 0}},
        BoundsCase{"OneMonitor", ScreenLayout::Single(1920, 1080), {0, 0, 1920, 1080}},
        BoundsCase{"OneMonitorAwayFromTheOrigin", Layout({{100, 50, 800, 600}}), {100, 50, 800, 600}},
        BoundsCase{"SideBySideOfDifferentHeights",
                   Layout({{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}}),
                   {0, 0, 3200, 1080}},
        BoundsCase{"LeftOfAndAboveTheOrigin",
                   Layout({{0, 0, 1920, 1080}, {-1280, -200, 1280, 1024}}),
                   {-1280, -200, 3200, 1280}},
        BoundsCase{
            "MirrorsOverlapExactly", Layout({{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}), {0, 0, 1920, 1080}},
        BoundsCase{
            "APartlyOverlappingMirror", Layout({{0, 0, 1920, 1080}, {0, 0, 1280, 1024}}), {0, 0, 1920, 1080}},
        BoundsCase{"AGapBetweenThem", Layout({{0, 0, 800, 600}, {1000, 300, 640, 480}}), {0, 0, 1640, 780}},
        BoundsCase{"StackedWithAGapAbove",
                   Layout({{0, 500, 1024, 768}, {0, 1400, 1024, 768}}),
                   {0, 500, 1024, 1668}},
        BoundsCase{"FarApartNoOverflow",
                   Layout({{-65535, -65535, 65535, 65535}, {65535, 65535, 65535, 65535}}),
                   {-65535, -65535, 196605, 196605}}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

struct CompareCase {
    const char* name;
    ScreenLayout stored;
    ScreenLayout read;
    bool same;
};

void PrintTo(const CompareCase& c, std::ostream* out) {
    *out << c.name;
}

class SameCompositionTest : public testing::TestWithParam<CompareCase> {};

// Both argument orders are checked, so SameComposition must be symmetric.
TEST_P(SameCompositionTest, OnlyAChangeThatAltersTheWallpaperCounts) {
    EXPECT_EQ(SameComposition(GetParam().stored, GetParam().read), GetParam().same);
    EXPECT_EQ(SameComposition(GetParam().read, GetParam().stored), GetParam().same);
}

// Only the first monitor is renamed; at() throws on an empty layout.
ScreenLayout Named(ScreenLayout layout, const char* name) {
    layout.monitors.at(0).name = name;
    return layout;
}

// With one monitor only the size counts, so moving or renaming it keeps the composition. With two,
// positions and order count: SwappedPrimary has the same rectangles in the other order and
// differs. An empty stored layout never matches.
INSTANTIATE_TEST_SUITE_P(
    Changes, SameCompositionTest,
    testing::Values(
        CompareCase{"SameSize", ScreenLayout::Single(1920, 1080), ScreenLayout::Single(1920, 1080), true},
        CompareCase{"OtherWidth", ScreenLayout::Single(1920, 1080), ScreenLayout::Single(1280, 1080), false},
        CompareCase{"OtherHeight", ScreenLayout::Single(1920, 1080), ScreenLayout::Single(1920, 1200), false},
        // One monitor: as before, only the size counts.
        CompareCase{"OneMonitorRenamedOrMoved", ScreenLayout::Single(1920, 1080),
                    Named(Layout({{50, 50, 1920, 1080}}), "DP-1"), true},
        CompareCase{"NothingReadYet", {}, ScreenLayout::Single(1920, 1080), false},
        CompareCase{"PluggedIn", ScreenLayout::Single(1920, 1080),
                    Layout({{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}}), false},
        CompareCase{"Unplugged", Layout({{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}}),
                    Layout({{0, 0, 1920, 1080}}), false},
        CompareCase{"Rearranged", Layout({{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}}),
                    Layout({{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}}), false},
        CompareCase{"SwappedPrimary", Layout({{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}}),
                    Layout({{1920, 0, 1280, 1024}, {0, 0, 1920, 1080}}), false},
        CompareCase{"Unchanged", Layout({{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}}),
                    Layout({{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}}), true}),
    [](const testing::TestParamInfo<CompareCase>& info) { return std::string(info.param.name); });

// Bytes other than letters, digits, '-', '.' and '_' become '_', one per byte, so the two
// non-ASCII bytes give "DP__" and "/" gives "_". An empty name becomes its 1-based position, here
// 4. "a b:c" turns into "a_b_c" first, so the real "a_b_c" that follows gets "-2".
TEST(MonitorBitmapNames, NamesAreSafeForAFileAndNeverRepeat) {
    ScreenLayout layout;
    for (const char* name : {"HDMI-A-1", "eDP.1", "../../etc/passwd", "", "a b:c", "a_b_c", "DP\xC3\xA9"})
        layout.monitors.push_back({name, {0, 0, 10, 10}});
    EXPECT_EQ(
        MonitorBitmapNames(layout),
        (std::vector<std::string>{"Orviascape-HDMI-A-1.bmp", "Orviascape-eDP.1.bmp",
                                  "Orviascape-.._.._etc_passwd.bmp", "Orviascape-4.bmp",
                                  "Orviascape-a_b_c.bmp", "Orviascape-a_b_c-2.bmp", "Orviascape-DP__.bmp"}));
}

} // namespace
