/*
 * Decides which commands of the command line go to an already running copy of the program, and
 * sends them there. ForwardToRunningCopy matches the first word against kForwarded and checks the
 * rest with the same parser the local command uses. It then sends only the command name and its
 * operand through SendWordsToRunningCopy, which prints the copy's answer. A help request or an
 * unmatched command falls back to local handling, and show and exit, when run locally, only report
 * that no copy runs.
 */
#include "runningcopycommands.h"

#include "commandarguments.h"
#include "commandline.h"
#include "instanceclient.h"
#include "programtranslations.h"

#include <QString>
#include <QStringList>

#include <ostream>

namespace {

const char kShowHelp[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "Usage: orviascape show\n\n"
    "Brings the window of the running Orviascape up: shown centred when it was hidden in the tray,\n"
    "restored when it was minimised.\n\n"
    "Exit status: 0 shown, 1 Orviascape is not running or did not answer, 2 wrong usage.\n");

const char kExitHelp[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "Usage: orviascape exit\n\n"
    "Ends the running Orviascape as its Exit command does: a wallpaper change under way is finished\n"
    "first, and the window layout is saved.\n\n"
    "Exit status: 0 ended, 1 Orviascape is not running or did not answer, 2 wrong usage.\n");

// The commands a running copy carries out, with the syntax they are read by here.
const CommandSyntax kForwarded[] = {
    {"change", "", nullptr, "--size", "--monitors"},
    {"previous", "", nullptr, "--size", "--monitors"},
    {"refresh", "", nullptr, "--size", "--monitors"},
    {"profile", "", "NAME"},
    {"exclude", "", nullptr, "--size", "--monitors"},
    {"show", kShowHelp, nullptr},
    {"exit", kExitHelp, nullptr},
};

// Only words before a "--" count, since the words after it are operands; a help request is left to
// the local command, so the help is printed by this process.
bool AsksForHelp(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--")
            return false;
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

// The arguments are still parsed first, so wrong usage or a help request keeps its own exit
// status; only a well-formed call reports that nothing runs.
int NotRunning(const char* command, const std::vector<std::string>& args, const char* help, std::ostream& out,
               std::ostream& err) {
    std::string unused;
    if (const std::optional<int> exit =
            ParseCommandArguments({command, help, nullptr}, args, unused, out, err))
        return *exit;
    err << Utf8(CommandLineText::tr("orviascape %1: Orviascape is not running.")
                    .arg(QString::fromUtf8(command)))
        << '\n';
    return ExitFailed;
}

} // namespace

std::optional<int> ForwardToRunningCopy(const std::vector<std::string>& args, std::ostream& out,
                                        std::ostream& err) {
    if (args.empty())
        return std::nullopt;
    for (const CommandSyntax& syntax : kForwarded) {
        if (args[0] != syntax.name)
            continue;
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (AsksForHelp(rest))
            return std::nullopt;
        std::string operand;
        std::string unusedSize;
        std::string unusedMonitors;
        // The values of --size and --monitors are checked but discarded: "change --size 1920x1080"
        // sends the single word "change".
        if (const std::optional<int> exit =
                ParseCommandArguments(syntax, rest, operand, out, err, &unusedSize, &unusedMonitors))
            return *exit;
        QStringList words{QString::fromStdString(args[0])};
        if (syntax.operand)
            words << QString::fromStdString(operand);
        return SendWordsToRunningCopy(words, out, err);
    }
    return std::nullopt;
}

std::optional<int> SendWordsToRunningCopy(const QStringList& words, std::ostream& out, std::ostream& err) {
    InstanceReply reply;
    QString error;
    // NoRunningCopy returns nothing, so the caller runs the command here; Sent prints the copy's
    // output and messages and returns its status; Failed names the command by its first word,
    // along with the error.
    switch (SendToRunningCopy(words, reply, error)) {
    case InstanceLookup::NoRunningCopy:
        return std::nullopt;
    case InstanceLookup::Sent:
        out << reply.output.toStdString();
        for (const CommandMessage& message : reply.messages)
            PrintMessage(err, message);
        return reply.exitStatus;
    case InstanceLookup::Failed:
        err << Utf8(CommandLineText::tr("orviascape %1: %2").arg(words.value(0), error)) << '\n';
        return ExitFailed;
    }
    // Reached only when the lookup returns none of the three handled values.
    return std::nullopt;
}

int RunShowCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return NotRunning("show", args, kShowHelp, out, err);
}

int RunExitCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return NotRunning("exit", args, kExitHelp, out, err);
}
