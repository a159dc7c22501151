#include "folderpaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace {

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

// A folder to which "/name" can be appended: no trailing slash, and the root as empty text.
std::string WithoutRootSlash(std::string folder) {
    folder = RemoveTrailingSlashes(std::move(folder));
    if (folder == "/")
        folder.clear();
    return folder;
}

} // namespace

std::string RemoveTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string GetDataFolderPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const bool absolute = dataHome && dataHome[0] == '/';
    return WithoutRootSlash(absolute ? dataHome : WithoutRootSlash(HomeFolder()) + "/.local/share") +
           "/Tellbrook/Orviascape";
}
