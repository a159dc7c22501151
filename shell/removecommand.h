#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// "orviascape remove PATH...": removes the records of files and folders from the collection of the
// current profile.
int RunRemoveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
