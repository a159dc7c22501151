#pragma once

#include <string>
#include <vector>

// What one run of the real orviascape program gave.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program named by the environment variable ORVIASCAPE_BINARY with args and this
// process's environment (so an IsolatedHome applies to it too), and waits for it to end.
ProgramRun RunOrviascape(const std::vector<std::string>& args);
