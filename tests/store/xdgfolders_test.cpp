/*
 * Tests how folder paths are derived: trimming trailing slashes, data and temp folders from HOME
 * and the XDG variables, the home folder when HOME is unset, the running program's folder, and
 * private folder creation with its error codes. It also checks user folders read from
 * user-dirs.dirs. IsolatedHome sets up and restores the environment for each test.
 */
#include "folderpaths.h"
#include "tempdir.h"
#include "userfolders.h"
#include "xdgbasefolders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace {

// Sets or (with nullptr) unsets a variable; IsolatedHome restores HOME and XDG_* afterwards.
void SetVariable(const char* name, const char* value) {
    // setenv's last argument 1 overwrites an existing value.
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

TEST(RemoveTrailingSlashes, KeepsTheRootFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"/", "/"}, {"///", "/"}, {"/a", "/a"}, {"/a/", "/a"}, {"/a/b//", "/a/b"}, {"a/", "a"}};
    for (auto [path, expected] : cases)
        EXPECT_EQ(RemoveTrailingSlashes(path), expected) << path;
}

struct BaseFolderCase {
    const char* home;
    const char* variable; // nullptr: unset
    const char* data;     // expected GetDataFolderPath
    const char* temp;     // expected GetTempFolderPath
};

TEST(FolderPaths, DataAndTempFoldersFollowTheXdgVariables) {
    IsolatedHome isolated;
    // A trailing slash in XDG is trimmed, and "/" gives root-based paths without a doubled slash.
    // An empty or relative XDG value falls back to HOME, whose trailing slash is trimmed too. The
    // data path adds Tellbrook/Orviascape; the temp path adds only Orviascape and ends in a slash.
    const BaseFolderCase cases[] = {
        {"/h", "/x", "/x/Tellbrook/Orviascape", "/x/Orviascape/"},
        {"/h", "/x//", "/x/Tellbrook/Orviascape", "/x/Orviascape/"},
        {"/h", "/", "/Tellbrook/Orviascape", "/Orviascape/"},
        {"/h", nullptr, "/h/.local/share/Tellbrook/Orviascape", "/h/.cache/Orviascape/"},
        {"/h/", "", "/h/.local/share/Tellbrook/Orviascape", "/h/.cache/Orviascape/"},
        {"/h", "relative/x", "/h/.local/share/Tellbrook/Orviascape", "/h/.cache/Orviascape/"},
        {"/", nullptr, "/.local/share/Tellbrook/Orviascape", "/.cache/Orviascape/"},
    };
    for (const BaseFolderCase& c : cases) {
        SetVariable("HOME", c.home);
        SetVariable("XDG_DATA_HOME", c.variable);
        SetVariable("XDG_CACHE_HOME", c.variable);
        const std::string label =
            std::string("HOME=") + c.home + " XDG=" + (c.variable ? c.variable : "unset");
        EXPECT_EQ(GetDataFolderPath(), c.data) << label;
        EXPECT_EQ(GetTempFolderPath(), c.temp) << label;
    }
}

TEST(FolderPaths, HomeComesFromTheAccountWhenHOMEIsUnset) {
    IsolatedHome isolated;
    unsetenv("HOME");
    // With HOME unset, the home comes from the account, so it differs from the isolated home.
    const std::string home = GetHomeFolderPath();
    EXPECT_FALSE(home.empty());
    EXPECT_NE(home, RemoveTrailingSlashes(isolated.home().string()));
    // XDG_CONFIG_HOME is still read even though HOME is gone.
    EXPECT_EQ(GetXdgConfigHome(), isolated.configHome().string()); // the variable still holds
}

TEST(FolderPaths, ProgramFolderHoldsTheRunningProgram) {
    const std::string folder = GetProgramFolderPath();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::path(folder).is_absolute());
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::path(folder) / program_invocation_short_name));
}

TEST(FolderPaths, APrivateFolderIsMadeWithTheFoldersAboveIt) {
    TempDir dir;
    namespace fs = std::filesystem;
    // The parent is set to 0755 so the test can show that it stays unchanged.
    fs::permissions(dir.path(), fs::perms(0755));
    // umask 022 is in force so that the modes checked below are the ones CreatePrivateFolder
    // chooses.
    const ::mode_t savedMask = ::umask(022);
    // Every folder made is private; the folders that were there keep their modes.
    EXPECT_EQ(CreatePrivateFolder((dir / "Media//Pictures/").string()), 0);
    EXPECT_EQ(fs::status(dir / "Media").permissions(), fs::perms(0700));
    EXPECT_EQ(fs::status(dir / "Media/Pictures").permissions(), fs::perms(0700));
    EXPECT_EQ(fs::status(dir.path()).permissions(), fs::perms(0755));
    // A folder that exists is left as it is.
    fs::permissions(dir / "Media/Pictures", fs::perms(0750));
    EXPECT_EQ(CreatePrivateFolder((dir / "Media/Pictures").string()), 0);
    EXPECT_EQ(fs::status(dir / "Media/Pictures").permissions(), fs::perms(0750));
    ::umask(savedMask);

    WriteFileBytes(dir / "file", "x");
    // Failures return errno values: ENOTDIR when the path or a component above it is a regular
    // file, ENOENT for an empty path.
    EXPECT_EQ(CreatePrivateFolder((dir / "file").string()), ENOTDIR);
    EXPECT_EQ(CreatePrivateFolder((dir / "file/Pictures").string()), ENOTDIR);
    EXPECT_EQ(CreatePrivateFolder(""), ENOENT);
}

struct UserDirsCase {
    const char* file;      // nullptr: no user-dirs.dirs
    const char* documents; // expected, "~" standing for the home folder
    const char* pictures;
    const char* desktop;
};

std::string ExpandHome(const std::string& path, const std::string& home) {
    // Only a leading "~" is replaced, e.g. "~/pics" with home /h becomes "/h/pics".
    return path.starts_with("~") ? home + path.substr(1) : path;
}

TEST(UserFolders, FollowUserDirsLikeTheDesktopDoes) {
    // Unquoted values are accepted, and a trailing slash is trimmed. "$HOME" alone gives the home
    // folder, while "$HOMEless" is not expanded and is ignored. An escaped "\$HOME/x" stays
    // literal, so it is relative and ignored, and Pictures keeps its default.
    const UserDirsCase cases[] = {
        {nullptr, "~/Documents", "~/Pictures", "~/Desktop"},
        {"# written by xdg-user-dirs-update\n"
         "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "~/Dokumente", "~/Bilder", "~/Schreibtisch"},
        {"XDG_DOCUMENTS_DIR=\"/srv/docs/\"\nXDG_PICTURES_DIR=$HOME/pics\nXDG_DESKTOP_DIR=\"$HOME\"\n",
         "/srv/docs", "~/pics", "~"},
        // Relative paths are not allowed by the format and are ignored; the last usable line wins.
        {"XDG_DOCUMENTS_DIR=\"docs\"\nXDG_PICTURES_DIR=\"/one\"\nXDG_PICTURES_DIR=\"/two\"\n"
         "XDG_DESKTOP_DIR=\"$HOMEless\"\n",
         "~/Documents", "/two", "~/Desktop"},
        // Escaped characters, and an escaped $HOME that is no variable.
        {"XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"\nXDG_PICTURES_DIR=\"\\$HOME/x\"\n"
         "#XDG_DESKTOP_DIR=\"/commented\"\n",
         "~/My \"Docs\"", "~/Pictures", "~/Desktop"},
    };
    for (const UserDirsCase& c : cases) {
        // A fresh IsolatedHome per case means no earlier user-dirs.dirs file is left over.
        IsolatedHome isolated;
        const std::string home = isolated.home().string();
        if (c.file)
            WriteFileBytes(isolated.configHome() / "user-dirs.dirs", c.file);
        const std::string label = c.file ? c.file : "no file";
        EXPECT_EQ(GetUserFolderPath(UserFolder::Documents), ExpandHome(c.documents, home)) << label;
        EXPECT_EQ(GetUserFolderPath(UserFolder::Pictures), ExpandHome(c.pictures, home)) << label;
        EXPECT_EQ(GetUserFolderPath(UserFolder::Desktop), ExpandHome(c.desktop, home)) << label;
    }
}

TEST(UserFolders, UserDirsFileIsFoundUnderDotConfigWithoutXdgConfigHome) {
    IsolatedHome isolated;
    // Without XDG_CONFIG_HOME, the file is looked up in ~/.config.
    unsetenv("XDG_CONFIG_HOME");
    WriteFileBytes(isolated.home() / ".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    EXPECT_EQ(GetUserFolderPath(UserFolder::Pictures), isolated.home().string() + "/Fotos");
}

} // namespace
