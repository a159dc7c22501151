#include "covdatabase.h"

#include "datafilenames.h"
#include "folderpaths.h"
#include "foldertreecopy.h"
#include "nocase.h"
#include "settingstable.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool IsControlCharacter(const std::string& name, size_t i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte < 0x20 || byte == 0x7F)
        return true;
    // U+0080..U+009F, the C1 controls, in UTF-8.
    return byte == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
           static_cast<unsigned char>(name[i + 1]) <= 0x9F;
}

// True when something, even a dangling symbolic link, is at path.
bool PathExists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Removes path and, for a real folder, everything below it; a symbolic link is removed as a link,
// so nothing outside the tree is touched. Goes on past entries that cannot be removed; true if
// everything went.
bool RemoveTree(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error)
        return false;
    bool removed = true;
    if (fs::is_directory(status)) {
        fs::directory_iterator it(path, error);
        for (fs::directory_iterator end; !error && it != end; it.increment(error))
            removed = RemoveTree(it->path()) && removed;
        if (error)
            removed = false;
    }
    return fs::remove(path, error) && removed;
}

} // namespace

bool COVDatabase::IsValidProfileName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (IsControlCharacter(name, i))
            return false;
    }
    return true;
}

std::string COVDatabase::ProfilePath(const std::string& name) const {
    if (m_dataFolder.empty() || !IsValidProfileName(name))
        return {};
    return GetProfilesFolder() + "/" + name;
}

bool COVDatabase::EnumerateProfiles() {
    m_profiles.clear();
    std::error_code error;
    for (fs::directory_iterator it(GetProfilesFolder(), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        std::string name = it->path().filename().string();
        // A folder made by other means under a name no operation accepts is not offered.
        if (it->is_directory(typeError) && IsValidProfileName(name))
            m_profiles.push_back(std::move(name));
    }
    std::stable_sort(m_profiles.begin(), m_profiles.end(),
                     [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    return true;
}

const std::string* COVDatabase::FindProfile(const std::string& name) const {
    if (!IsValidProfileName(name))
        return nullptr;
    auto it = std::find(m_profiles.begin(), m_profiles.end(), name);
    if (it == m_profiles.end())
        it = std::find_if(m_profiles.begin(), m_profiles.end(),
                          [&](const std::string& profile) { return EqualsNoCase(profile, name); });
    return it == m_profiles.end() ? nullptr : &*it;
}

bool COVDatabase::SetCurrentProfile(const std::string& name, SettingsBackend& settings) {
    // The folder's own spelling is kept, not the name as given: folder names differ in letter
    // case here, and another spelling would name a folder that does not exist.
    const std::string* profile = FindProfile(name);
    m_currentProfile = profile ? *profile : "Default";
    // A name the settings would give back changed would select another profile, or "Default",
    // at the next start: such a name is refused rather than stored.
    const bool stored = !Write(settings, kCurrentUserProfile, m_currentProfile) ||
                        Read(settings, kCurrentUserProfile) == m_currentProfile;
    if (stored && LoadCollection()) {
        AdoptProgramWideMonitorCategories(settings);
        return true;
    }
    m_currentProfile = "Default";
    Write(settings, kCurrentUserProfile, m_currentProfile);
    LoadCollection();
    return false;
}

bool COVDatabase::AddProfile(const std::string& name) {
    const std::string path = ProfilePath(name);
    if (path.empty() || PathExists(path) || !CreateFolder(path))
        return false;
    return EnumerateProfiles();
}

bool COVDatabase::CopyProfile(const std::string& source, const std::string& newName) {
    const std::string from = ProfilePath(source);
    const std::string to = ProfilePath(newName);
    if (from.empty() || to.empty() || PathExists(to) || !CreateFolder(to))
        return false;
    std::vector<const char*> files{kCategoriesFile, kWallpapersFile, kEffectsFile};
    // The monitors' categories go along; a profile whose monitors never had one has no file of them.
    if (PathExists(from + "/" + kMonitorCategoriesFile))
        files.push_back(kMonitorCategoriesFile);
    for (const char* file : files) {
        std::error_code error;
        if (!fs::copy_file(from + "/" + file, to + "/" + file, fs::copy_options::none, error)) {
            // The new folder stays; the list shows it as it is on disk.
            EnumerateProfiles();
            return false;
        }
    }
    return EnumerateProfiles();
}

bool COVDatabase::DeleteProfile(const std::string& name) {
    const std::string path = ProfilePath(name);
    if (path.empty() || !RemoveTree(path))
        return false;
    return EnumerateProfiles();
}

bool COVDatabase::RenameProfile(const std::string& oldName, const std::string& newName) {
    const std::string from = ProfilePath(oldName);
    const std::string to = ProfilePath(newName);
    if (from.empty() || to.empty() || PathExists(to))
        return false;
    std::error_code error;
    fs::rename(from, to, error);
    if (error)
        return false;
    // The current name is always a folder's exact spelling (see SetCurrentProfile), and folder
    // names differ in letter case, so only the exact name is the renamed folder.
    if (m_currentProfile == oldName)
        m_currentProfile = newName;
    return EnumerateProfiles();
}

bool COVDatabase::IsDataFolder(const std::string& folder) {
    if (folder.empty())
        return false;
    std::error_code error;
    return fs::exists(RemoveTrailingSlashes(folder) + "/" + kMarkerFileName, error);
}

bool COVDatabase::RestoreDataFolder(const std::string& folder, const CopyProgress& progress) const {
    if (m_dataFolder.empty() || folder.empty())
        return false;
    const fs::path source = RemoveTrailingSlashes(folder);
    const fs::path target = m_dataFolder;
    std::error_code error;
    if (!fs::is_directory(source, error))
        return false;
    if (fs::equivalent(source, target, error))
        return true;
    // Links of a backup are left out: restored, they could point anywhere.
    return CopyFolderTree(source.string(), target.string(), SourceLinks::Skip, progress);
}
