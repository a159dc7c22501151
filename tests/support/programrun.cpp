/*
 * Starts the program as a child with posix_spawn, sends its standard output and error into files
 * in a temporary folder, waits for it, then reads both files back. The held variant makes the same
 * call from a thread that first gave up its file-permission powers.
 */
#include "programrun.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

extern char** environ;

ProgramRun RunOrviascape(const std::vector<std::string>& args) {
    const char* binary = std::getenv("ORVIASCAPE_BINARY");
    if (!binary) {
        ADD_FAILURE() << "ORVIASCAPE_BINARY is not set";
        return {};
    }
    TempDir output;
    const std::string outPath = (output / "out").string(), errPath = (output / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These opens happen only in the child, so if the spawn fails the files never exist: out and
    // err read back empty and exitCode stays -1.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv{const_cast<char*>(binary)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    ProgramRun run;
    if (posix_spawn(&pid, binary, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal also reports -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadFileBytes(outPath);
    run.err = ReadFileBytes(errPath);
    return run;
}

ProgramRun RunOrviascapeHeldByFilePermissions(const std::vector<std::string>& args) {
    ProgramRun run;
    // A program started as root gets every power of its starter's bounding set back: the powers
    // leave that set, which only this thread's children inherit.
    std::thread starter([&] {
        // Results are not checked: a thread without the power to drop them still goes on to the
        // run.
        for (const int power : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            ::prctl(PR_CAPBSET_DROP, power, 0, 0, 0);
        run = RunOrviascape(args);
    });
    // The join must come before the return, because run is filled in by reference from the thread.
    starter.join();
    return run;
}
