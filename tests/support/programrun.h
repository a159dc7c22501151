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

// RunOrviascape for a program that cannot pass over file permissions, as a test run as root
// otherwise could: it is started from a thread of its own that gave up those powers
// (CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH) for good, so that a folder without write permission
// refuses it as it refuses any user. For a test without those powers it is RunOrviascape.
ProgramRun RunOrviascapeHeldByFilePermissions(const std::vector<std::string>& args);
