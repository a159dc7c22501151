#include "commandarguments.h"

#include "commandline.h"

#include <algorithm>
#include <ostream>

namespace {

int ReportUsage(const CommandSyntax& syntax, const std::string& problem, std::ostream& err) {
    err << "orviascape " << syntax.name << ": " << problem << ". Try 'orviascape " << syntax.name
        << " --help'.\n";
    return ExitUsage;
}

} // namespace

std::optional<int> ParseCommandArguments(const CommandSyntax& syntax, const std::vector<std::string>& args,
                                         std::string& operand, std::ostream& out, std::ostream& err,
                                         std::string* optionValue, std::string* otherOptionValue) {
    const auto optionsEnd = std::find(args.begin(), args.end(), "--");
    if (std::any_of(args.begin(), optionsEnd,
                    [](const std::string& arg) { return arg == "--help" || arg == "-h"; })) {
        out << syntax.help;
        return ExitOk;
    }
    std::vector<std::string> operands;
    for (auto it = args.begin(); it != args.end(); ++it) {
        if (it == optionsEnd)
            continue;
        const bool first = it < optionsEnd && syntax.valueOption && *it == syntax.valueOption;
        const bool other = it < optionsEnd && syntax.otherValueOption && *it == syntax.otherValueOption;
        if (first || other) {
            const char* option = first ? syntax.valueOption : syntax.otherValueOption;
            if (it + 1 == optionsEnd)
                return ReportUsage(syntax, std::string("option ") + option + " needs a value", err);
            *(first ? optionValue : otherOptionValue) = *++it;
            continue;
        }
        if (it < optionsEnd && it->starts_with('-'))
            return ReportUsage(syntax, "unknown option '" + *it + "'", err);
        operands.push_back(*it);
    }
    const size_t wanted = syntax.operand ? 1 : 0;
    if (operands.size() > wanted)
        return ReportUsage(syntax, "unexpected argument '" + operands[wanted] + "'", err);
    if (operands.size() < wanted)
        return ReportUsage(syntax, std::string("missing ") + syntax.operand, err);
    if (wanted)
        operand = operands[0];
    return std::nullopt;
}
