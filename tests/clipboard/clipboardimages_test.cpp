// The numbered names of pasted pictures and the folder listing they are chosen against.

#include "clipboardimages.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// The listings are compared after sorting, so the tests do not depend on the order ListFolderFiles
// returns.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(ClipboardImages, NamesCarryFiveDigitsOrMore) {
    EXPECT_EQ(ClipboardImageName(1), "Orviascape - 00001.bmp");
    EXPECT_EQ(ClipboardImageName(42), "Orviascape - 00042.bmp");
    // A number of more than five digits is written in full, not cut.
    EXPECT_EQ(ClipboardImageName(123456), "Orviascape - 123456.bmp");
}

TEST(ClipboardImages, NextNameSkipsTakenNumbersInAnyCase) {
    struct {
        std::vector<std::string> existing;
        const char* next;
    } cases[] = {
        {{}, "Orviascape - 00001.bmp"},
        {{"Orviascape - 00002.bmp"}, "Orviascape - 00001.bmp"},
        {{"orviascape - 00001.BMP", "Orviascape - 00002.bmp"}, "Orviascape - 00003.bmp"},
        {{"Orviascape - 00001.bmp.txt", "Orviascape - 1.bmp"}, "Orviascape - 00001.bmp"},
    };
    // The lowest free number is chosen. A gap at 1 is filled, and a name differing only in case
    // still takes its number. Names that only resemble the pattern, such as one with an extra
    // suffix or an unpadded number, take none.
    for (const auto& c : cases)
        EXPECT_EQ(NextClipboardImageName(c.existing), c.next);
}

TEST(ClipboardImages, NextPathLooksAtTheFolder) {
    TempDir dir;
    WriteFileBytes(dir / "Orviascape - 00001.bmp", "x");
    WriteFileBytes(dir / "ORVIASCAPE - 00002.BMP", "x");
    // Names are matched without regard to case, so the upper-case second file still makes 3 the
    // next number.
    EXPECT_EQ(NextClipboardImagePath(dir.str()), dir.str() + "/Orviascape - 00003.bmp");
    // The folder setting may end in white space.
    EXPECT_EQ(NextClipboardImagePath(dir.str() + "  \t"), dir.str() + "/Orviascape - 00003.bmp");
    // Trailing slashes mixed with white space are dropped before the name is joined on with a
    // single slash.
    EXPECT_EQ(NextClipboardImagePath(dir.str() + "// "), dir.str() + "/Orviascape - 00003.bmp");
}

TEST(ClipboardImages, ListsMatchingFilesOnly) {
    TempDir dir;
    for (const char* name : {"a.bmp", "b.JPG", "c.png", "d", ".hidden.bmp"})
        WriteFileBytes(dir / name, "x");
    // A folder whose name ends in ".bmp" must not be listed, because only files count.
    std::filesystem::create_directory(dir / "folder.bmp");
    // The pattern is a "|"-separated list of suffixes, matched regardless of case. Hidden files
    // are included.
    EXPECT_EQ(Sorted(ListFolderFiles(dir.str(), ".bmp|.jpg")),
              (std::vector<std::string>{".hidden.bmp", "a.bmp", "b.JPG"}));
    // With ".*" every file is listed, including one without any extension.
    EXPECT_EQ(Sorted(ListFolderFiles(dir.str(), ".*")),
              (std::vector<std::string>{".hidden.bmp", "a.bmp", "b.JPG", "c.png", "d"}));
    // A folder that does not exist gives an empty list rather than a failure.
    EXPECT_TRUE(ListFolderFiles((dir / "missing").string(), ".*").empty());
}
