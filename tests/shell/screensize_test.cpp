/*
 * Checks the two ways a ScreenLayout is built. ParseMonitorLayout reads a comma-separated list of
 * WIDTHxHEIGHT+X+Y monitors, and LayoutOfScreens reads the screens Qt reports. The parse cases
 * form a table run through a value-parameterized test: a valid text must give monitors named "1",
 * "2" and so on in text order, while an invalid one only has to return false. The layout test
 * starts a QGuiApplication on the offscreen platform, configured from a JSON file, and expects the
 * primary screen first and then the others ordered by x.
 */
#include "screensize.h"

#include "tempdir.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace {

struct MonitorsCase {
    const char* text;
    bool good;
    std::vector<ScreenRect> rects;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is named by its
// text rather than by a dump of the struct's bytes.
void PrintTo(const MonitorsCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class ParseMonitorLayoutTest : public testing::TestWithParam<MonitorsCase> {};

TEST_P(ParseMonitorLayoutTest, ReadsMonitorsNamedInTheOrderGiven) {
    const MonitorsCase& c = GetParam();
    ScreenLayout layout;
    ASSERT_EQ(ParseMonitorLayout(c.text, layout), c.good);
    if (!c.good)
        return;
    ASSERT_EQ(layout.monitors.size(), c.rects.size());
    for (size_t i = 0; i < c.rects.size(); ++i) {
        // A monitor's name is its 1-based position as text, so the first rectangle parsed is named
        // "1", whatever its coordinates.
        EXPECT_EQ(layout.monitors[i].name, std::to_string(i + 1));
        EXPECT_EQ(layout.monitors[i].rect, c.rects[i]) << i;
    }
}

// Every field is accepted up to 65535, the separator may be 'x' or 'X', and offsets may take
// either sign. Any field of 65536, a zero or negative size, doubled signs, spaces, a missing or
// extra field, a stray comma or another separator makes the whole text fail.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseMonitorLayoutTest,
    testing::Values(
        MonitorsCase{"1920x1080+0+0", true, {{0, 0, 1920, 1080}}},
        MonitorsCase{"1920x1080+0+0,1280x1024+1920+56", true, {{0, 0, 1920, 1080}, {1920, 56, 1280, 1024}}},
        MonitorsCase{
            "1920X1080+0+0,1280x1024-1280-200", true, {{0, 0, 1920, 1080}, {-1280, -200, 1280, 1024}}},
        MonitorsCase{"800x600+0+0,800x600+0+0", true, {{0, 0, 800, 600}, {0, 0, 800, 600}}},
        MonitorsCase{"65535x65535+65535-65535", true, {{65535, -65535, 65535, 65535}}},
        MonitorsCase{"", false, {}}, MonitorsCase{"1920x1080", false, {}},
        MonitorsCase{"1920x1080+0", false, {}}, MonitorsCase{"1920x1080+0+0,", false, {}},
        MonitorsCase{",1920x1080+0+0", false, {}}, MonitorsCase{"1920x1080+0+0;800x600+0+0", false, {}},
        MonitorsCase{"0x1080+0+0", false, {}}, MonitorsCase{"1920x65536+0+0", false, {}},
        MonitorsCase{"1920x1080+65536+0", false, {}}, MonitorsCase{"1920x1080+-5+0", false, {}},
        MonitorsCase{"1920x1080++5+0", false, {}}, MonitorsCase{"1920x1080+0+0+0", false, {}},
        MonitorsCase{"1920x1080+ 1+0", false, {}}, MonitorsCase{"1920x1080+0x+0", false, {}},
        MonitorsCase{"-1920x1080+0+0", false, {}}));

TEST(LayoutOfScreens, ThePrimaryScreenComesFirstThenTheOthersFromLeftToRight) {
    // Qt's offscreen platform with the screens of a configuration file; the first is the primary.
    TempDir dir;
    WriteFileBytes(dir / "screens.json",
                   R"({"screens": [
                       {"name": "DP-1", "x": 1920, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96},
                       {"name": "HDMI-1", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96},
                       {"name": "eDP-1", "x": -1366, "y": 300, "width": 1366, "height": 768, "logicalDpi": 96}
                   ]})");
    // This must be set before the QGuiApplication below is constructed, because Qt picks its
    // platform plugin and reads the plugin's options at construction.
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + (dir / "screens.json").string()).c_str(), 1);
    int argc = 1;
    char name[] = "screensize_test";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    const ScreenLayout layout = LayoutOfScreens();
    // DP-1 comes first because it is listed first and so is primary, even though it lies furthest
    // right. Then eDP-1 (x = -1366) comes before HDMI-1 (x = 0).
    EXPECT_EQ(layout, (ScreenLayout{{{"DP-1", {1920, 0, 1280, 1024}},
                                     {"eDP-1", {-1366, 300, 1366, 768}},
                                     {"HDMI-1", {0, 0, 1920, 1080}}}}));
    // Cleared so that later tests in the same process do not start Qt on this configuration file.
    unsetenv("QT_QPA_PLATFORM");
}

} // namespace
