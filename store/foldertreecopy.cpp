/*
 * Copies a folder tree entry by entry without following links. TreeCopy walks each source folder
 * and makes the matching target folder a real one. It copies regular files through
 * CopyFileAtomically and links through CopyLink, and counts each entry that is not a folder for
 * the progress callback. CountFolderTreeFiles walks the same way to give the total. A failure
 * marks the result false, but the walk goes on; only the callback can stop it early.
 */
#include "foldertreecopy.h"

#include "atomicfile.h"
#include "folderpaths.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Makes target a real folder: a symbolic link standing there is replaced, never followed.
bool MakeRealFolder(const fs::path& target) {
    std::error_code error;
    // The link is removed before CreateFolder, since create_directories would accept a link to a
    // folder elsewhere. The second check afterwards makes sure no link stands there.
    if (fs::is_symlink(fs::symlink_status(target, error)) && !fs::remove(target, error))
        return false;
    return CreateFolder(target.string()) && !fs::is_symlink(fs::symlink_status(target, error));
}

// Puts a link to linkTarget at to, replacing a file or link there in one rename.
bool CopyLink(const fs::path& from, const fs::path& to) {
    std::error_code error;
    const fs::path linkTarget = fs::read_symlink(from, error);
    if (error)
        return false;
    // The link is made under a temporary name and renamed, so there is no moment when to has no
    // entry. The rename replaces a file or link already there.
    const fs::path temporary = TemporaryPathBeside(to.string());
    fs::create_symlink(linkTarget, temporary, error);
    if (error)
        return false;
    fs::rename(temporary, to, error);
    if (error)
        fs::remove(temporary, error);
    return !error;
}

class TreeCopy {
public:
    TreeCopy(SourceLinks links, const CopyProgress& progress, fs::path root)
        : m_links(links), m_progress(progress), m_root(std::move(root)) {}

    // False once a failure was seen; stops early only when progress asks for it.
    bool Copy(const fs::path& source, const fs::path& target) {
        bool copied = true;
        std::error_code error;
        // A source folder that cannot be listed fails only this call; the caller goes on with its
        // other entries.
        fs::directory_iterator it(source, error);
        for (fs::directory_iterator end; !error && !m_stopped && it != end; it.increment(error)) {
            std::error_code entryError;
            const fs::file_status status = it->symlink_status(entryError);
            const fs::path to = target / it->path().filename();
            if (entryError) {
                copied = false;
            } else if (fs::is_directory(status)) {
                // The target root met inside the source is skipped, so the copy does not descend
                // into itself. The call is placed before "&& copied" so that an earlier failure
                // does not stop later folders from being copied. Folders are not counted, in line
                // with CountFolderTreeFiles.
                if (!fs::equivalent(it->path(), m_root, entryError))
                    copied = MakeRealFolder(to) && Copy(it->path(), to) && copied;
                continue;
            } else if (fs::is_regular_file(status)) {
                copied = CopyFileAtomically(it->path().string(), to.string()) && copied;
            } else if (fs::is_symlink(status) && m_links == SourceLinks::CopyAsLinks) {
                copied = CopyLink(it->path(), to) && copied;
            }
            // Skipped links and special files count too, since CountFolderTreeFiles counts every
            // entry that is not a folder, so done can reach that total.
            ++m_done;
            if (m_progress && !m_progress(m_done))
                m_stopped = true;
        }
        return !error && !m_stopped && copied;
    }

private:
    SourceLinks m_links;
    // A reference to the caller's callback: TreeCopy lives only within the CopyFolderTree call
    // that owns it.
    const CopyProgress& m_progress;
    fs::path m_root;
    size_t m_done = 0;
    bool m_stopped = false;
};

} // namespace

size_t CountFolderTreeFiles(const std::string& folder) {
    size_t count = 0;
    std::error_code error;
    // Without follow_directory_symlink the walk never enters a link, so it cannot loop.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        // An entry whose type cannot be read is counted as a file.
        if (!fs::is_directory(it->symlink_status(typeError)))
            ++count;
    }
    return count;
}

bool CopyFolderTree(const std::string& source, const std::string& target, SourceLinks links,
                    const CopyProgress& progress) {
    std::error_code error;
    if (!fs::is_directory(source, error) || !CreateFolder(target))
        return false;
    // The target is passed as the root, so the walk can recognize it when the target lies inside
    // the source.
    TreeCopy copy(links, progress, target);
    return copy.Copy(source, target);
}
