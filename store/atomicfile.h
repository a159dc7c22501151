#pragma once

#include <string>
#include <string_view>

// Replaces the file at path with bytes so that readers see either the old or the new content,
// never a mix: the bytes go to a temporary file in the same folder, are flushed to disk and the
// temporary file is renamed over the target. The new file keeps the permission bits of the regular
// file it replaces (a new file gets them from the umask). On failure the target is left as it was, the
// temporary file is removed and false is returned.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);
