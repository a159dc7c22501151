#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// What one folder held when it was read: the names of its subfolders (links to folders among them)
// and of its pictures, sorted without regard to case.
struct WalkedFolder {
    std::vector<std::string> subfolders;
    std::shared_ptr<const std::vector<std::string>> images;
};

// The folders that walks of picture folders read, kept in a file of the profile so that the next
// walk, in this process or another, reads only the folders changed since. A folder is taken from
// the cache when it is the same folder (device and inode, following links) with the same times of
// modification and of status change to the nanosecond: adding, removing or renaming an entry
// changes the first, changing the folder's permissions the second. A folder modified too close to
// the moment it was read, so that a change in the same tick of the file system's clock would not
// show, is read again next time.
class FolderWalkCache {
public:
    // An empty cache that is kept nowhere.
    FolderWalkCache() = default;
    // The cache kept in the file at path; empty when the file is missing or damaged (a folder whose
    // record is cut short is left out).
    explicit FolderWalkCache(std::string path);

    // The folder's entries when they were read at info's times; null when they must be read.
    // A folder found is kept at the next Save.
    const WalkedFolder* Find(const std::string& folder, const struct stat& info);
    // Keeps what the folder read with info's identity and times holds, as Find will give it.
    const WalkedFolder& Store(const std::string& folder, const struct stat& info, WalkedFolder entries);

    // Writes the file when a folder was read or one kept before was not asked for: the folders
    // found or stored since the cache was loaded. True when nothing needed writing or it was written.
    bool Save();

    // The folders stored since the cache was loaded: how many folders walks had to read.
    size_t FoldersRead() const { return m_foldersRead; }

private:
    struct Entry {
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t modified = 0;
        int64_t changed = 0;
        // Read long enough after its last change for a later change to show in its times.
        bool settled = false;
        bool used = false;
        WalkedFolder folder;
    };

    void Load();

    std::string m_path;
    std::unordered_map<std::string, Entry> m_entries;
    size_t m_foldersRead = 0;
    bool m_stored = false;
};
