#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// "orviascape list": prints the collection of the current profile, one record a line.
int RunListCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
