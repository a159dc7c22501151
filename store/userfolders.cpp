#include "userfolders.h"

#include "folderpaths.h"
#include "regularfile.h"
#include "xdgbasefolders.h"

#include <sstream>

namespace {

// user-dirs.dirs holds a handful of lines; a far larger file is not one.
constexpr off_t kMaxUserDirsSize = 1024 * 1024;

struct UserFolderNames {
    const char* key;      // the variable in user-dirs.dirs
    const char* fallback; // the folder under the home folder when the file does not name one
};

UserFolderNames NamesOf(UserFolder folder) {
    switch (folder) {
    case UserFolder::Documents:
        return {"XDG_DOCUMENTS_DIR", "Documents"};
    case UserFolder::Pictures:
        return {"XDG_PICTURES_DIR", "Pictures"};
    case UserFolder::Desktop:
        break;
    }
    return {"XDG_DESKTOP_DIR", "Desktop"};
}

// A value of user-dirs.dirs as a path: the quotes removed, backslash escapes resolved and a leading
// "$HOME" expanded. The file may only hold absolute paths or paths below "$HOME"; anything else
// gives an empty result.
std::string PathFromValue(std::string value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    std::string unescaped;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size())
            ++i;
        unescaped += value[i];
    }
    // Only a literal "$HOME" (not an escaped "\$HOME") is the home folder.
    const bool startsWithHome = value.starts_with("$HOME") && (value.size() == 5 || value[5] == '/');
    if (startsWithHome)
        return RemoveTrailingSlashes(GetHomeFolderPath() + unescaped.substr(5));
    if (!unescaped.starts_with('/'))
        return {};
    return RemoveTrailingSlashes(unescaped);
}

// The last line "KEY=value" of user-dirs.dirs that gives a usable path, or empty.
std::string ReadUserDirsEntry(const std::string& key) {
    std::string content;
    ReadRegularFile(JoinPath(GetXdgConfigHome(), "user-dirs.dirs"), content, kMaxUserDirsSize);
    std::istringstream in(content);
    const std::string prefix = key + "=";
    std::string result;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(prefix))
            continue;
        std::string path = PathFromValue(line.substr(prefix.size()));
        if (!path.empty())
            result = path;
    }
    return result;
}

} // namespace

std::string GetUserFolderPath(UserFolder folder) {
    const UserFolderNames names = NamesOf(folder);
    std::string path = ReadUserDirsEntry(names.key);
    if (!path.empty())
        return path;
    return JoinPath(GetHomeFolderPath(), names.fallback);
}
