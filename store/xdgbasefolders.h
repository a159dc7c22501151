#pragma once

#include <string>

// The user's home folder: $HOME, or the account's home from the password database when HOME is
// unset or empty. Trailing slashes removed.
std::string GetHomeFolderPath();

// The XDG base folders, trailing slashes removed. A variable that is unset, empty or not an absolute
// path is ignored in favour of the standard default under the home folder.
std::string GetXdgConfigHome(); // $XDG_CONFIG_HOME or ~/.config
std::string GetXdgDataHome();   // $XDG_DATA_HOME or ~/.local/share
std::string GetXdgCacheHome();  // $XDG_CACHE_HOME or ~/.cache

// base + "/" + name, without doubling the slash when base is the root folder.
std::string JoinPath(const std::string& base, const std::string& name);
