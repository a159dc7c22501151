#pragma once

#include <string>

// The user's special folders that serve as defaults for the last-used folders.
enum class UserFolder { Documents, Pictures, Desktop };

// The folder as the desktop names it in $XDG_CONFIG_HOME/user-dirs.dirs (XDG_DOCUMENTS_DIR,
// XDG_PICTURES_DIR, XDG_DESKTOP_DIR; "$HOME" expanded), else ~/Documents, ~/Pictures or ~/Desktop.
// Trailing slashes removed; the folder need not exist.
std::string GetUserFolderPath(UserFolder folder);
