#include "imagefolderscan.h"

#include "blockingiowatch.h"
#include "folderpaths.h"
#include "imagefile.h"
#include "nocase.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct ScannedFolder {
    std::string path;
    std::vector<std::string> images;
};

class FolderWalker {
public:
    std::vector<ScannedFolder> folders;

    // Reads one folder and every folder below it. A folder reached a second time (through a
    // symbolic link that loops back, or two links to one place) is not read again.
    void walk(const std::string& path) {
        std::vector<std::string> pending{path};
        while (!pending.empty()) {
            std::string folder = std::move(pending.back());
            pending.pop_back();
            readFolder(folder, pending);
        }
    }

private:
    std::set<std::pair<dev_t, ino_t>> m_visited;

    void readFolder(const std::string& folder, std::vector<std::string>& pending) {
        int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat info {};
        if (fstat(fd, &info) != 0 || !m_visited.insert({info.st_dev, info.st_ino}).second) {
            close(fd);
            return;
        }
        DIR* dir = fdopendir(fd);
        if (!dir) {
            close(fd);
            return;
        }
        ScannedFolder scanned{folder, {}};
        const std::string prefix = folder == "/" ? folder : folder + "/";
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
                pending.push_back(prefix + name);
            else if (type == DT_REG && ImageFormatFromPath(name) != ImageFormat::Unsupported)
                scanned.images.emplace_back(name);
        }
        closedir(dir);
        folders.push_back(std::move(scanned));
    }
};

} // namespace

void ExpandImageFolder(const COVWallpaperPath& entry, std::vector<COVWallpaperPath>& out) {
    ReportBlockingIo("folder walk");
    const std::string root = RemoveTrailingSlashes(entry.Path);
    FolderWalker walker;
    walker.walk(root);
    std::sort(
        walker.folders.begin(), walker.folders.end(),
        [](const ScannedFolder& a, const ScannedFolder& b) { return CompareNoCase(a.path, b.path) < 0; });
    for (ScannedFolder& folder : walker.folders) {
        std::sort(folder.images.begin(), folder.images.end(),
                  [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
        const std::string prefix = folder.path == "/" ? folder.path : folder.path + "/";
        for (const auto& image : folder.images)
            out.push_back({WPT_File, entry.Category, prefix + image});
    }
}
