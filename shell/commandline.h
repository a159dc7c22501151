#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

// Exit codes of the command-line entry.
enum CommandExit { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

// Runs the command named by args[0] with the remaining arguments; prints to out and err.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// One command of the command line.
struct CommandLineCommand {
    const char* name;
    const char* usage;
    const char* summary;
    // Runs the command with its arguments; with "--help" it prints its own help and returns ExitOk.
    int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

// Every command, in the order the help lists them.
std::span<const CommandLineCommand> CommandLineCommands();

// The parts of the program's help beyond its commands, as printed by --help.
struct CommandLineHelp {
    const char* synopsis; // one usage form a line
    const char* description;
    const char* exitStatus;
    const char* environment;
    const char* files;
};
const CommandLineHelp& ProgramHelp();

// The program's help, as --help prints it.
void PrintHelp(std::ostream& out);
