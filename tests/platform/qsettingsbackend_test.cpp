/*
 * Tests QSettingsBackend against a real settings file inside an IsolatedHome. Each test makes its
 * own home, so no file carries over from one test to the next. SettingsFile gives the path where
 * the backend's file is expected. InodeOf tells whether a write replaced the file or changed it in
 * place. The tests cover round trips, listing a section, strict integer parsing, byte-exact texts,
 * seeing outside changes, whole-file replacement, failure reports, batches, and refusal of
 * anything that is not a regular file.
 */
#include "qsettingsbackend.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The user-scope native-format path below the isolated config home; one test checks that QSettings
// itself picks this same path.
fs::path SettingsFile(const IsolatedHome& home) {
    return home.configHome() / "Tellbrook/Orviascape.conf";
}

// Gives 0 when stat fails, for example when the file is absent. Comparing the inode before and
// after a write shows whether the file was replaced by a new one or rewritten in place.
ino_t InodeOf(const fs::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(QSettingsBackend, ValuesRoundTripThroughTheUsersConfigFile) {
    IsolatedHome home;
    QSettingsBackend backend;
    // Before anything is written, reads give back the defaults passed in.
    EXPECT_EQ(backend.readInt("IntScheduleSequences", "WallpaperRotation", 2), 2);
    EXPECT_EQ(backend.readText("UserProfile", "CurrentUserProfile", "Default"), "Default");
    EXPECT_FALSE(fs::exists(home.configHome() / "Tellbrook")) << "reading must not create anything";

    EXPECT_TRUE(backend.writeInt("IntScheduleSequences", "WallpaperRotation", 3));
    // -2147483647 - 1 is INT32_MIN written as an int expression; the literal -2147483648 would
    // negate 2147483648, which does not fit in an int.
    EXPECT_TRUE(
        backend.writeInt("IntScheduleSequences", "WallpaperRotationEveryDayMinutes", -2147483647 - 1));
    EXPECT_TRUE(backend.writeText("UserProfile", "CurrentUserProfile", "Work"));
    // An empty section name ends up in QSettings' [General] group, as the check on the file text
    // below shows.
    EXPECT_TRUE(backend.writeInt("", "FirstTimeCloseDialogShow", 0));
    ASSERT_TRUE(fs::is_regular_file(SettingsFile(home)));

    EXPECT_EQ(backend.readInt("IntScheduleSequences", "WallpaperRotation", 2), 3);
    EXPECT_EQ(backend.readInt("IntScheduleSequences", "WallpaperRotationEveryDayMinutes", 360),
              -2147483647 - 1);
    EXPECT_EQ(backend.readText("UserProfile", "CurrentUserProfile", "Default"), "Work");
    EXPECT_EQ(backend.readInt("", "FirstTimeCloseDialogShow", 1), 0);
    // A name that was never written gives the default, even though its section exists.
    EXPECT_EQ(backend.readInt("IntScheduleSequences", "WallpaperSequence", 1), 1);

    const std::string file = ReadFileBytes(SettingsFile(home));
    // Checks the exact text in the file, so the on-disk format that other readers see stays fixed.
    EXPECT_NE(file.find("[IntScheduleSequences]\nWallpaperRotation=3\n"), std::string::npos) << file;
    EXPECT_NE(file.find("[UserProfile]\nCurrentUserProfile=Work\n"), std::string::npos) << file;
    EXPECT_NE(file.find("[General]\nFirstTimeCloseDialogShow=0\n"), std::string::npos) << file;
}

// Values named after monitors ("MonitorCategory-DP-1") are found again by listing the section.
TEST(QSettingsBackend, ListsTheValueNamesOfOneSection) {
    IsolatedHome home;
    QSettingsBackend backend;
    // With no file at all, the listing is empty.
    EXPECT_TRUE(backend.valueNames("Desktop").empty());
    EXPECT_TRUE(backend.writeText("Desktop", "MonitorCategory-DP-1", "Sea"));
    EXPECT_TRUE(backend.writeText("Desktop", "MonitorCategory-Built in 2", ""));
    EXPECT_TRUE(backend.writeInt("Desktop", "MonitorMode", 1));
    // A section whose name only starts with "Desktop" must not show up in the listing; only an
    // exact section match counts.
    EXPECT_TRUE(backend.writeInt("DesktopWallpapers", "Other", 1));
    EXPECT_TRUE(backend.writeInt("", "TopLevel", 1));
    std::vector<std::string> names = backend.valueNames("Desktop");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"MonitorCategory-Built in 2", "MonitorCategory-DP-1",
                                               "MonitorMode"}));
    // The empty section lists only top-level names, not the names of other groups.
    EXPECT_EQ(backend.valueNames(""), std::vector<std::string>{"TopLevel"});
}

TEST(QSettingsBackend, UsesTheFileQSettingsChoosesForTheApplication) {
    IsolatedHome home;
    QSettings native(QSettings::NativeFormat, QSettings::UserScope, "Tellbrook", "Orviascape");
    EXPECT_EQ(fs::path(native.fileName().toStdString()), SettingsFile(home));
}

// Only a decimal number that fits in 32 bits, with spaces around it allowed, is accepted.
// Everything else gives the default 15: plain text, trailing letters, 2147483648 (one past
// INT32_MAX), hex, an empty value and a fraction.
TEST(QSettingsBackend, IntegerThatIsNoThirtyTwoBitNumberReadsAsDefault) {
    IsolatedHome home;
    WriteFileBytes(SettingsFile(home), "[IntVersionUpdates]\n"
                                       "a=30\nb=-60\nc= 7 \n"
                                       "d=ten\ne=12abc\nf=2147483648\ng=0x10\nh=\ni=1.5\n");
    QSettingsBackend backend;
    const std::pair<const char*, int32_t> cases[] = {{"a", 30}, {"b", -60}, {"c", 7},  {"d", 15}, {"e", 15},
                                                     {"f", 15}, {"g", 15},  {"h", 15}, {"i", 15}};
    for (auto [name, expected] : cases)
        EXPECT_EQ(backend.readInt("IntVersionUpdates", name, 15), expected) << name;
}

TEST(QSettingsBackend, UnusualTextsSurviveTheFile) {
    // These texts hold characters that QSettings treats specially in its file format, plus byte
    // strings that are not valid UTF-8. Each must come back byte for byte.
    const std::string texts[] = {
        "/home/ü/Bilder/日本 € ; # = [x] \"quoted\", comma\\back\\slash",
        "  leading and trailing spaces  ",
        "line\nbreak\ttab",
        "@ByteArray(not really)",
        "%s %d $HOME",
        "",
        // File names are bytes: not UTF-8 at all, cut in the middle of a character, overlong.
        "/home/u/caf\xE9.jpg",
        "\xFF",
        "/pics/\xC3",
        "\xC0\xAF@ByteArray(x)",
    };
    fs::path written;
    {
        IsolatedHome home;
        QSettingsBackend backend;
        for (size_t i = 0; i < std::size(texts); ++i)
            ASSERT_TRUE(backend.writeText("IntWallpapers", "Text" + std::to_string(i), texts[i]));
        // The copy goes beside the home folder, named after it, so it sits outside the first home
        // when that home goes away at the end of the block.
        written = home.home().parent_path() / (home.home().filename().string() + ".conf");
        fs::copy_file(SettingsFile(home), written);
    }
    // Read in a second, fresh home from a copy of the file, so only the file's bytes carry the texts.
    IsolatedHome other;
    fs::create_directories(SettingsFile(other).parent_path());
    // Moves the copy to the exact place where the second home's backend looks for its file.
    fs::rename(written, SettingsFile(other));
    QSettingsBackend backend;
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(backend.readText("IntWallpapers", "Text" + std::to_string(i), "<missing>"), texts[i]) << i;
}

TEST(QSettingsBackend, ReadsSeeChangesMadeToTheFileMeanwhile) {
    IsolatedHome home;
    QSettingsBackend backend;
    ASSERT_TRUE(backend.writeText("UserProfile", "CurrentUserProfile", "Work"));
    EXPECT_EQ(backend.readText("UserProfile", "CurrentUserProfile", "Default"), "Work");
    // As another process (or the user) would change it.
    WriteFileBytes(SettingsFile(home), "[UserProfile]\nCurrentUserProfile=Holidays\n");
    // The backend picks up a change made directly to the file, so it keeps no stale copy between
    // reads.
    EXPECT_EQ(backend.readText("UserProfile", "CurrentUserProfile", "Default"), "Holidays");
    // A write keeps what others wrote to other values.
    WriteFileBytes(SettingsFile(home), "[UserProfile]\nCurrentUserProfile=Holidays and more\n");
    // The write must merge into what is on disk now. Writing from an earlier copy would lose
    // "Holidays and more".
    ASSERT_TRUE(backend.writeInt("Desktop", "AutoChange", 0));
    EXPECT_EQ(backend.readText("UserProfile", "CurrentUserProfile", "Default"), "Holidays and more");
    EXPECT_EQ(backend.readInt("Desktop", "AutoChange", 1), 0);
}

TEST(QSettingsBackend, WriteReplacesTheFileWholeAndLeavesNothingBehind) {
    IsolatedHome home;
    QSettingsBackend backend;
    ASSERT_TRUE(backend.writeInt("Desktop", "AutoChange", 0));
    // The file's inode is recorded after the first write has created the file.
    const ino_t before = InodeOf(SettingsFile(home));
    ASSERT_TRUE(backend.writeInt("Desktop", "AutoChange", 1));
    // A new inode means the second write put a fresh file in place of the old one.
    EXPECT_NE(InodeOf(SettingsFile(home)), before) << "the file was rewritten in place";
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(SettingsFile(home).parent_path()))
        names.push_back(entry.path().filename().string());
    // Exactly one entry is left in the folder, so no temporary file from the write remains.
    EXPECT_EQ(names, std::vector<std::string>{"Orviascape.conf"});
}

TEST(QSettingsBackend, FailedWriteReportsFalse) {
    IsolatedHome home;
    // A file where the settings folder belongs: the folder cannot be made, whoever runs the test.
    WriteFileBytes(home.configHome() / "Tellbrook", "not a folder");
    QSettingsBackend backend;
    EXPECT_FALSE(backend.writeInt("Desktop", "AutoChange", 0));
    EXPECT_FALSE(backend.writeText("UserProfile", "CurrentUserProfile", "Work"));
}

// A batch's writes are read back at once, by any backend object, and reach the file together at the
// outermost end, in one rewrite; its end says whether they could be stored.
TEST(QSettingsBackend, ABatchStoresItsWritesTogetherAtItsEnd) {
    IsolatedHome home;
    QSettingsBackend backend;
    ASSERT_TRUE(backend.writeInt("Desktop", "AutoChange", 0));
    const ino_t before = InodeOf(SettingsFile(home));
    {
        SettingsBatch outer(backend);
        EXPECT_TRUE(backend.writeText("UserProfile", "CurrentUserProfile", "Work"));
        {
            SettingsBatch inner(backend);
            EXPECT_TRUE(backend.writeInt("Desktop", "AutoChange", 1));
            // The removal inside the batch cancels the write just before it, so AutoChange never
            // reaches the file.
            EXPECT_TRUE(backend.removeValue("Desktop", "AutoChange"));
            EXPECT_TRUE(backend.writeInt("Desktop", "MonitorMode", 1));
            // The inner end reports true but stores nothing yet; only the outermost end writes the
            // file.
            EXPECT_TRUE(inner.end());
        }
        EXPECT_EQ(QSettingsBackend().readText("UserProfile", "CurrentUserProfile", "Default"), "Work");
        EXPECT_EQ(backend.readInt("Desktop", "AutoChange", 7), 7);
        EXPECT_EQ(backend.readInt("Desktop", "MonitorMode", 0), 1);
        // An unchanged inode shows that nothing was written while the batch was still open.
        EXPECT_EQ(InodeOf(SettingsFile(home)), before) << "the file was rewritten before the batch ended";
        EXPECT_TRUE(outer.end());
    }
    // The single rewrite happens when the outer batch ends.
    EXPECT_NE(InodeOf(SettingsFile(home)), before);
    const std::string file = ReadFileBytes(SettingsFile(home));
    EXPECT_NE(file.find("CurrentUserProfile=Work\n"), std::string::npos) << file;
    EXPECT_NE(file.find("MonitorMode=1\n"), std::string::npos) << file;
    EXPECT_EQ(file.find("AutoChange"), std::string::npos) << file;

    // The settings folder made a file meanwhile: the batch's end cannot store, and says so.
    SettingsBatch failing(backend);
    EXPECT_TRUE(backend.writeInt("Desktop", "AutoChange", 1));
    // The folder is replaced by a file after the batch has begun, so only the batch's end can
    // fail.
    fs::remove_all(home.configHome() / "Tellbrook");
    WriteFileBytes(home.configHome() / "Tellbrook", "not a folder");
    EXPECT_FALSE(failing.end());
}

TEST(QSettingsBackend, ASettingsFileThatIsNoRegularFileIsNeverOpened) {
    // A FIFO, a directory and a symlink to /dev/zero each stand where the file belongs. Opening
    // the FIFO for reading would block, and /dev/zero never ends. For each one, reads must give
    // the defaults and writes must fail.
    const std::function<void(const fs::path&)> makers[] = {
        [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
        [](const fs::path& path) { fs::create_directories(path / "inside"); },
        [](const fs::path& path) { fs::create_symlink("/dev/zero", path); },
    };
    for (const auto& make : makers) {
        // Each kind of object gets a fresh home.
        IsolatedHome home;
        fs::create_directories(SettingsFile(home).parent_path());
        make(SettingsFile(home));
        QSettingsBackend backend;
        EXPECT_EQ(backend.readInt("Desktop", "AutoChange", 7), 7);
        EXPECT_EQ(backend.readText("UserProfile", "CurrentUserProfile", "Default"), "Default");
        EXPECT_FALSE(backend.writeInt("Desktop", "AutoChange", 0));
        EXPECT_FALSE(backend.writeText("UserProfile", "CurrentUserProfile", "Work"));
    }
}

} // namespace
