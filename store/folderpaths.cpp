#include "folderpaths.h"

#include "xdgbasefolders.h"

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
    return std::filesystem::is_directory(path, error);
}
