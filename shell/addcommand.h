#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// "orviascape add PATH... [--category NAME]": adds files and folders to the collection of the current
// profile.
int RunAddCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
