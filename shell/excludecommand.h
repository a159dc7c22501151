#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// "orviascape exclude": the wallpaper shown leaves the rotation of the current profile, and the next
// one is shown.
int RunExcludeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
