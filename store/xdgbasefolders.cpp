/*
 * Resolves the home folder and the XDG base folders from the environment, with the password
 * database as the last source for the home folder. Each base folder takes its variable only when
 * it holds an absolute path. Otherwise it joins a default onto the home folder.
 */
#include "xdgbasefolders.h"

#include "folderpaths.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

std::string HomeFromPasswordDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no fixed limit, so 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A failed lookup, a missing entry for the user or a null home field gives an empty path.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return found->pw_dir;
}

std::string BaseFolder(const char* variable, const char* defaultUnderHome) {
    const char* value = std::getenv(variable);
    // A relative value such as "config" is ignored, as is an empty one, because its first
    // character is not '/'.
    if (value && value[0] == '/')
        return RemoveTrailingSlashes(value);
    return JoinPath(GetHomeFolderPath(), defaultUnderHome);
}

} // namespace

std::string GetHomeFolderPath() {
    const char* home = std::getenv("HOME");
    return RemoveTrailingSlashes(home && home[0] ? std::string(home) : HomeFromPasswordDatabase());
}

std::string GetXdgConfigHome() {
    return BaseFolder("XDG_CONFIG_HOME", ".config");
}

std::string GetXdgDataHome() {
    return BaseFolder("XDG_DATA_HOME", ".local/share");
}

std::string GetXdgCacheHome() {
    return BaseFolder("XDG_CACHE_HOME", ".cache");
}

std::string JoinPath(const std::string& base, const std::string& name) {
    // For base "/" this gives "/name" rather than "//name".
    if (!base.empty() && base.back() == '/')
        return base + name;
    return base + "/" + name;
}
