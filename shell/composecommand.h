#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// orviascape compose SRC OUT [options]: composes one image file into a bitmap (see --help).
int RunComposeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
