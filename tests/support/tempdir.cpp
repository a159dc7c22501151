/*
 * Creates and removes scratch folders, points the home and XDG variables at one such folder and
 * puts them back, and reads, writes and snapshots files for tests. IsolatedHome saves the
 * variables before it sets them. Its folder outlives the restore, since members are destroyed
 * after the destructor body.
 */
#include "tempdir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
// Indices match m_saved and m_had in IsolatedHome.
const char* const kHomeVariables[5] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                       "XDG_RUNTIME_DIR"};
}

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "orviascape-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so the buffer then holds the name of the created
    // folder.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Tests may leave read-only folders behind; make them writable before removing.
    for (auto it = fs::recursive_directory_iterator(m_path, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Permissions are added before the iterator steps into the folder, so it can then list it.
        // Links are skipped, so nothing outside the tree is changed.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(m_path, ignored);
}

IsolatedHome::IsolatedHome() {
    for (int i = 0; i < 5; ++i) {
        if (const char* value = std::getenv(kHomeVariables[i])) {
            m_saved[i] = value;
            m_had[i] = true;
        }
    }
    fs::create_directories(configHome());
    fs::create_directories(dataHome());
    fs::create_directories(cacheHome());
    fs::create_directory(runtimeDir());
    // Replace sets exactly 0700, whatever the umask left.
    fs::permissions(runtimeDir(), fs::perms::owner_all, fs::perm_options::replace);
    setenv("HOME", home().c_str(), 1);
    setenv("XDG_CONFIG_HOME", configHome().c_str(), 1);
    setenv("XDG_DATA_HOME", dataHome().c_str(), 1);
    setenv("XDG_CACHE_HOME", cacheHome().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtimeDir().c_str(), 1);
}

IsolatedHome::~IsolatedHome() {
    for (int i = 0; i < 5; ++i) {
        if (m_had[i])
            setenv(kHomeVariables[i], m_saved[i].c_str(), 1);
        else
            unsetenv(kHomeVariables[i]);
    }
}

std::string ReadFileBytes(const fs::path& path) {
    // A missing file gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::map<std::string, std::string> FolderSnapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = it->path().lexically_relative(root).string();
        // Checked before is_directory, which follows links, so a link to a folder is recorded as a
        // link.
        if (it->is_symlink())
            entries[relative] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            entries[relative] = "<dir>";
        else
            entries[relative] = ReadFileBytes(it->path());
    }
    return entries;
}
