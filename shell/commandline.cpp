#include "commandline.h"

#include "applycommand.h"
#include "candidatescommand.h"
#include "changecommand.h"
#include "composecommand.h"
#include "listcommand.h"
#include "profilecommand.h"
#include "profilescommand.h"
#include "refreshcommand.h"
#include "runningcopycommands.h"

#include <ostream>

namespace {

struct Command {
    const char* name;
    const char* usage;
    const char* summary;
    int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

// One row a command; each command lives in a file of its own.
const Command kCommands[] = {
    {"list", "list", "Print the collection of the current profile, one record a line.", RunListCommand},
    {"profiles", "profiles", "Print the user profiles, one a line, the current one marked with '*'.",
     RunProfilesCommand},
    {"profile", "profile NAME", "Make the user profile NAME the current one.", RunProfileCommand},
    {"candidates", "candidates", "Print today's candidate wallpapers, one a line, in order.",
     RunCandidatesCommand},
    {"change", "change [--size WxH]", "Change the desktop wallpaper now and print the path installed.",
     RunChangeCommand},
    {"refresh", "refresh [--size WxH]", "Show the wallpaper installed last again, composed anew.",
     RunRefreshCommand},
    {"apply", "apply FILE [--size WxH]",
     "Compose FILE with the All Categories settings and show it on the desktop.", RunApplyCommand},
    {"compose", "compose SRC OUT [--size WxH] [--position P] [--quality Q] [--background TEXT] ...",
     "Compose one image file into a screen-size bitmap ('orviascape compose --help').", RunComposeCommand},
    {"show", "show", "Bring the window of the running Orviascape up.", RunShowCommand},
    {"exit", "exit", "End the running Orviascape, as its Exit command does.", RunExitCommand},
};

void PrintHelp(std::ostream& out) {
    out << "Usage: orviascape [/startup]\n       orviascape COMMAND [OPTIONS]\n\n"
           "Orviascape keeps a collection of wallpapers in categories and changes the desktop\n"
           "wallpaper on a schedule. Without a command it starts, in the notification area; when it\n"
           "runs already, its window comes up. /startup is the start at log-on, which ends at once\n"
           "when starting at log-on is switched off. When Orviascape runs, change, refresh and\n"
           "profile are carried out by the running copy.\n\nCommands:\n";
    for (const Command& command : kCommands)
        out << "  " << command.usage << "\n      " << command.summary << "\n";
    out << "  --help\n      Show this help.\n  --version\n      Show the version.\n";
}

} // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp(out);
        return args.empty() ? ExitUsage : ExitOk;
    }
    if (args[0] == "--version") {
        out << "Orviascape 1.21\n";
        return ExitOk;
    }
    for (const Command& command : kCommands) {
        if (args[0] == command.name)
            return command.run({args.begin() + 1, args.end()}, out, err);
    }
    err << "orviascape: unknown command '" << args[0] << "'. Try 'orviascape --help'.\n";
    return ExitUsage;
}
