#pragma once

#include <filesystem>
#include <map>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string str() const { return m_path.string(); }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Points HOME, the XDG base folders and XDG_RUNTIME_DIR at a temporary folder for the lifetime of
// the object, so that nothing a test does reaches the real user's settings, data, desktop or
// running programs. The runtime folder is private (mode 0700), as the system makes it.
class IsolatedHome {
public:
    IsolatedHome();
    ~IsolatedHome();
    IsolatedHome(const IsolatedHome&) = delete;
    IsolatedHome& operator=(const IsolatedHome&) = delete;

    const std::filesystem::path& home() const { return m_dir.path(); }
    std::filesystem::path dataHome() const { return m_dir.path() / ".local/share"; }
    std::filesystem::path configHome() const { return m_dir.path() / ".config"; }
    std::filesystem::path cacheHome() const { return m_dir.path() / ".cache"; }
    std::filesystem::path runtimeDir() const { return m_dir.path() / "runtime"; }

private:
    TempDir m_dir;
    std::string m_saved[5];
    bool m_had[5] = {};
};

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// Every path below root (relative to it) with what it holds: the file's content, "<dir>", or
// "-> target" for a symbolic link.
std::map<std::string, std::string> FolderSnapshot(const std::filesystem::path& root);
