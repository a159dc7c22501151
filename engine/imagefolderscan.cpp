#include "imagefolderscan.h"

#include "blockingiowatch.h"
#include "folderpaths.h"
#include "folderwalkcache.h"
#include "imagefile.h"
#include "nocase.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <numeric>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct ScannedFolder {
    std::string path;
    std::shared_ptr<const std::vector<std::string>> images;
};

// The names in the order of CompareNoCase, each folded once rather than at every comparison.
std::vector<std::string> SortedNoCase(std::vector<std::string> names) {
    std::vector<std::string> keys;
    keys.reserve(names.size());
    for (const std::string& name : names)
        keys.push_back(FoldCase(name));
    std::vector<size_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (size_t index : order)
        sorted.push_back(std::move(names[index]));
    return sorted;
}

class FolderWalker {
public:
    explicit FolderWalker(FolderWalkCache* cache) : m_cache(cache) {}

    std::vector<ScannedFolder> folders;

    // Reads one folder and every folder below it. A folder reached a second time (through a
    // symbolic link that loops back, or two links to one place) is not read again.
    void walk(const std::string& path) {
        std::vector<std::string> pending{path};
        while (!pending.empty()) {
            std::string folder = std::move(pending.back());
            pending.pop_back();
            visit(folder, pending);
        }
    }

private:
    FolderWalkCache* m_cache;
    std::set<std::pair<dev_t, ino_t>> m_visited;

    void visit(const std::string& folder, std::vector<std::string>& pending) {
        struct stat info {};
        if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            !m_visited.insert({info.st_dev, info.st_ino}).second)
            return;
        const WalkedFolder* entries = m_cache ? m_cache->Find(folder, info) : nullptr;
        WalkedFolder read;
        if (!entries) {
            if (!readFolder(folder, info, read))
                return;
            entries = m_cache ? &m_cache->Store(folder, info, std::move(read)) : &read;
        }
        const std::string prefix = folder == "/" ? folder : folder + "/";
        for (const std::string& name : entries->subfolders)
            pending.push_back(prefix + name);
        folders.push_back({folder, entries->images});
    }

    // Lists the folder's subfolders and pictures; info becomes what the folder was when opened,
    // before its entries were read, so that a change while reading shows in the times next time.
    static bool readFolder(const std::string& folder, struct stat& info, WalkedFolder& entries) {
        const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        DIR* dir = fstat(fd, &info) == 0 ? fdopendir(fd) : nullptr;
        if (!dir) {
            close(fd);
            return false;
        }
        std::vector<std::string> images;
        while (dirent* entry = readdir(dir)) {
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            unsigned char type = entry->d_type;
            if (type == DT_LNK || type == DT_UNKNOWN) {
                struct stat target {};
                if (fstatat(dirfd(dir), name, &target, 0) != 0)
                    continue;
                type = S_ISDIR(target.st_mode) ? DT_DIR : S_ISREG(target.st_mode) ? DT_REG : DT_UNKNOWN;
            }
            // Only regular files are pictures: a pipe, socket or device under a picture's name
            // would block or never end when read.
            if (type == DT_DIR)
                entries.subfolders.emplace_back(name);
            else if (type == DT_REG && ImageFormatFromPath(name) != ImageFormat::Unsupported)
                images.emplace_back(name);
        }
        closedir(dir);
        entries.images = std::make_shared<const std::vector<std::string>>(SortedNoCase(std::move(images)));
        return true;
    }
};

} // namespace

void ExpandImageFolder(const COVWallpaperPath& entry, std::vector<COVWallpaperPath>& out,
                       FolderWalkCache* cache) {
    ReportBlockingIo("folder walk");
    const std::string root = RemoveTrailingSlashes(entry.Path);
    FolderWalker walker(cache);
    walker.walk(root);
    std::sort(
        walker.folders.begin(), walker.folders.end(),
        [](const ScannedFolder& a, const ScannedFolder& b) { return CompareNoCase(a.path, b.path) < 0; });
    size_t count = out.size();
    for (const ScannedFolder& folder : walker.folders)
        count += folder.images->size();
    out.reserve(count);
    for (const ScannedFolder& folder : walker.folders) {
        const std::string prefix = folder.path == "/" ? folder.path : folder.path + "/";
        for (const auto& image : *folder.images)
            out.push_back({WPT_File, entry.Category, prefix + image});
    }
}
