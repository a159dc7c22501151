/*
 * Tests COVDatabase's profile handling against real folders inside an isolated home. It covers
 * listing profiles, selecting the current one and storing it through a SettingsBackend, and
 * adding, copying, deleting and renaming profile folders. It also covers which names are valid,
 * the data-folder marker, restoring a backup, and monitor categories kept per profile. The fixture
 * initializes the database to get its data and profiles folders, and it keeps a
 * MemorySettingsBackend that SetCurrentProfile writes to. MakeSavedProfile writes a collection
 * whose second category is "In <name>", so SecondCategory tells which profile's data was loaded.
 * FolderSnapshot taken before and after shows that a refused operation changed nothing on disk.
 */
#include "covdatabase.h"

#include "memorysettingsbackend.h"
#include "profileswitch.h"
#include "settingstable.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

// Every .dat file these tests write starts with this header.
const std::string kHeader = "<FileInfo>\n\t<Version>1.0</Version>\n</FileInfo>\n";

// A Categories.dat holding All Categories and one category of the given name.
std::string CategoriesFile(const std::string& name) {
    // The first Category has an empty Name, the place of All Categories, so the named category is
    // always the second one.
    return kHeader +
           "<Categories>\n\t<Category>\n\t\t<Name></Name>\n\t</Category>\n\t<Category>\n\t\t<Name>" + name +
           "</Name>\n\t</Category>\n</Categories>\n";
}

// Every path below root with the content of each file ("<dir>" for folders, "-> target" for links).
class ProfilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The data and profiles folders are only taken after Initialize succeeds. The test of a
        // database that was never initialized shows that its folder operations refuse to act.
        ASSERT_TRUE(m_db.Initialize());
        m_data = m_db.GetDataFolder();
        m_profiles = m_db.GetProfilesFolder();
    }

    // A profile folder whose collection holds one category named after the profile.
    void MakeSavedProfile(const std::string& name) {
        WriteFileBytes(m_profiles / name / "Categories.dat", CategoriesFile("In " + name));
        WriteFileBytes(m_profiles / name / "Wallpapers.dat", kHeader + "<Wallpapers>\n</Wallpapers>\n");
        WriteFileBytes(m_profiles / name / "Effects.dat", kHeader + "<Effects>\n</Effects>\n");
    }

    // Reads the profile name that SetCurrentProfile last stored under kCurrentUserProfile.
    std::string StoredProfile() { return Read(m_settings, kCurrentUserProfile); }
    std::string SecondCategory() {
        // "(none)" stands for a collection holding only All Categories, which no loaded category
        // name can be confused with.
        return m_db.Categories().size() > 1 ? m_db.Categories()[1].Name : std::string("(none)");
    }

    // Declared before m_db, so the isolated home is built before the database and destroyed after
    // it.
    IsolatedHome m_home;
    COVDatabase m_db;
    MemorySettingsBackend m_settings;
    fs::path m_data;
    fs::path m_profiles;
};

TEST_F(ProfilesTest, EnumerateListsTheProfileFoldersSortedWithoutRegardToCase) {
    // Default is listed although this test never creates it. Order ignores case, and "Émile" comes
    // last because its first byte is above every ASCII letter.
    for (const char* name : {"winter", "Autumn", "summer", "Émile", "eve"})
        fs::create_directory(m_profiles / name);
    // A plain file in the profiles folder is not listed.
    WriteFileBytes(m_profiles / "notes.txt", "a file is no profile");
    // A folder made by other means under a name that no operation accepts is not offered.
    fs::create_directory(m_profiles / "bad\nname");
    ASSERT_TRUE(m_db.EnumerateProfiles());
    EXPECT_EQ(m_db.Profiles(),
              (std::vector<std::string>{"Autumn", "Default", "eve", "summer", "winter", "Émile"}));
}

TEST_F(ProfilesTest, SetCurrentProfileSelectsStoresAndLoads) {
    MakeSavedProfile("Summer");
    // Enumerating first puts Summer into the profile list before it is selected.
    ASSERT_TRUE(m_db.EnumerateProfiles());

    struct Case {
        std::string name;
        std::string selected;
        std::string category;
    };
    // An unknown name, the empty name, a path and a name with a newline all fall back to Default.
    const Case cases[] = {
        {"Summer", "Summer", "In Summer"},
        // Another spelling finds the folder; its own spelling is kept so that the folder is the one loaded.
        {"SUMMER", "Summer", "In Summer"},
        {"Winter", "Default", "Default"},
        {"", "Default", "Default"},
        {"../Profiles/Summer", "Default", "Default"},
        {"Summer\n", "Default", "Default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Returns true even when it falls back, and it both stores and loads whichever profile it
        // selected.
        EXPECT_TRUE(m_db.SetCurrentProfile(c.name, m_settings));
        EXPECT_EQ(m_db.GetCurrentProfile(), c.selected);
        EXPECT_EQ(StoredProfile(), c.selected);
        EXPECT_EQ(SecondCategory(), c.category);
    }
}

TEST_F(ProfilesTest, SetCurrentProfilePrefersTheExactSpelling) {
    // The two folders can exist together only where folder names keep letter case. Each spelling
    // then selects its own folder, not the first case-blind match.
    MakeSavedProfile("summer");
    MakeSavedProfile("Summer");
    ASSERT_TRUE(m_db.EnumerateProfiles());
    for (const std::string name : {"summer", "Summer"}) {
        ASSERT_TRUE(m_db.SetCurrentProfile(name, m_settings));
        EXPECT_EQ(m_db.GetCurrentProfile(), name);
        EXPECT_EQ(SecondCategory(), "In " + name);
    }
}

TEST_F(ProfilesTest, AProfileWhoseFolderVanishedFallsBackToDefault) {
    MakeSavedProfile("Summer");
    ASSERT_TRUE(m_db.EnumerateProfiles());
    fs::remove_all(m_profiles / "Summer");
    // The name is still in the list but its folder is gone. The call reports false, yet it still
    // selects, stores and loads Default, and it does not recreate the folder.
    EXPECT_FALSE(m_db.SetCurrentProfile("Summer", m_settings));
    EXPECT_EQ(m_db.GetCurrentProfile(), "Default");
    EXPECT_EQ(StoredProfile(), "Default");
    EXPECT_EQ(SecondCategory(), "Default");
    EXPECT_FALSE(fs::exists(m_profiles / "Summer"));
}

// Settings that keep texts only as ASCII, as a store that cannot hold every byte might.
class AsciiSettingsBackend final : public SettingsBackend {
public:
    // Every call passes through to a MemorySettingsBackend, except writeText.
    int32_t readInt(const std::string& section, const std::string& name, int32_t defaultValue) override {
        return m_values.readInt(section, name, defaultValue);
    }
    bool writeInt(const std::string& section, const std::string& name, int32_t value) override {
        return m_values.writeInt(section, name, value);
    }
    std::string readText(const std::string& section, const std::string& name,
                         const std::string& defaultValue) override {
        return m_values.readText(section, name, defaultValue);
    }
    bool writeText(const std::string& section, const std::string& name, const std::string& value) override {
        // Each byte of 0x80 or above becomes '?', so such a text reads back different from what
        // was written.
        std::string ascii = value;
        for (char& c : ascii)
            c = static_cast<unsigned char>(c) < 0x80 ? c : '?';
        return m_values.writeText(section, name, ascii);
    }
    bool removeValue(const std::string& section, const std::string& name) override {
        return m_values.removeValue(section, name);
    }
    std::vector<std::string> valueNames(const std::string& section) override {
        return m_values.valueNames(section);
    }

private:
    MemorySettingsBackend m_values;
};

TEST_F(ProfilesTest, AProfileNameTheSettingsCannotKeepIsRefused) {
    // One name holds bytes above 0x7F, which this backend cannot keep; the other is plain ASCII.
    MakeSavedProfile("caf\xC3\xA9");
    MakeSavedProfile("plain");
    ASSERT_TRUE(m_db.EnumerateProfiles());
    AsciiSettingsBackend ascii;
    ASSERT_TRUE(m_db.SetCurrentProfile("plain", ascii));
    EXPECT_EQ(m_db.GetCurrentProfile(), "plain");
    // The stored name would read back changed, so the switch is refused. Default is selected,
    // stored and loaded instead.
    EXPECT_FALSE(m_db.SetCurrentProfile("caf\xC3\xA9", ascii));
    EXPECT_EQ(m_db.GetCurrentProfile(), "Default");
    EXPECT_EQ(Read(ascii, kCurrentUserProfile), "Default");
    EXPECT_EQ(SecondCategory(), "Default");
}

TEST_F(ProfilesTest, AddProfileCreatesAnEmptyListedFolder) {
    // Creates an empty folder and adds the name to the sorted list, with no EnumerateProfiles call
    // needed.
    EXPECT_TRUE(m_db.AddProfile("Summer"));
    EXPECT_TRUE(fs::is_directory(m_profiles / "Summer"));
    EXPECT_TRUE(fs::is_empty(m_profiles / "Summer"));
    EXPECT_EQ(m_db.Profiles(), (std::vector<std::string>{"Default", "Summer"}));

    // Refused when a folder or a plain file already has the name.
    EXPECT_FALSE(m_db.AddProfile("Summer"));
    WriteFileBytes(m_profiles / "Taken", "a file of that name");
    EXPECT_FALSE(m_db.AddProfile("Taken"));
    // Folder names differ in letter case here, so this is a profile of its own.
    EXPECT_TRUE(m_db.AddProfile("summer"));
    EXPECT_EQ(m_db.Profiles().size(), 3u);
}

TEST_F(ProfilesTest, CopyProfileCopiesTheDataFiles) {
    MakeSavedProfile("Summer");
    // Copies the three data files byte for byte and lists the new profile.
    ASSERT_TRUE(m_db.CopyProfile("Summer", "Winter"));
    for (const char* file : {"Categories.dat", "Wallpapers.dat", "Effects.dat"})
        EXPECT_EQ(ReadFileBytes(m_profiles / "Winter" / file), ReadFileBytes(m_profiles / "Summer" / file));
    EXPECT_EQ(m_db.Profiles(), (std::vector<std::string>{"Default", "Summer", "Winter"}));

    const auto before = FolderSnapshot(m_profiles);
    // Winter already exists, so the copy is refused and the snapshot shows that nothing under the
    // profiles folder changed.
    EXPECT_FALSE(m_db.CopyProfile("Default", "Winter"));
    EXPECT_EQ(FolderSnapshot(m_profiles), before);
}

TEST_F(ProfilesTest, CopyProfileCarriesTheMonitorsCategories) {
    MakeSavedProfile("Summer");
    ASSERT_TRUE(m_db.EnumerateProfiles());
    ASSERT_TRUE(m_db.SetCurrentProfile("Summer", m_settings));
    // The assignment is saved inside the current profile's folder as MonitorCategories.txt, which
    // CopyProfile copies along with the data files.
    m_db.SetMonitorCategory("HDMI-1", "In Summer");
    ASSERT_TRUE(m_db.SaveMonitorCategories());
    ASSERT_TRUE(m_db.CopyProfile("Summer", "Winter"));
    EXPECT_EQ(ReadFileBytes(m_profiles / "Winter" / "MonitorCategories.txt"),
              ReadFileBytes(m_profiles / "Summer" / "MonitorCategories.txt"));
    ASSERT_TRUE(m_db.SetCurrentProfile("Winter", m_settings));
    // After switching, the copy's file answers for HDMI-1, and a monitor with no entry gives an
    // empty category.
    EXPECT_EQ(m_db.GetMonitorCategory("HDMI-1"), "In Summer");
    EXPECT_EQ(m_db.GetMonitorCategory("DP-2"), "");
}

TEST_F(ProfilesTest, CopyOfAProfileNeverSavedFailsAndLeavesTheNewFolderListed) {
    // Default has no saved files, so the copy fails. The target folder was already created and
    // listed, which shows it is made before any file is copied.
    EXPECT_FALSE(m_db.CopyProfile("Default", "Copy"));
    EXPECT_TRUE(fs::is_directory(m_profiles / "Copy"));
    EXPECT_TRUE(fs::is_empty(m_profiles / "Copy"));
    EXPECT_EQ(m_db.Profiles(), (std::vector<std::string>{"Copy", "Default"}));

    // The first failing copy stops the rest.
    WriteFileBytes(m_profiles / "Partial" / "Categories.dat", CategoriesFile("x"));
    WriteFileBytes(m_profiles / "Partial" / "Effects.dat", "effects");
    // Partial lacks Wallpapers.dat. Categories.dat is copied and Effects.dat is not, so copying
    // runs Categories, Wallpapers, Effects in that order and stops at the first file that fails.
    EXPECT_FALSE(m_db.CopyProfile("Partial", "Partial copy"));
    EXPECT_TRUE(fs::exists(m_profiles / "Partial copy" / "Categories.dat"));
    EXPECT_FALSE(fs::exists(m_profiles / "Partial copy" / "Effects.dat"));
}

TEST_F(ProfilesTest, DeleteProfileRemovesTheFolderAndRebuildsTheList) {
    MakeSavedProfile("Summer");
    // Nested content, so the deletion has to remove the folder recursively.
    WriteFileBytes(m_profiles / "Summer" / "deep" / "er" / "file", "x");
    ASSERT_TRUE(m_db.EnumerateProfiles());
    ASSERT_EQ(m_db.Profiles().size(), 2u);
    EXPECT_TRUE(m_db.DeleteProfile("Summer"));
    EXPECT_FALSE(fs::exists(m_profiles / "Summer"));
    EXPECT_EQ(m_db.Profiles(), std::vector<std::string>{"Default"});
    // A second delete fails, since both the folder and the list entry are gone.
    EXPECT_FALSE(m_db.DeleteProfile("Summer"));
}

TEST_F(ProfilesTest, DeleteProfileRemovesLinksNotTheirTargets) {
    TempDir outside;
    WriteFileBytes(outside / "keep" / "precious.jpg", "picture");
    MakeSavedProfile("Summer");
    // Links inside a profile, plus a profile that is itself a link. The deletion has to remove the
    // links themselves without going into their targets.
    fs::create_directory_symlink(outside / "keep", m_profiles / "Summer" / "linked folder");
    fs::create_symlink(outside / "keep" / "precious.jpg", m_profiles / "Summer" / "linked file");
    // A whole profile that is a link to a folder elsewhere.
    fs::create_directory_symlink(outside.path(), m_profiles / "Elsewhere");
    ASSERT_TRUE(m_db.EnumerateProfiles());
    ASSERT_EQ(m_db.Profiles(), (std::vector<std::string>{"Default", "Elsewhere", "Summer"}));
    const auto outsideBefore = FolderSnapshot(outside.path());

    EXPECT_TRUE(m_db.DeleteProfile("Summer"));
    EXPECT_TRUE(m_db.DeleteProfile("Elsewhere"));
    // symlink_status checks the link itself, so a link whose target survives still counts as
    // present.
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_profiles / "Summer")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_profiles / "Elsewhere")));
    // Everything outside is left as it was, including the file both links pointed at.
    EXPECT_EQ(FolderSnapshot(outside.path()), outsideBefore);
    EXPECT_EQ(ReadFileBytes(outside / "keep" / "precious.jpg"), "picture");
}

TEST_F(ProfilesTest, RenameProfileMovesTheFolder) {
    MakeSavedProfile("Summer");
    ASSERT_TRUE(m_db.EnumerateProfiles());
    ASSERT_TRUE(m_db.SetCurrentProfile("Summer", m_settings));
    ASSERT_EQ(m_db.GetCurrentProfile(), "Summer");
    fs::create_directory(m_profiles / "Winter");

    // Refused when the new name's folder exists or the old one does not, and Summer's data stays
    // where it is.
    EXPECT_FALSE(m_db.RenameProfile("Summer", "Winter"));
    EXPECT_FALSE(m_db.RenameProfile("Spring", "Autumn"));
    EXPECT_TRUE(fs::exists(m_profiles / "Summer" / "Categories.dat"));

    // Not the current one: the current name stays.
    EXPECT_TRUE(m_db.RenameProfile("Winter", "Autumn"));
    EXPECT_EQ(m_db.GetCurrentProfile(), "Summer");

    // The current one: the new name is current in memory, the stored name is the caller's to write.
    EXPECT_TRUE(m_db.RenameProfile("Summer", "Holidays"));
    EXPECT_EQ(m_db.GetCurrentProfile(), "Holidays");
    // The renamed profile keeps "Summer" in the settings until SetCurrentProfile writes the new
    // name.
    EXPECT_EQ(StoredProfile(), "Summer");
    EXPECT_EQ(m_db.Profiles(), (std::vector<std::string>{"Autumn", "Default", "Holidays"}));
    // The file moved with the folder unchanged.
    EXPECT_EQ(ReadFileBytes(m_profiles / "Holidays" / "Categories.dat"), CategoriesFile("In Summer"));

    // A change of letter case alone is a rename to another folder name here.
    EXPECT_TRUE(m_db.RenameProfile("Holidays", "HOLIDAYS"));
    EXPECT_EQ(m_db.GetCurrentProfile(), "HOLIDAYS");
    // Selecting the current name again stores it and reloads the data from the renamed folder.
    ASSERT_TRUE(m_db.SetCurrentProfile(m_db.GetCurrentProfile(), m_settings));
    EXPECT_EQ(StoredProfile(), "HOLIDAYS");
    EXPECT_EQ(SecondCategory(), "In Summer");
}

TEST_F(ProfilesTest, RefusedNamesTouchNothing) {
    // Something for an escaping name to hit: the folder "../../etc" would reach.
    WriteFileBytes(m_data.parent_path() / "etc" / "passwd", "outside the profiles folder");
    MakeSavedProfile("Summer");
    ASSERT_TRUE(m_db.EnumerateProfiles());
    // The whole home is snapshotted, so a write anywhere in it, including outside the profiles
    // folder, is caught.
    const auto before = FolderSnapshot(m_home.home());

    // Refused: the empty name, "." and "..", anything with a slash, a newline, a tab, or one of
    // the other escaped bytes shown.
    const std::string names[] = {"",          ".",           "..",        "a/b",     "/",          "x\ny",
                                 "../../etc", "../Profiles", "tab\there", "del\x7f", "c1\xc2\x85", "Summer/"};
    for (const std::string& name : names) {
        SCOPED_TRACE(testing::PrintToString(name));
        EXPECT_FALSE(COVDatabase::IsValidProfileName(name));
        EXPECT_FALSE(m_db.AddProfile(name));
        EXPECT_FALSE(m_db.CopyProfile("Summer", name));
        EXPECT_FALSE(m_db.CopyProfile(name, "New"));
        EXPECT_FALSE(m_db.RenameProfile("Summer", name));
        EXPECT_FALSE(m_db.RenameProfile(name, "New"));
        EXPECT_FALSE(m_db.DeleteProfile(name));
        // No refused name finds a profile either, although Summer exists.
        EXPECT_EQ(m_db.FindProfile(name), nullptr);
    }
    EXPECT_EQ(FolderSnapshot(m_home.home()), before);
    // Accepted: spaces, non-ASCII letters, a leading dash, and dots other than the names "." and
    // "..".
    for (const std::string name : {"Summer", "a b", "ü", "..hidden", "x.y", "-dash"})
        EXPECT_TRUE(COVDatabase::IsValidProfileName(name)) << name;
}

TEST_F(ProfilesTest, OperationsBeforeInitializeTouchNothing) {
    // fresh is never initialized, so it has no folders to work in. Each call returns false and the
    // home stays unchanged.
    COVDatabase fresh;
    TempDir anywhere;
    const auto before = FolderSnapshot(m_home.home());
    EXPECT_FALSE(fresh.AddProfile("Summer"));
    EXPECT_FALSE(fresh.DeleteProfile("Summer"));
    EXPECT_FALSE(fresh.RestoreDataFolder(anywhere.str()));
    EXPECT_EQ(FolderSnapshot(m_home.home()), before);
}

TEST_F(ProfilesTest, IsDataFolderLooksForTheMarkerFile) {
    TempDir folder;
    // A folder without the marker, the empty path and a missing path all give false.
    EXPECT_FALSE(COVDatabase::IsDataFolder(folder.str()));
    EXPECT_FALSE(COVDatabase::IsDataFolder(""));
    EXPECT_FALSE(COVDatabase::IsDataFolder((folder / "missing").string()));
    WriteFileBytes(folder / "OrviascapeDataDir.dat", "");
    EXPECT_TRUE(COVDatabase::IsDataFolder(folder.str()));
    // Trailing slashes do not change the result, and the initialized data folder carries the
    // marker.
    EXPECT_TRUE(COVDatabase::IsDataFolder(folder.str() + "//"));
    EXPECT_TRUE(COVDatabase::IsDataFolder(m_data.string()));
}

TEST_F(ProfilesTest, RestoreDataFolderMergesAndOverwrites) {
    MakeSavedProfile("Summer");
    // Existing state the restore must overwrite (Default's categories) or leave alone (Summer and
    // a file of the data folder's own).
    WriteFileBytes(m_profiles / "Default" / "Categories.dat", "old default");
    WriteFileBytes(m_data / "local only.txt", "kept");

    TempDir backup;
    WriteFileBytes(backup / "OrviascapeDataDir.dat", "");
    WriteFileBytes(backup / "Profiles" / "Default" / "Categories.dat", "restored default");
    WriteFileBytes(backup / "Profiles" / "Winter" / "Categories.dat", CategoriesFile("In Winter"));
    WriteFileBytes(backup / "Profiles" / "Winter" / "sub" / "deep.txt", "deep");
    // The restore merges into the data folder. Files from the backup overwrite, new folders such
    // as Winter come in with their subfolders, and nothing absent from the backup is removed.
    EXPECT_TRUE(m_db.RestoreDataFolder(backup.str() + "/"));

    EXPECT_EQ(ReadFileBytes(m_profiles / "Default" / "Categories.dat"), "restored default");
    EXPECT_EQ(ReadFileBytes(m_profiles / "Winter" / "Categories.dat"), CategoriesFile("In Winter"));
    EXPECT_EQ(ReadFileBytes(m_profiles / "Winter" / "sub" / "deep.txt"), "deep");
    EXPECT_EQ(ReadFileBytes(m_profiles / "Summer" / "Categories.dat"), CategoriesFile("In Summer"));
    EXPECT_EQ(ReadFileBytes(m_data / "local only.txt"), "kept");
    EXPECT_TRUE(fs::exists(m_data / "OrviascapeDataDir.dat"));
}

TEST_F(ProfilesTest, RestoreDataFolderNeitherFollowsNorWritesThroughLinks) {
    TempDir outside;
    WriteFileBytes(outside / "target.txt", "outside");
    TempDir backup;
    WriteFileBytes(backup / "Profiles" / "Default" / "Effects.dat", "restored effects");
    // A link back to the backup's own root would loop if followed; a pipe would block a reader.
    fs::create_directory_symlink(backup.path(), backup / "Profiles" / "loop");
    fs::create_symlink(outside / "target.txt", backup / "Profiles" / "file link");
    ASSERT_EQ(::mkfifo((backup / "Profiles" / "pipe").c_str(), 0600), 0);
    // In the data folder, a link stands where the backup holds a file.
    fs::create_symlink(outside / "target.txt", m_profiles / "Default" / "Effects.dat");

    // Still returns true. The links and the pipe are skipped, not copied, and the link standing at
    // Effects.dat is replaced by a regular file without writing through to its target.
    EXPECT_TRUE(m_db.RestoreDataFolder(backup.str()));
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_profiles / "loop")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_profiles / "file link")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_profiles / "pipe")));
    EXPECT_FALSE(fs::is_symlink(m_profiles / "Default" / "Effects.dat"));
    EXPECT_EQ(ReadFileBytes(m_profiles / "Default" / "Effects.dat"), "restored effects");
    EXPECT_EQ(ReadFileBytes(outside / "target.txt"), "outside");
}

TEST_F(ProfilesTest, RestoreDataFolderReportsFailuresAndGoesOn) {
    TempDir backup;
    // The backup holds a file where the data folder holds a folder of the same name.
    WriteFileBytes(backup / "Profiles" / "Default" / "Categories.dat", "a file where a folder is");
    WriteFileBytes(backup / "Profiles" / "Default" / "Effects.dat", "restored effects");
    fs::create_directories(m_profiles / "Default" / "Categories.dat");
    // That item fails and the result is false, but the other file is still restored. A backup
    // folder that does not exist also gives false.
    EXPECT_FALSE(m_db.RestoreDataFolder(backup.str()));
    EXPECT_EQ(ReadFileBytes(m_profiles / "Default" / "Effects.dat"), "restored effects");
    EXPECT_FALSE(m_db.RestoreDataFolder((backup / "missing").string()));
}

} // namespace

// A monitor's category belongs to the profile: renaming or deleting a category in one profile leaves
// the other profile's monitors alone, and a switch brings each profile's own back. The values older
// versions kept for the whole program are taken over once, by the profile in use when they are found.
TEST_F(ProfilesTest, EachProfileKeepsItsOwnMonitorCategories) {
    // Home and Work get the same four categories, so any difference between them comes only from
    // monitor assignments.
    const std::string both = kHeader + "<Categories>\n\t<Category>\n\t\t<Name></Name>\n\t</Category>\n" +
                             "\t<Category>\n\t\t<Name>Sea</Name>\n\t</Category>\n\t<Category>\n\t\t<Name>Town"
                             "</Name>\n\t</Category>\n\t<Category>\n\t\t<Name>Hills</Name>\n\t</Category>\n"
                             "</Categories>\n";
    for (const char* profile : {"Home", "Work"})
        WriteFileBytes(m_profiles / profile / "Categories.dat", both);
    ASSERT_TRUE(m_db.EnumerateProfiles());
    // Values from older versions: one key per monitor in the Desktop section, with DP-2 holding an
    // empty category.
    m_settings.writeText("Desktop", "MonitorCategory-DP-1", "Sea");
    m_settings.writeText("Desktop", "MonitorCategory-HDMI-1", "Town");
    m_settings.writeText("Desktop", "MonitorCategory-DP-2", "");
    Write(m_settings, kMonitorMode, 1);
    Write(m_settings, kCurrentUserProfile, "Home");

    // Builds a step action that switches to the given profile.
    const auto switchTo = [this](const char* profile) {
        return [this, profile] { return m_db.SetCurrentProfile(profile, m_settings); };
    };
    struct Step {
        const char* what;
        std::function<bool()> act;
        std::string profile;
        std::string dp1, hdmi1;
    };
    const Step steps[] = {
        {"the start takes the old values over", [this] { return OpenStoredProfile(m_db, m_settings).loaded; },
         "Home", "Sea", "Town"},
        {"another profile has none", switchTo("Work"), "Work", "", ""},
        {"given in Work",
         [this] {
             m_db.SetMonitorCategory("DP-1", "Sea");
             return m_db.SaveMonitorCategories();
         },
         "Work", "Sea", ""},
        {"Sea renamed in Work", [this] { return m_db.RenameCategory("Sea", "Ocean") && m_db.SaveAll(); },
         "Work", "Ocean", ""},
        {"Home keeps Sea", switchTo("Home"), "Home", "Sea", "Town"},
        {"Town deleted in Home", [this] { return m_db.DeleteCategory("Town") && m_db.SaveAll(); }, "Home",
         "Sea", ""},
        {"Work keeps Ocean", switchTo("Work"), "Work", "Ocean", ""},
        {"Home as it was left", switchTo("Home"), "Home", "Sea", ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // ASSERT stops the chain at the first failure, since each step starts from the state the
        // previous one left.
        ASSERT_TRUE(step.act());
        EXPECT_EQ(m_db.GetCurrentProfile(), step.profile);
        EXPECT_EQ(m_db.GetMonitorCategory("DP-1"), step.dp1);
        EXPECT_EQ(m_db.GetMonitorCategory("HDMI-1"), step.hdmi1);
        EXPECT_EQ(m_db.GetMonitorCategory("DP-2"), "");
        // Read once: none of the old values is left to be taken over again.
        EXPECT_EQ(m_settings.valueNames("Desktop"), std::vector<std::string>{"MonitorMode"});
    }
}
