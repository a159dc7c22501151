/*
 * Decides where a picture pasted from the clipboard is saved. NextClipboardImagePath trims the
 * setting with ClipboardImagesFolder, lists every file in that folder through ListFolderFiles, and
 * takes the lowest numbered name that none of them uses. PrepareClipboardImagesFolder makes sure
 * the folder exists. The name is chosen from the folder's contents at the time of the call.
 */
#include "clipboardimages.h"

#include "folderpaths.h"
#include "nocase.h"
#include "userfolders.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace {

bool MatchesPattern(std::string_view name, std::string_view patterns) {
    // The extension keeps its dot and starts at the last one, so "a.tar.JPG" gives ".JPG", which
    // matches the pattern ".jpg".
    const size_t dot = name.rfind('.');
    const std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
    // The bound is inclusive so that the last pattern, the one after the final bar, is tried too.
    for (size_t start = 0; start <= patterns.size();) {
        const size_t bar = std::min(patterns.find('|', start), patterns.size());
        const std::string_view pattern = patterns.substr(start, bar - start);
        if (pattern == ".*" || (!extension.empty() && EqualsNoCase(pattern, extension)))
            return true;
        start = bar + 1;
    }
    return false;
}

} // namespace

std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& patterns) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        // An entry whose type cannot be read counts as a file.
        if (it->is_directory(ignored))
            continue;
        std::string name = it->path().filename().string();
        if (MatchesPattern(name, patterns))
            names.push_back(std::move(name));
    }
    return names;
}

std::string ClipboardImagesFolder(const std::string& setting) {
    std::string folder = setting;
    while (!folder.empty() && std::isspace(static_cast<unsigned char>(folder.back())))
        folder.pop_back();
    return RemoveTrailingSlashes(std::move(folder));
}

int PrepareClipboardImagesFolder(const std::string& folder) {
    if (folder == GetUserFolderPath(UserFolder::Pictures))
        return CreatePrivateFolder(folder);
    // An entry that already exists is accepted here; the stat below rejects one that is not a
    // folder.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        return errno;
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0)
        return errno;
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

std::string ClipboardImageName(int number) {
    char name[32];
    // Numbers are padded to five digits, so 7 gives "... - 00007.bmp".
    std::snprintf(name, sizeof name, "Orviascape - %05d.bmp", number);
    return name;
}

std::string NextClipboardImageName(const std::vector<std::string>& existing) {
    // Each taken name can push the number up by one only, so this ends after existing.size() + 1 tries.
    for (int number = 1;; ++number) {
        std::string name = ClipboardImageName(number);
        bool taken = false;
        for (const std::string& other : existing)
            taken = taken || EqualsNoCase(name, other);
        if (!taken)
            return name;
    }
}

std::string NextClipboardImagePath(const std::string& folder) {
    const std::string trimmed = ClipboardImagesFolder(folder);
    // The pattern ".*" lists every file, so a name taken by a file of any kind is skipped.
    return trimmed + "/" + NextClipboardImageName(ListFolderFiles(trimmed, ".*"));
}
