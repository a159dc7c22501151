/*
 * Tests the typed settings helpers against an in-memory backend, with a manual clock and the time
 * zone fixed to UTC. Reads fall back to defaults without writing anything, values outside the
 * allowed ranges read as defaults, and timestamps are stored as twelve-character local
 * YYYYMMDDhhmm text. Check-time reads are clamped to the clock's now, while the change time is
 * not. The fixture's store() plants raw text so malformed values can be read back.
 */
#include "manualclock.h"
#include "memorysettingsbackend.h"
#include "scopedtimezone.h"
#include "settingshelpers.h"
#include "settingstable.h"
#include "tempdir.h"

#include <gtest/gtest.h>

namespace {

const std::time_t kNow = 2000000000;         // 2033-05-18 03:33:20 UTC
const std::time_t kStampDefault = 978307200; // 2001-01-01 00:00 UTC

class SettingsHelpersTest : public testing::Test {
protected:
    // Members are built in declaration order, so UTC is in force before the others exist; it makes
    // stamps map to fixed epoch seconds.
    ScopedTimeZone m_zone{"UTC0"};
    IsolatedHome m_home;
    MemorySettingsBackend m_backend;
    ManualClock m_clock{kNow};

    void store(const TextSetting& setting, const std::string& text) {
        // This writes raw text and bypasses the typed Write, so invalid values can be planted.
        m_backend.writeText(setting.section, setting.name, text);
    }
    std::string stored(const TextSetting& setting) const {
        auto it = m_backend.values().find({setting.section, setting.name});
        // "<missing>" tells an absent key apart from a stored empty string.
        return it == m_backend.values().end() ? "<missing>" : it->second;
    }
};

TEST_F(SettingsHelpersTest, FreshAccountReadsDefaultsAndWritesNothing) {
    EXPECT_EQ(ReadLastNewVersionCheckTime(m_backend, m_clock), kStampDefault);
    EXPECT_EQ(ReadLastNewWallpaperCheckTime(m_backend, m_clock), kStampDefault);
    // Unlike the two check times, which default to 2001-01-01, the change time defaults to the
    // clock's now.
    EXPECT_EQ(ReadLastWallpaperChangeTime(m_backend, m_clock), kNow);
    EXPECT_EQ(ReadLastWallpaper(m_backend), (COVWallpaperPath{WPT_File, "", ""}));
    EXPECT_EQ(ReadStoredProfileName(m_backend), "Default");
    EXPECT_EQ(ReadVersionCheckDays(m_backend), 15);
    EXPECT_EQ(ReadVersionCheckTime(m_backend), 180);
    const std::string home = m_home.home().string();
    EXPECT_EQ(ReadAddWallpapersFolder(m_backend), home + "/Documents");
    EXPECT_EQ(ReadClipboardImagesFolder(m_backend), home + "/Pictures");
    EXPECT_EQ(ReadBackupFolder(m_backend), home + "/Desktop");
    EXPECT_EQ(Read(m_backend, kWallpaperRotationEveryDayMinutes), 360);
    EXPECT_EQ(Read(m_backend, kDesktopBackend), "");
    EXPECT_EQ(Read(m_backend, kFirstTimeCloseDialogShow), 1);
    // Even reading defaults must not write a single key.
    EXPECT_EQ(m_backend.writeCount(), 0);
    EXPECT_TRUE(m_backend.values().empty());
}

TEST_F(SettingsHelpersTest, VersionCheckDaysKeepsOnlyTheOfferedIntervals) {
    // Only 7, 15, 30 and 60 are kept; anything else, including 10, "7.5" and a number too big for
    // int32, reads as 15.
    const std::pair<const char*, int32_t> cases[] = {
        {"7", 7},   {"15", 15}, {"30", 30}, {"60", 60}, {"10", 15},  {"0", 15},
        {"-7", 15}, {"61", 15}, {"x", 15},  {"", 15},   {"7.5", 15}, {"99999999999", 15}};
    for (auto [text, expected] : cases) {
        m_backend.writeText(kNumXDays.section, kNumXDays.name, text);
        EXPECT_EQ(ReadVersionCheckDays(m_backend), expected) << "stored " << text;
    }
}

TEST_F(SettingsHelpersTest, WallpaperSequenceOutsideTheFourOrdersReadsAsRandom) {
    // Only 1 to 4 are kept; everything else, including INT32_MAX, reads as 1.
    const std::pair<const char*, int32_t> cases[] = {
        {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 1}, {"0", 1}, {"-1", 1}, {"x", 1}, {"2147483647", 1}};
    for (auto [text, expected] : cases) {
        m_backend.writeText(kWallpaperSequence.section, kWallpaperSequence.name, text);
        EXPECT_EQ(ReadWallpaperSequence(m_backend), expected) << "stored " << text;
    }
}

TEST_F(SettingsHelpersTest, CheckTimesInTheFutureReadAsNow) {
    using CheckTimeReader = std::time_t (*)(SettingsBackend&, const Clock&);
    const std::pair<const TextSetting*, CheckTimeReader> readers[] = {
        {&kLastNewVersionCheckTime, ReadLastNewVersionCheckTime},
        {&kLastNewWallpaperCheckTime, ReadLastNewWallpaperCheckTime}};
    for (auto [setting, read] : readers) {
        m_clock.set(kNow);
        // "203305180334" is 03:34:00, which is 40 s after kNow (03:33:20), so it is clamped to
        // now.
        store(*setting, "203305180334"); // a minute after now: the clock was set back
        EXPECT_EQ(read(m_backend, m_clock), kNow) << setting->name;
        store(*setting, "203305180300");
        // 03:00:00 is 33 min 20 s before now, that is 2000 s.
        EXPECT_EQ(read(m_backend, m_clock), kNow - 2000) << setting->name;
        store(*setting, "20330518033"); // 11 characters
        // A stamp that cannot be parsed reads as now.
        EXPECT_EQ(read(m_backend, m_clock), kNow) << setting->name;
        m_clock.set(kNow + 86400);
        store(*setting, "203305180334");
        // One day later the same stamp lies in the past and is kept, giving kNow + 40.
        EXPECT_EQ(read(m_backend, m_clock), kNow + 40) << setting->name;
    }
}

TEST_F(SettingsHelpersTest, ChangeTimeReadsAsStored) {
    // No clamping here: a change time after now is returned as stored, while unparseable or
    // pre-1970 stamps read as now.
    const std::pair<const char*, std::time_t> cases[] = {
        {"203305180334", kNow + 40},     // after now: kept
        {"200101010000", kStampDefault}, // twelve characters
        {"20010101000", kNow},           // eleven characters
        {"196912312359", kNow},          // before 1970
        {"", kNow},
    };
    for (auto [text, expected] : cases) {
        store(kLastWallpaperChangeTime, text);
        EXPECT_EQ(ReadLastWallpaperChangeTime(m_backend, m_clock), expected) << "stored " << text;
    }
}

TEST_F(SettingsHelpersTest, StampsAreWrittenInTheStoredFormat) {
    const std::time_t moment = 1721039400; // 2024-07-15 10:30 UTC
    EXPECT_TRUE(WriteLastNewVersionCheckTime(m_backend, moment));
    EXPECT_TRUE(WriteLastNewWallpaperCheckTime(m_backend, moment + 60));
    EXPECT_TRUE(WriteLastWallpaperChangeTime(m_backend, moment + 120));
    // The stamps keep only the minute: moment + 60 becomes 10:31 and moment + 120 becomes 10:32.
    EXPECT_EQ(stored(kLastNewVersionCheckTime), "202407151030");
    EXPECT_EQ(stored(kLastNewWallpaperCheckTime), "202407151031");
    EXPECT_EQ(stored(kLastWallpaperChangeTime), "202407151032");
    EXPECT_EQ(ReadLastWallpaperChangeTime(m_backend, m_clock), moment + 120);
}

TEST_F(SettingsHelpersTest, LastWallpaperRoundTripsAsAFile) {
    const COVWallpaperPath written{WPT_Folder, "Ünïcode & Co", "/home/u/Pictures/a b/c.jpg"};
    // Only the path and category are stored, not the type: a WPT_Folder record reads back as
    // WPT_File.
    EXPECT_TRUE(WriteLastWallpaper(m_backend, written));
    EXPECT_EQ(stored(kLastWallpaperPathFile), written.Path);
    EXPECT_EQ(stored(kLastWallpaperPathCategory), written.Category);
    EXPECT_EQ(ReadLastWallpaper(m_backend), (COVWallpaperPath{WPT_File, written.Category, written.Path}));
}

TEST_F(SettingsHelpersTest, FailedWritesReportFalse) {
    // With writes failing, each writer returns false and no key is left behind.
    m_backend.setFailWrites(true);
    EXPECT_FALSE(WriteLastWallpaper(m_backend, {WPT_File, "c", "/p.jpg"}));
    EXPECT_FALSE(WriteLastWallpaperChangeTime(m_backend, kNow));
    EXPECT_FALSE(Write(m_backend, kWallpaperSequence, 2));
    EXPECT_TRUE(m_backend.values().empty());
}

TEST_F(SettingsHelpersTest, StoredValuesWinOverDefaults) {
    Write(m_backend, kCurrentUserProfile, "Work");
    // Zero is a real stored value and wins over the 180 default.
    Write(m_backend, kCheckTime, 0);
    Write(m_backend, kAddWallpapersLastPath, "/srv/add");
    Write(m_backend, kClipboardImagesTargetFolderLastPath, "/srv/clips");
    Write(m_backend, kBackupTargetFolderLastPath, "/srv/backup");
    EXPECT_EQ(ReadStoredProfileName(m_backend), "Work");
    EXPECT_EQ(ReadVersionCheckTime(m_backend), 0);
    EXPECT_EQ(ReadAddWallpapersFolder(m_backend), "/srv/add");
    EXPECT_EQ(ReadClipboardImagesFolder(m_backend), "/srv/clips");
    EXPECT_EQ(ReadBackupFolder(m_backend), "/srv/backup");
}

TEST_F(SettingsHelpersTest, FolderDefaultsFollowTheUserDirsFile) {
    // $HOME in user-dirs.dirs is expanded; Desktop, which the file leaves out, keeps its default,
    // and none of these reads writes.
    WriteFileBytes(m_home.configHome() / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
                                                           "XDG_PICTURES_DIR=\"/data/Bilder\"\n");
    const std::string home = m_home.home().string();
    EXPECT_EQ(ReadAddWallpapersFolder(m_backend), home + "/Dokumente");
    EXPECT_EQ(ReadClipboardImagesFolder(m_backend), "/data/Bilder");
    EXPECT_EQ(ReadBackupFolder(m_backend), home + "/Desktop");
    EXPECT_EQ(m_backend.writeCount(), 0);
}

TEST_F(SettingsHelpersTest, MinutesOfDayOutsideTheDayReadAsTheSettingsDefault) {
    // ReadMinutesOfDay keeps 0 to 1439 (24 × 60 = 1440 minutes); anything else reads as the
    // setting's own default, 360 or 180.
    struct Case {
        const char* stored; // nullptr: nothing stored
        int32_t nuvora;
        int32_t versionCheck;
    };
    const Case cases[] = {
        {nullptr, 360, 180}, {"0", 0, 0},      {"1110", 1110, 1110}, {"1439", 1439, 1439},
        {"1440", 360, 180},  {"-1", 360, 180}, {"99999", 360, 180},  {"six", 360, 180},
    };
    for (const Case& c : cases) {
        // A fresh backend per case keeps values from the previous case away from the nullptr case.
        MemorySettingsBackend backend;
        if (c.stored) {
            backend.writeText(kNuvoraEveryDayMinutes.section, kNuvoraEveryDayMinutes.name, c.stored);
            backend.writeText(kCheckTime.section, kCheckTime.name, c.stored);
        }
        EXPECT_EQ(ReadMinutesOfDay(backend, kNuvoraEveryDayMinutes), c.nuvora) << (c.stored ? c.stored : "-");
        EXPECT_EQ(ReadMinutesOfDay(backend, kCheckTime), c.versionCheck) << (c.stored ? c.stored : "-");
    }
}

} // namespace
