#pragma once

#include <cstddef>
#include <functional>
#include <string>

// What CopyFolderTree does with a symbolic link found in the source tree. Either way the link is
// never followed, so a link that loops or leads out of the tree copies nothing from where it points.
enum class SourceLinks {
    CopyAsLinks, // a link with the same target text is made in the copy
    Skip,        // the link is left out
};

// Called after each file or link of the copy with the number of entries done so far; returning
// false stops the copy, which then fails.
using CopyProgress = std::function<bool(size_t done)>;

// The number of files, links and other entries that are not folders below folder, links not
// followed: the total that CopyFolderTree's progress counts towards.
size_t CountFolderTreeFiles(const std::string& folder);

// Copies the tree of the folder source into the folder target, which is created when missing.
// - Each regular file is written under a temporary name in its target folder and renamed over the
//   file of the same name (CopyFileAtomically), so every target file is whole, the old or the new.
// - Symbolic links are copied or skipped as links says; pipes, sockets and devices are skipped.
// - A symbolic link standing in the target where the source holds a file or a folder is replaced,
//   never written through. The target folder itself may be a link (to another disk, say).
// - Files only the target holds stay; a source folder that is the target itself (a target inside
//   the source) is not copied into itself.
// Goes on past failures; true when everything was copied.
bool CopyFolderTree(const std::string& source, const std::string& target, SourceLinks links,
                    const CopyProgress& progress = {});
