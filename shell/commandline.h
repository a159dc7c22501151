#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Exit codes of the command-line entry.
enum CommandExit { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

// Runs the command named by args[0] with the remaining arguments; prints to out and err.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
