/*
 * Builds the program's per-user folder paths from the XDG base folders and creates folders.
 * CreateFolder relies on the library's defaults; CreatePrivateFolder makes each missing level
 * itself with mode 0700.
 */
#include "folderpaths.h"

#include "xdgbasefolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

std::string GetDataFolderPath() {
    return JoinPath(GetXdgDataHome(), "Tellbrook/Orviascape");
}

std::string GetTempFolderPath() {
    return JoinPath(GetXdgCacheHome(), "Orviascape/");
}

std::string GetProgramFolderPath() {
    std::error_code error;
    // The link /proc/self/exe names the running program file on Linux. When it cannot be read, the
    // result is empty.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return program.parent_path().string();
}

std::string RemoveTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool CreateFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // The error from create_directories is not checked. Success means a folder stands at path
    // afterwards, so an existing folder counts as success.
    return std::filesystem::is_directory(path, error);
}

int CreatePrivateFolder(const std::string& path) {
    if (path.empty())
        return ENOENT;
    struct stat status {};
    // From the top down, so that each new folder is made inside one that exists.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string folder = path.substr(0, end);
        // A prefix ending in '/' comes from a doubled or trailing slash and was covered by the
        // shorter prefix. EEXIST is tolerated in case the folder appeared between stat and mkdir.
        // Existing folders keep their mode.
        const bool missing = folder.back() != '/' && ::stat(folder.c_str(), &status) != 0;
        if (missing && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
        if (end == std::string::npos)
            break;
    }
    // stat follows links, so a link to a folder counts as a folder here.
    if (::stat(path.c_str(), &status) != 0)
        return errno;
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}
