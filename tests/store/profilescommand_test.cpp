// Runs the real orviascape binary's profile commands in an isolated HOME.

#include "programrun.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Each test constructs a fresh IsolatedHome, so the binary sees empty settings and profile
// folders, and the helpers build the paths the program uses inside that home.
class ProfilesCommandTest : public testing::Test {
protected:
    // Every subfolder here is one profile, listed by `profiles` under its folder name.
    fs::path Profiles() const { return m_home.dataHome() / "Tellbrook" / "Orviascape" / "Profiles"; }
    fs::path SettingsFile() const { return m_home.configHome() / "Tellbrook" / "Orviascape.conf"; }
    void StoreProfile(const std::string& name) {
        // This replaces the whole settings file, so afterwards it holds only this one key.
        WriteFileBytes(SettingsFile(), "[UserProfile]\nCurrentUserProfile=" + name + "\n");
    }
    bool Stored(const std::string& name) const {
        // The trailing newline in the search makes the match exact: Stored("Sum") does not match
        // "CurrentUserProfile=Summer\n".
        return ReadFileBytes(SettingsFile()).find("CurrentUserProfile=" + name + "\n") != std::string::npos;
    }

    IsolatedHome m_home;
};

TEST_F(ProfilesCommandTest, ProfilesMarksTheStoredProfile) {
    // With no profile folder at all, Default is still listed and marked current.
    ProgramRun run = RunOrviascape({"profiles"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "Default\t*\n");
    EXPECT_EQ(run.err, "");

    for (const char* name : {"winter", "Summer", "-dash"})
        fs::create_directories(Profiles() / name);
    StoreProfile("Summer");
    run = RunOrviascape({"profiles"});
    EXPECT_EQ(run.exitCode, 0);
    // Only the stored name carries the tab and star; "-dash" shows that a name starting with a
    // dash is listed as it stands.
    EXPECT_EQ(run.out, "-dash\nDefault\nSummer\t*\nwinter\n");
}

TEST_F(ProfilesCommandTest, ProfileNamesThatAreNotUtf8StayCurrent) {
    // Folder names are bytes; these are not UTF-8.
    for (const std::string name : {"caf\xE9", "\xFF\xFE", "x\xC3"}) {
        fs::create_directories(Profiles() / name);
        // Each pass adds one more folder, so names from earlier passes are still listed but no
        // longer marked; selecting by exact bytes must succeed and the listing must mark that same
        // byte sequence.
        ProgramRun run = RunOrviascape({"profile", name});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        run = RunOrviascape({"profiles"});
        EXPECT_NE(run.out.find(name + "\t*\n"), std::string::npos) << run.out;
    }
}

TEST_F(ProfilesCommandTest, AStoredProfileThatNoLongerExistsFallsBackToDefault) {
    fs::create_directories(Profiles() / "Summer");
    StoreProfile("Gone");
    const ProgramRun run = RunOrviascape({"profiles"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "Default\t*\nSummer\n");
    // Listing has a side effect: a stored name with no folder is replaced by Default in the
    // settings file.
    EXPECT_TRUE(Stored("Default")) << ReadFileBytes(SettingsFile());
}

TEST_F(ProfilesCommandTest, ListShowsTheStoredProfilesCollection) {
    const char* testData = std::getenv("ORVIASCAPE_TEST_DATA");
    // ASSERT ends the test here, because the copy below needs the data path.
    ASSERT_TRUE(testData) << "ORVIASCAPE_TEST_DATA is not set";
    fs::create_directories(Profiles() / "Summer");
    fs::copy(fs::path(testData) / "store" / "list", Profiles() / "Summer");

    ProgramRun run = RunOrviascape({"list"});
    EXPECT_EQ(run.exitCode, 0);
    // Before a profile is stored, list reads Default, which has no folder in this home; once
    // Summer is stored, the copied data changes the columns.
    EXPECT_EQ(run.out,
              "category\t\tBestFit\tBest\tApplyAfter\tGlobal Tint\tShownEveryDay\t01/01\t12/31\n"
              "category\tDefault\tDefault\tDefault\tApplyAfter\tDefault\tShownEveryDay\t01/01\t12/31\n");

    StoreProfile("Summer");
    run = RunOrviascape({"list"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.starts_with("category\t\tCenter\tKeepPixelAppearance\tApplyBefore\tRandom\t"))
        << run.out;
}

TEST_F(ProfilesCommandTest, ProfileSwitchesAndStores) {
    fs::create_directories(Profiles() / "Summer");
    fs::create_directories(Profiles() / "-dash");

    ProgramRun run = RunOrviascape({"profile", "summer"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Success prints nothing on either stream.
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_TRUE(Stored("Summer")) << ReadFileBytes(SettingsFile());
    EXPECT_EQ(RunOrviascape({"profiles"}).out, "-dash\nDefault\nSummer\t*\n");

    // "--" ends option parsing so "-dash" is taken as NAME; a bare dash name otherwise counts as
    // an option, as the "-x" case below shows with exit 2.
    run = RunOrviascape({"profile", "--", "-dash"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Stored("-dash"));
}

TEST_F(ProfilesCommandTest, ProfileRefusesAnUnknownNameAndChangesNothing) {
    fs::create_directories(Profiles() / "Summer");
    StoreProfile("Summer");
    // A misspelling, a relative path that leads back to the real folder, and ".." are all refused,
    // so names are not resolved as paths.
    for (const std::string name : {"Sumer", "../Profiles/Summer", ".."}) {
        const ProgramRun run = RunOrviascape({"profile", name});
        // An unknown name exits 1, while usage errors below exit 2.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "orviascape profile: there is no profile '" + name +
                               "'; the current profile stays 'Summer'. 'orviascape profiles' lists the "
                               "profiles.\n");
        EXPECT_TRUE(Stored("Summer"));
    }
}

TEST_F(ProfilesCommandTest, AnswersHelpAndRefusesWrongUsage) {
    for (const std::string command : {"profiles", "profile"}) {
        const ProgramRun help = RunOrviascape({command, "--help"});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.out.starts_with("Usage: orviascape " + command + " ")) << help.out;
    }
    // Asking for help must not create the data folder.
    EXPECT_FALSE(fs::exists(m_home.dataHome() / "Tellbrook"));

    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"profiles", "--bogus"},
         "orviascape profiles: unknown option '--bogus'. Try 'orviascape profiles --help'.\n"},
        {{"profiles", "x"},
         "orviascape profiles: unexpected argument 'x'. Try 'orviascape profiles --help'.\n"},
        {{"profile"}, "orviascape profile: missing NAME. Try 'orviascape profile --help'.\n"},
        {{"profile", "a", "b"},
         "orviascape profile: unexpected argument 'b'. Try 'orviascape profile --help'.\n"},
        {{"profile", "-x"}, "orviascape profile: unknown option '-x'. Try 'orviascape profile --help'.\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunOrviascape(c.args);
        // Every usage error exits 2 and writes only to stderr.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

} // namespace
