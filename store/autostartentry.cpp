#include "autostartentry.h"

#include "atomicfile.h"
#include "folderpaths.h"
#include "xdgbasefolders.h"

#include <filesystem>

std::string GetAutostartEntryPath(const std::string& fileName) {
    return JoinPath(JoinPath(GetXdgConfigHome(), "autostart"), fileName);
}

bool WriteAutostartEntry(const std::string& fileName, const std::string& content) {
    return CreateFolder(JoinPath(GetXdgConfigHome(), "autostart")) &&
           WriteFileAtomically(GetAutostartEntryPath(fileName), content);
}

bool RemoveAutostartEntry(const std::string& fileName) {
    std::error_code error;
    std::filesystem::remove(GetAutostartEntryPath(fileName), error);
    return !error;
}
