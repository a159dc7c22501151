#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// "orviascape profile NAME": makes the user profile NAME the current one.
int RunProfileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
