#include "backupfolder.h"

#include "applicationidentity.h"
#include "folderpaths.h"
#include "xdgbasefolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace {

// Enough for every second of a day many times over; a target this full is refused.
constexpr int kMostFoldersOfOneName = 1000;

} // namespace

std::string BackupFolderName(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%d%02d%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return GetApplicationTitle() + " - Backup " + stamp;
}

std::string CreateBackupFolder(const std::string& target, std::time_t moment) {
    const std::string folder = RemoveTrailingSlashes(target);
    if (folder.empty() || !CreateFolder(folder))
        return {};
    const std::string base = BackupFolderName(moment);
    for (int n = 1; n <= kMostFoldersOfOneName; ++n) {
        const std::string name = n == 1 ? base : base + " (" + std::to_string(n) + ")";
        // mkdir claims the name in one step: a folder made meanwhile by anyone else is never reused.
        if (::mkdir(JoinPath(folder, name).c_str(), 0777) == 0)
            return name;
        if (errno != EEXIST)
            return {};
    }
    return {};
}
