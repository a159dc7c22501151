#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// "orviascape source add|list|fetch|remove ...": carried out by the running copy when one runs,
// else here.
int RunSourceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
