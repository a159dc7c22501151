/*
 * Declares the "current" command's entry point, which returns its exit status.
 */
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

int RunCurrentCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
