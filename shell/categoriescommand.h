#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// "orviascape categories": prints the categories of the current profile with their settings.
int RunCategoriesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
