#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// "orviascape profiles": prints the user profiles, one a line, the current one marked.
int RunProfilesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
