#pragma once

#include <iosfwd>
#include <istream>
#include <string>
#include <vector>

// "orviascape trash": the wallpaper shown goes to the user's trash, and the next one is shown. Asks
// first on the terminal unless "--yes" is given; without a terminal to ask on, refuses. in and
// onTerminal stand for the standard input and whether it is a terminal.
int RunTrashCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunTrashCommand(const std::vector<std::string>& args, std::istream& in, bool onTerminal,
                    std::ostream& out, std::ostream& err);
