/*
 * Checks case-insensitive comparison and two path helpers. CompareNoCase and EqualsNoCase must
 * agree under full case folding, RemoveTrailingSlashes keeps a lone root, and the data folder path
 * follows XDG_DATA_HOME only when that value is absolute.
 */
#include "folderpaths.h"
#include "nocase.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(NoCase, ComparesByCaseFolding) {
    struct Case {
        std::string a, b;
        int order;
    };
    const Case cases[] = {
        {"Nature", "nATURE", 0},
        {"", "", 0},
        {"Straße", "STRASSE", 0},
        {"Émile", "éMILE", 0},
        {"ΣΊΣΥΦΟΣ", "σίσυφος", 0},
        {"apple", "Banana", -1},
        {"Zebra", "apple", 1},
        {"abc", "ABCD", -1},
        {"a", "à", -1},
        {"\xff", "\xfe", 1},
        {"x\xff", "X\xff", 0},
    };
    for (const Case& c : cases) {
        const int order = CompareNoCase(c.a, c.b);
        // Only the sign of the result is checked, and swapping the arguments must keep equality;
        // e.g. Straße equals STRASSE because ß folds to ss, and bytes that are not valid UTF-8
        // still order, \xff after \xfe.
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(CompareNoCase(c.b, c.a) == 0, c.order == 0) << c.a << " / " << c.b;
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.order == 0) << c.a << " / " << c.b;
    }
}

TEST(FolderPaths, RemovesTrailingSlashesButKeepsTheRoot) {
    const std::pair<std::string, std::string> cases[] = {
        {"/a/b/", "/a/b"}, {"/a/b///", "/a/b"}, {"/a/b", "/a/b"}, {"/", "/"}, {"///", "/"}, {"", ""},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(RemoveTrailingSlashes(path), expected) << path;
}

TEST(FolderPaths, DataFolderFollowsXdgDataHome) {
    IsolatedHome home;
    const std::string h = home.home().string();
    const std::pair<const char*, std::string> cases[] = {
        {"/srv/data", "/srv/data/Tellbrook/Orviascape"},
        {"/srv/data/", "/srv/data/Tellbrook/Orviascape"},
        {"/", "/Tellbrook/Orviascape"},
        {"", h + "/.local/share/Tellbrook/Orviascape"},
        {"relative/data", h + "/.local/share/Tellbrook/Orviascape"},
        {nullptr, h + "/.local/share/Tellbrook/Orviascape"},
    };
    // A null value unsets the variable; empty and relative values fall back to .local/share under
    // the home folder, and trailing slashes are dropped.
    for (const auto& [value, expected] : cases) {
        if (value)
            setenv("XDG_DATA_HOME", value, 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(GetDataFolderPath(), expected) << (value ? value : "(unset)");
    }
}

} // namespace
