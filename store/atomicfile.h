#pragma once

#include <string>
#include <string_view>

// A name for a temporary file beside path, in the same folder, that no other call in this process
// gives: path followed by ".tmp-", the process id and a counter.
std::string TemporaryPathBeside(const std::string& path);

// Replaces the file at path with bytes so that readers see either the old or the new content,
// never a mix: the bytes go to a temporary file in the same folder, are flushed to disk and the
// temporary file is renamed over the target. The new file keeps the permission bits of the regular
// file it replaces (a new file gets them from the umask). On failure the target is left as it was, the
// temporary file is removed and false is returned, with errno telling why (EFBIG, ENOSPC, EACCES ...).
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// WriteFileAtomically without waiting for the disk: for caches, which a crash may lose (a reader
// then finds the old file, an empty one or none, and builds the cache anew) but never mixes.
bool WriteCacheFileAtomically(const std::string& path, std::string_view bytes);

// Replaces the file at to with a copy of the regular file at from in the same way: the copy is
// written to a temporary file beside to, flushed and renamed over it, so to is always whole, the
// old file or the new one, even when the disk fills up or the copy fails half-way. The copy takes
// from's permission bits. A symbolic link standing at to is replaced, never written through. False,
// with errno telling why, when from is not a regular file or anything fails; to is then unchanged.
bool CopyFileAtomically(const std::string& from, const std::string& to);
