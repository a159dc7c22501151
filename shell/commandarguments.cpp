/*
 * Parses a command's arguments against its CommandSyntax. ReadArguments handles help, the value
 * options and the '--' separator and gathers the operands. ParseCommandArguments then allows no
 * operand or exactly one, depending on the syntax, while ParseCommandOperands needs at least one.
 * Each usage error prints one line naming the command and returns ExitUsage.
 */
#include "commandarguments.h"

#include "commandline.h"
#include "programtranslations.h"

#include <algorithm>
#include <ostream>

namespace {

int ReportUsage(const CommandSyntax& syntax, const QString& problem, std::ostream& err) {
    err << Utf8(CommandLineText::tr("orviascape %1: %2. Try 'orviascape %1 --help'.")
                    .arg(QString::fromUtf8(syntax.name), problem))
        << '\n';
    return ExitUsage;
}

// Reads the options and gathers the operands; the exit code when the command ends here.
std::optional<int> ReadArguments(const CommandSyntax& syntax, const std::vector<std::string>& args,
                                 std::vector<std::string>& operands, std::ostream& out, std::ostream& err,
                                 std::string* optionValue, std::string* otherOptionValue) {
    // Only the first '--' separates; a later '--' is an ordinary operand.
    const auto optionsEnd = std::find(args.begin(), args.end(), "--");
    // Help beats every other check before '--', so 'list --bogus --help' prints the help instead
    // of an unknown-option error.
    if (std::any_of(args.begin(), optionsEnd,
                    [](const std::string& arg) { return arg == "--help" || arg == "-h"; })) {
        out << Utf8(CommandLineText::tr(syntax.help));
        return ExitOk;
    }
    for (auto it = args.begin(); it != args.end(); ++it) {
        if (it == optionsEnd)
            continue;
        // Value options are recognised only before '--'; after it, an argument like '--size' is an
        // operand.
        const bool first = it < optionsEnd && syntax.valueOption && *it == syntax.valueOption;
        const bool other = it < optionsEnd && syntax.otherValueOption && *it == syntax.otherValueOption;
        if (first || other) {
            const char* option = first ? syntax.valueOption : syntax.otherValueOption;
            // A value option with no argument before the separator has no value: in '--size --
            // 10x10' the '--' is not taken as the value, so this is reported. A value may begin
            // with '-', as in '--size -5'.
            if (it + 1 == optionsEnd)
                return ReportUsage(
                    syntax, CommandLineText::tr("option %1 needs a value").arg(QString::fromUtf8(option)),
                    err);
            *(first ? optionValue : otherOptionValue) = *++it;
            continue;
        }
        // A lone '-' before '--' is reported as an unknown option too.
        if (it < optionsEnd && it->starts_with('-'))
            return ReportUsage(
                syntax, CommandLineText::tr("unknown option '%1'").arg(QString::fromStdString(*it)), err);
        operands.push_back(*it);
    }
    return std::nullopt;
}

} // namespace

std::optional<int> ParseCommandArguments(const CommandSyntax& syntax, const std::vector<std::string>& args,
                                         std::string& operand, std::ostream& out, std::ostream& err,
                                         std::string* optionValue, std::string* otherOptionValue) {
    std::vector<std::string> operands;
    if (const std::optional<int> exit =
            ReadArguments(syntax, args, operands, out, err, optionValue, otherOptionValue))
        return exit;
    const size_t wanted = syntax.operand ? 1 : 0;
    // Extra operands are reported by the first surplus one: with the operand NAME and the operands
    // 'a b', the error names 'b'.
    if (operands.size() > wanted)
        return ReportUsage(
            syntax,
            CommandLineText::tr("unexpected argument '%1'").arg(QString::fromStdString(operands[wanted])),
            err);
    if (operands.size() < wanted)
        return ReportUsage(syntax, CommandLineText::tr("missing %1").arg(QString::fromUtf8(syntax.operand)),
                           err);
    if (wanted)
        operand = operands[0];
    return std::nullopt;
}

std::optional<int> ParseCommandOperands(const CommandSyntax& syntax, const std::vector<std::string>& args,
                                        std::vector<std::string>& operands, std::ostream& out,
                                        std::ostream& err, std::string* optionValue) {
    // Cleared first so a reused vector holds only this call's operands; the second value option is
    // never read here.
    operands.clear();
    if (const std::optional<int> exit = ReadArguments(syntax, args, operands, out, err, optionValue, nullptr))
        return exit;
    if (operands.empty())
        return ReportUsage(syntax, CommandLineText::tr("missing %1").arg(QString::fromUtf8(syntax.operand)),
                           err);
    return std::nullopt;
}
