// Copying folder trees for backups and restores, the backup folder's name, and a restore that
// fails part-way: real files in temporary folders.

#include "atomicfile.h"
#include "backupfolder.h"
#include "covdatabase.h"
#include "filesizelimit.h"
#include "foldertreecopy.h"
#include "scopedtimezone.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// A failed copy must leave the target's old bytes and no stray file in the folder; a successful
// one replaces the target whole.
TEST(CopyFileAtomically, ReplacesTheTargetWholeOrLeavesItAsItWas) {
    TempDir dir;
    WriteFileBytes(dir / "new", std::string(300000, 'n'));
    WriteFileBytes(dir / "target", "old content");
    {
        // FileSizeLimit holds only for this block, so the 300000-byte copy fails part-way and the
        // later copy runs without the limit.
        FileSizeLimit limit(100000);
        EXPECT_FALSE(CopyFileAtomically((dir / "new").string(), (dir / "target").string()));
    }
    EXPECT_EQ(ReadFileBytes(dir / "target"), "old content");
    // Only new and target may remain.
    EXPECT_EQ(FolderSnapshot(dir.path()).size(), 2u) << "no temporary file may stay behind";

    EXPECT_TRUE(CopyFileAtomically((dir / "new").string(), (dir / "target").string()));
    EXPECT_EQ(ReadFileBytes(dir / "target"), std::string(300000, 'n'));
    // A missing source and a FIFO as the source must both make the copy fail.
    EXPECT_FALSE(CopyFileAtomically((dir / "missing").string(), (dir / "target").string()));
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(CopyFileAtomically((dir / "pipe").string(), (dir / "target").string()));
}

TEST(CopyFolderTree, CopiesFilesFoldersAndLinksAsLinksWithoutFollowingThem) {
    TempDir outside;
    WriteFileBytes(outside / "secret.txt", "outside the tree");
    WriteFileBytes(outside / "folder" / "big.txt", "outside folder");
    TempDir source;
    WriteFileBytes(source / "OrviascapeDataDir.dat", "");
    WriteFileBytes(source / "Profiles" / "Default" / "Categories.dat", "categories");
    fs::create_directories(source / "Profiles" / "Empty");
    // The links point outside the tree, into a folder, back at the source itself, and relatively;
    // each must be copied as a link with the same target, never followed.
    fs::create_symlink(outside / "secret.txt", source / "Profiles" / "file link");
    fs::create_directory_symlink(outside / "folder", source / "Profiles" / "folder link");
    fs::create_directory_symlink(source.path(), source / "Profiles" / "loop");
    fs::create_symlink("Default/Categories.dat", source / "Profiles" / "relative link");
    // The FIFO does not appear in the expected snapshot, so the copy leaves it out.
    ASSERT_EQ(::mkfifo((source / "Profiles" / "pipe").c_str(), 0600), 0);

    TempDir target;
    size_t reported = 0;
    EXPECT_TRUE(
        CopyFolderTree(source.str(), (target / "copy").string(), SourceLinks::CopyAsLinks, [&](size_t done) {
            reported = done;
            return true;
        }));
    const std::map<std::string, std::string> expected = {
        {"OrviascapeDataDir.dat", ""},
        {"Profiles", "<dir>"},
        {"Profiles/Default", "<dir>"},
        {"Profiles/Default/Categories.dat", "categories"},
        {"Profiles/Empty", "<dir>"},
        {"Profiles/file link", "-> " + (outside / "secret.txt").string()},
        {"Profiles/folder link", "-> " + (outside / "folder").string()},
        {"Profiles/loop", "-> " + source.str()},
        {"Profiles/relative link", "-> Default/Categories.dat"},
    };
    EXPECT_EQ(FolderSnapshot(target / "copy"), expected);
    // The last count reported must equal what CountFolderTreeFiles counts in the source.
    EXPECT_EQ(reported, CountFolderTreeFiles(source.str()));
    EXPECT_EQ(reported, 7u);
}

TEST(CopyFolderTree, SkipsLinksWhenToldAndNeverCopiesTheTargetIntoItself) {
    TempDir source;
    WriteFileBytes(source / "a.txt", "a");
    fs::create_symlink("a.txt", source / "link");
    // The target lies inside the source, as a backup into the data folder itself would.
    EXPECT_TRUE(CopyFolderTree(source.str(), (source / "backup").string(), SourceLinks::Skip));
    // With SourceLinks::Skip the link is left out, and the backup folder, though it lies inside
    // the source, is not copied into itself.
    EXPECT_EQ(FolderSnapshot(source / "backup"), (std::map<std::string, std::string>{{"a.txt", "a"}}));
}

TEST(CopyFolderTree, ProgressCanStopTheCopy) {
    TempDir source;
    for (const char* name : {"1", "2", "3", "4"})
        WriteFileBytes(source / name, name);
    TempDir target;
    EXPECT_FALSE(
        CopyFolderTree(source.str(), target.str(), SourceLinks::Skip, [](size_t done) { return done < 2; }));
    EXPECT_EQ(FolderSnapshot(target.path()).size(), 2u);
}

TEST(BackupFolder, NameHoldsTheLocalDateAndTime) {
    // ScopedTimeZone fixes the local zone for the test, so the name built from local time does not
    // depend on the machine.
    ScopedTimeZone zone("UTC0");
    EXPECT_EQ(BackupFolderName(1797210305), "Orviascape - Backup 20261214-010505");
}

TEST(BackupFolder, TwoBackupsInOneSecondGetTheirOwnFolders) {
    ScopedTimeZone zone("UTC0");
    TempDir dir;
    // The path has a trailing slash and names nested folders that do not exist yet; both must be
    // accepted.
    const std::string target = (dir / "backups" / "deeper").string() + "/";
    const std::time_t moment = 1797210305;
    EXPECT_EQ(CreateBackupFolder(target, moment), "Orviascape - Backup 20261214-010505");
    WriteFileBytes(dir / "backups" / "deeper" / "Orviascape - Backup 20261214-010505" / "first", "1");
    // A name already in use gets a (2) suffix, then (3), and each numbered folder starts empty.
    EXPECT_EQ(CreateBackupFolder(target, moment), "Orviascape - Backup 20261214-010505 (2)");
    EXPECT_EQ(CreateBackupFolder(target, moment), "Orviascape - Backup 20261214-010505 (3)");
    EXPECT_TRUE(fs::is_empty(dir / "backups" / "deeper" / "Orviascape - Backup 20261214-010505 (2)"));
    // A file where the target folder should be: no backup folder can be made.
    WriteFileBytes(dir / "plain file", "");
    // Failure is reported as an empty name, both for a path that is a plain file and for an empty
    // target.
    EXPECT_EQ(CreateBackupFolder((dir / "plain file").string(), moment), "");
    EXPECT_EQ(CreateBackupFolder("", moment), "");
}

TEST(RestoreDataFolder, FailingPartWayLeavesEveryDataFileWhole) {
    IsolatedHome home;
    COVDatabase database;
    ASSERT_TRUE(database.Initialize());
    const fs::path profiles = database.GetProfilesFolder();
    const std::string oldLarge(50000, 'o');
    WriteFileBytes(profiles / "Default" / "Categories.dat", "old categories");
    WriteFileBytes(profiles / "Default" / "Wallpapers.dat", oldLarge);
    WriteFileBytes(profiles / "Summer" / "Effects.dat", "old effects");

    TempDir backup;
    WriteFileBytes(backup / "OrviascapeDataDir.dat", "");
    WriteFileBytes(backup / "Profiles" / "Default" / "Categories.dat", "new categories");
    // Too large for the space left: its copy fails after part of it was written.
    WriteFileBytes(backup / "Profiles" / "Default" / "Wallpapers.dat", std::string(300000, 'n'));
    WriteFileBytes(backup / "Profiles" / "Summer" / "Effects.dat", "new effects");
    bool restored = true;
    {
        FileSizeLimit limit(100000);
        restored = database.RestoreDataFolder(backup.str());
    }
    EXPECT_FALSE(restored);
    EXPECT_EQ(ReadFileBytes(profiles / "Default" / "Categories.dat"), "new categories");
    EXPECT_EQ(ReadFileBytes(profiles / "Default" / "Wallpapers.dat"), oldLarge);
    EXPECT_EQ(ReadFileBytes(profiles / "Summer" / "Effects.dat"), "new effects");
    // No temporary file, marked by .tmp- in its path, may remain anywhere in the data folder.
    for (const auto& [path, content] : FolderSnapshot(database.GetDataFolder()))
        EXPECT_EQ(path.find(".tmp-"), std::string::npos) << path;
}

} // namespace
