// Runs the real orviascape binary on a prepared data folder in an isolated HOME.

#include "programrun.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(ListCommand, PrintsTheLoadedCollection) {
    IsolatedHome home;
    // The data folder where the program looks under the isolated data home; the prepared list
    // files are copied into its Default profile.
    const fs::path data = home.dataHome() / "Tellbrook" / "Orviascape";
    const fs::path profile = data / "Profiles" / "Default";
    // The test data root comes from the environment; without it the test stops here.
    const char* testData = std::getenv("ORVIASCAPE_TEST_DATA");
    ASSERT_TRUE(testData) << "ORVIASCAPE_TEST_DATA is not set";
    fs::create_directories(profile);
    fs::copy(fs::path(testData) / "store" / "list", profile);

    const ProgramRun run = RunOrviascape({"list"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "category\t\tCenter\tKeepPixelAppearance\tApplyBefore\tRandom\tShownEveryDay\t01/01\t12/31\n"
              "category\tNature\tBestFit\tDefault\t\tDefault\tShownOnASpecificPeriod\t03/21\t06/20\n"
              "category\tBlack & White\tDefault\tBest\tReplace\t16711680\tShownEveryDay\t01/01\t12/31\n"
              "wallpaper\tFile\tBlack & White\t/pics/a<1>.png\n"
              "wallpaper\tFolder\tNature\t/pics/trees\n"
              "wallpaper\tFile\tNature\t/pics/b.jpg\n"
              "wallpaper\tFile\tNature\t/pics/tab\\there.jpg\n"
              "effect\tBlur\t\t40\n"
              "effect\tGrayscale\tBlack & White\t100\n");
    // Loading dropped the path of the unknown category and wrote the cleaned files back.
    EXPECT_TRUE(fs::exists(data / "OrviascapeDataDir.dat"));
    // The rewritten Wallpapers.dat no longer names /gone.jpg and keeps the other path with < and >
    // escaped.
    const std::string wallpapers = ReadFileBytes(profile / "Wallpapers.dat");
    EXPECT_EQ(wallpapers.find("/gone.jpg"), std::string::npos);
    EXPECT_NE(wallpapers.find("<Path>/pics/a&lt;1&gt;.png</Path>"), std::string::npos);
    // BlendMode none is written as no element, so the rewritten file reads back as ApplyAfter.
    std::string again = run.out;
    const std::string none = "\tBestFit\tDefault\t\tDefault\t";
    ASSERT_NE(again.find(none), std::string::npos);
    again.replace(again.find(none), none.size(), "\tBestFit\tDefault\tApplyAfter\tDefault\t");
    EXPECT_EQ(RunOrviascape({"list"}).out, again);
}

TEST(ListCommand, NamesADamagedDataFileAndLosesNoOtherRecord) {
    IsolatedHome home;
    const fs::path profile = home.dataHome() / "Tellbrook" / "Orviascape" / "Profiles" / "Default";
    const char* testData = std::getenv("ORVIASCAPE_TEST_DATA");
    ASSERT_TRUE(testData) << "ORVIASCAPE_TEST_DATA is not set";
    fs::create_directories(profile);
    fs::copy(fs::path(testData) / "store" / "list", profile);
    // Cut short in the middle of a record, as a crash while writing would leave it.
    const std::string categories = ReadFileBytes(profile / "Categories.dat");
    WriteFileBytes(profile / "Categories.dat", categories.substr(0, categories.find("<Name>Black")));
    const std::string wallpapers = ReadFileBytes(profile / "Wallpapers.dat");

    const ProgramRun run = RunOrviascape({"list"});
    EXPECT_EQ(run.exitCode, 0);
    const std::string damaged = (profile / "Categories.dat").string();
    // The damage is only reported on standard error: the exit code stays 0, the damaged file is
    // named, and a copy with a .damaged- suffix is kept.
    EXPECT_TRUE(run.err.starts_with("orviascape list: " + damaged + " could not be read whole")) << run.err;
    EXPECT_NE(run.err.find("a copy of it is kept as " + damaged + ".damaged-"), std::string::npos) << run.err;
    // Wallpaper records of the category lost in the cut are still listed, and Wallpapers.dat is
    // left byte for byte as it was.
    EXPECT_NE(run.out.find("wallpaper\tFile\tBlack & White\t/pics/a<1>.png\n"), std::string::npos) << run.out;
    EXPECT_EQ(ReadFileBytes(profile / "Wallpapers.dat"), wallpapers);
}

TEST(ListCommand, AnswersHelpAndRefusesUnknownArguments) {
    IsolatedHome home;
    const ProgramRun help = RunOrviascape({"list", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: orviascape list")) << help.out;
    // Answering --help must not create the data folder.
    EXPECT_FALSE(fs::exists(home.dataHome() / "Tellbrook"));

    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"list", "--bogus"}, "orviascape list: unknown option '--bogus'. Try 'orviascape list --help'.\n"},
        {{"list", "extra"}, "orviascape list: unexpected argument 'extra'. Try 'orviascape list --help'.\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunOrviascape(c.args);
        // Unknown options and extra arguments exit with code 2, print nothing to standard output
        // and point to --help.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(ListCommand, FailsWhenTheProfileFolderCannotBeMade) {
    IsolatedHome home;
    // A plain file where the Profiles folder belongs makes the command fail with exit code 1 and
    // no output.
    WriteFileBytes(home.dataHome() / "Tellbrook" / "Orviascape" / "Profiles", "a file, not a folder");
    const ProgramRun run = RunOrviascape({"list"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("orviascape list: cannot read the profile folder")) << run.err;
}

} // namespace
