#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// How one command is called.
struct CommandSyntax {
    const char* name;    // the command word, e.g. "list"
    const char* help;    // the whole text printed for --help
    const char* operand; // the name of the one operand the command takes, e.g. "NAME"; nullptr for none
    // Up to two options that take a value, e.g. "--size"; nullptr for none. Their values go to
    // optionValue and otherOptionValue.
    const char* valueOption = nullptr;
    const char* otherValueOption = nullptr;
};

// Reads a command's arguments. "--help" or "-h" (before "--") prints the help to out; "--" ends the
// options, so an operand may begin with "-"; any other argument beginning with "-" is an unknown
// option. The operand, if the syntax has one, goes to operand. Returns the exit code when the command
// ends here (help printed, or wrong usage reported on err), otherwise nothing.
std::optional<int> ParseCommandArguments(const CommandSyntax& syntax, const std::vector<std::string>& args,
                                         std::string& operand, std::ostream& out, std::ostream& err,
                                         std::string* optionValue = nullptr,
                                         std::string* otherOptionValue = nullptr);

// ParseCommandArguments for a command of one or more operands (its syntax's operand names them,
// e.g. "PATH"): every operand goes to operands, in order; none is wrong usage. Only one option
// with a value.
std::optional<int> ParseCommandOperands(const CommandSyntax& syntax, const std::vector<std::string>& args,
                                        std::vector<std::string>& operands, std::ostream& out,
                                        std::ostream& err, std::string* optionValue = nullptr);
