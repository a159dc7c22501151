#pragma once

#include <string>

// The per-user data folder, $XDG_DATA_HOME/Tellbrook/Orviascape; an XDG_DATA_HOME that is unset,
// empty or relative counts as $HOME/.local/share. No trailing slash.
std::string GetDataFolderPath();

// The path without trailing slashes; the root "/" stays "/".
std::string RemoveTrailingSlashes(std::string path);
