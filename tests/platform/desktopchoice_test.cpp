/*
 * Checks how the desktop wallpaper backend is chosen. A parameterised test copies each ChoiceCase
 * row into a DesktopSession and compares what ChooseDesktopBackend returns and the reason it
 * gives. The remaining tests set real environment variables and a MemorySettingsBackend, call
 * CreateDesktopWallpaper, and check the name of the object it makes. For sway and for a session
 * where nothing fits, they also check what apply and remove report.
 */
#include "createdesktopwallpaper.h"

#include "memorysettingsbackend.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

namespace {

// One row of the table: the session as detected, the backend name expected, and a fragment the
// reason must contain. reasonMentions is read only when expected is empty.
struct ChoiceCase {
    const char* currentDesktop;
    bool wayland, sway, x11;
    const char* envBackend;
    const char* settingBackend;
    bool commandConfigured;
    const char* expected; // empty: nothing fits
    const char* reasonMentions;
};

// The rows pin down precedence. envBackend beats settingBackend ("file" over "x11"), and either
// beats the detected desktop ("x11" over GNOME). "auto" in either passes the choice on, and names
// match in any case ("KDE", "WLROOTS"). An unknown name fails with a reason naming its source. A
// set sway flag wins even with an empty desktop, a configured command beats the wlroots guess for
// an unrecognised Wayland desktop, and no display at all fails.
const ChoiceCase kChoices[] = {
    {"GNOME", true, false, true, "", "", false, "gnome", ""},
    {"ubuntu:GNOME", true, false, true, "", "", false, "gnome", ""},
    {"Budgie:GNOME", false, false, true, "", "", false, "gnome", ""},
    {"Unity", false, false, true, "", "", false, "gnome", ""},
    {"GNOME-Flashback:GNOME", false, false, true, "", "", false, "gnome", ""},
    {"KDE", true, false, true, "", "", false, "kde", ""},
    {"kde", false, false, true, "", "", false, "kde", ""},
    {"XFCE", false, false, true, "", "", false, "xfce", ""},
    {"X-Cinnamon", false, false, true, "", "", false, "cinnamon", ""},
    {"MATE", false, false, true, "", "", false, "mate", ""},
    {"sway", true, true, false, "", "", false, "sway", ""},
    {"LXQt", false, false, true, "", "", false, "lxqt", ""},
    {"Unknown:Other", false, false, true, "", "", false, "x11", ""},
    {"", false, false, true, "", "", false, "x11", ""},
    {"Unknown", false, false, false, "", "", false, "", "neither WAYLAND_DISPLAY nor DISPLAY"},
    {"", false, false, false, "", "", false, "", "no desktop recognised"},
    {"", true, true, true, "", "", false, "sway", ""},
    {"Hyprland", true, false, true, "", "", false, "hyprland", ""},
    {"river", true, false, false, "", "", false, "wlroots", ""},
    {"LabWC:wlroots", true, false, true, "", "", false, "wlroots", ""},
    {"", true, false, false, "", "", false, "wlroots", ""},
    {"Unknown", true, false, true, "", "", false, "wlroots", ""},
    {"Unknown", true, false, true, "", "", true, "command", ""},
    {"", true, false, true, "", "WLROOTS", false, "wlroots", ""},
    {"GNOME", true, false, true, "", "x11", false, "x11", ""},
    {"GNOME", true, false, true, "", "auto", false, "gnome", ""},
    {"GNOME", true, false, true, "file", "x11", false, "file", ""},
    {"GNOME", true, false, true, "KDE", "", false, "kde", ""},
    {"GNOME", true, false, true, "auto", "mate", false, "mate", ""},
    {"GNOME", true, false, true, "bogus", "x11", false, "", "ORVIASCAPE_DESKTOP"},
    {"GNOME", true, false, true, "", "bogus", false, "", "setting Backend"},
};

// gtest finds this overload and prints a failing row as its desktop and expected name instead of
// its raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << '"' << c.currentDesktop << "\" -> \"" << c.expected << '"';
}

class DesktopChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(DesktopChoiceTest, PicksTheBackend) {
    const ChoiceCase& c = GetParam();
    DesktopSession session;
    session.currentDesktop = c.currentDesktop;
    session.wayland = c.wayland;
    session.sway = c.sway;
    session.x11 = c.x11;
    session.envBackend = c.envBackend;
    session.settingBackend = c.settingBackend;
    session.commandConfigured = c.commandConfigured;
    std::string reason;
    EXPECT_EQ(ChooseDesktopBackend(session, &reason), c.expected);
    // A chosen backend must come with an empty reason; a failure must explain itself with the
    // row's fragment.
    if (*c.expected)
        EXPECT_EQ(reason, "");
    else
        EXPECT_NE(reason.find(c.reasonMentions), std::string::npos) << reason;
}

// Each test is named "Case<index>_<expected>". For example, row 14 (Unknown with no display)
// becomes Case14_none. "none" stands in the name for an empty expected string, so no name ends in
// an underscore.
INSTANTIATE_TEST_SUITE_P(Table, DesktopChoiceTest, testing::ValuesIn(kChoices),
                         [](const testing::TestParamInfo<ChoiceCase>& info) {
                             return "Case" + std::to_string(info.index) + "_" +
                                    (*info.param.expected ? info.param.expected : "none");
                         });

// Sets the session's variables for one test and restores nothing: every test runs in a process of its own.
void SetSession(const char* desktop, const char* display, const char* override) {
    setenv("XDG_CURRENT_DESKTOP", desktop, 1);
    // The Wayland compositor variables are always cleared, so a test turns them on only by setting
    // them itself afterwards.
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SWAYSOCK");
    unsetenv("HYPRLAND_INSTANCE_SIGNATURE");
    if (display)
        setenv("DISPLAY", display, 1);
    else
        unsetenv("DISPLAY");
    // ORVIASCAPE_DESKTOP is the variable the table calls envBackend; a bogus value there fails
    // with a reason that names it.
    if (override)
        setenv("ORVIASCAPE_DESKTOP", override, 1);
    else
        unsetenv("ORVIASCAPE_DESKTOP");
}

// XFCE is detected with no override. A Backend setting in group Desktop then wins over detection,
// and the environment variable then wins over the setting.
TEST(CreateDesktopWallpaper, ReadsTheEnvironmentAndTheSettingWithTheEnvironmentFirst) {
    MemorySettingsBackend settings;
    SetSession("XFCE", ":9", nullptr);
    EXPECT_EQ(CreateDesktopWallpaper(settings)->name(), "xfce");
    settings.writeText("Desktop", "Backend", "x11");
    EXPECT_EQ(CreateDesktopWallpaper(settings)->name(), "x11");
    SetSession("XFCE", ":9", "file");
    EXPECT_EQ(CreateDesktopWallpaper(settings)->name(), "file");
    // The file backend's apply reports success even for a bitmap in a folder that does not exist.
    EXPECT_TRUE(CreateDesktopWallpaper(settings)->apply("/nowhere/Orviascape.bmp"));
}

// Each variable changes the choice: WAYLAND_DISPLAY alone gives wlroots,
// HYPRLAND_INSTANCE_SIGNATURE gives hyprland, and SWAYSOCK gives sway.
TEST(CreateDesktopWallpaper, WaylandCompositorsAreToldApartByTheirVariables) {
    MemorySettingsBackend settings;
    SetSession("", nullptr, nullptr);
    setenv("WAYLAND_DISPLAY", "wayland-1", 1);
    EXPECT_EQ(CreateDesktopWallpaper(settings)->name(), "wlroots");
    setenv("HYPRLAND_INSTANCE_SIGNATURE", "abc_123", 1);
    EXPECT_EQ(CreateDesktopWallpaper(settings)->name(), "hyprland");
    unsetenv("HYPRLAND_INSTANCE_SIGNATURE");
    setenv("SWAYSOCK", "/run/user/1000/sway-ipc.sock", 1);
    EXPECT_EQ(CreateDesktopWallpaper(settings)->name(), "sway");
    settings.writeText("Desktop", "Command", "setter %f");
    // With SWAYSOCK gone, no compositor variable remains, and the configured Command setting is
    // chosen instead of wlroots.
    unsetenv("SWAYSOCK");
    EXPECT_EQ(CreateDesktopWallpaper(settings)->name(), "command");
}

// PATH is only the empty folder bin. The first object therefore finds neither swaybg nor swaymsg,
// and its apply fails while starting swaymsg. Once a swaybg script exists, the error quotes what
// that script printed, without its bracketed prefix.
TEST(CreateDesktopWallpaper, SwayTakesSwaybgWhenItIsInstalledAndSwaymsgOtherwise) {
    IsolatedHome home;
    TempDir bin;
    MemorySettingsBackend settings;
    SetSession("sway", nullptr, nullptr);
    setenv("WAYLAND_DISPLAY", "wayland-1", 1);
    setenv("SWAYSOCK", (bin / "sway.sock").c_str(), 1);
    setenv("PATH", bin.str().c_str(), 1);
    const auto swaymsg = CreateDesktopWallpaper(settings);
    EXPECT_FALSE(swaymsg->apply("/p/Orviascape.bmp"));
    // rfind with position 0 tests for a prefix; the rest of the message is the reason swaymsg
    // could not be started.
    EXPECT_EQ(swaymsg->lastError().rfind("Desktop backend \"sway\": cannot start swaymsg", 0), 0u)
        << swaymsg->lastError();

    // A swaybg that cannot reach the compositor says so and ends. (Its words hold no "fail": a
    // failure it told before ending would be reported as such, whichever came first.)
    WriteFileBytes(bin / "swaybg", "#!/bin/sh\necho '[main.c:1] Unable to connect' >&2\nexit 1\n");
    // owner_all sets the execute bit; without it, the script on PATH could not be started.
    std::filesystem::permissions(bin / "swaybg", std::filesystem::perms::owner_all);
    const auto swaybg = CreateDesktopWallpaper(settings);
    EXPECT_EQ(swaybg->name(), "sway");
    EXPECT_FALSE(swaybg->apply("/p/Orviascape.bmp"));
    EXPECT_EQ(swaybg->lastError(), "Desktop backend \"sway\": swaybg ended at once: Unable to connect");
}

// Even when nothing fits, CreateDesktopWallpaper returns an object, named "none". Its apply and
// remove both fail, and their error carries the chooser's reason, which quotes
// XDG_CURRENT_DESKTOP.
TEST(CreateDesktopWallpaper, NothingFittingFailsWithTheReason) {
    MemorySettingsBackend settings;
    SetSession("Unknown", nullptr, nullptr);
    const auto desktop = CreateDesktopWallpaper(settings);
    EXPECT_EQ(desktop->name(), "none");
    EXPECT_FALSE(desktop->apply("/tmp/Orviascape.bmp"));
    EXPECT_NE(desktop->lastError().find("XDG_CURRENT_DESKTOP is \"Unknown\""), std::string::npos)
        << desktop->lastError();
    EXPECT_FALSE(desktop->remove());
    EXPECT_FALSE(desktop->lastError().empty());
}

} // namespace
