#include "refreshcommand.h"

#include "commandarguments.h"
#include "commandline.h"
#include "desktopcommandsession.h"
#include "usermessages.h"

#include <ostream>

namespace {

const char kHelp[] =
    "Usage: orviascape refresh [--size WxH]\n\n"
    "Composes the wallpaper installed last again with its category's present settings and the\n"
    "screen size, and shows it on the desktop. Prints its path.\n\n"
    "  --size WxH   the screen size in pixels (default: the primary screen's size)\n\n"
    "When Orviascape is running, the running copy shows the wallpaper, for its own screen.\n\n"
    "Exit status: 0 shown, 1 no wallpaper was installed yet or it could not be shown, 2 wrong usage.\n";

} // namespace

int RunRefreshCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string unused;
    std::string size;
    if (const std::optional<int> exit =
            ParseCommandArguments({"refresh", kHelp, nullptr, "--size"}, args, unused, out, err, &size))
        return *exit;

    DesktopCommandSession session;
    if (const std::optional<int> exit = session.Open("refresh", size, err))
        return *exit;
    const std::string& current = session.database().Changer().CurrentWallpaper.Path;
    if (current.empty()) {
        err << kNothingToRefreshMessage << '\n';
        return ExitFailed;
    }
    if (!session.changer().RefreshWallpaper()) {
        err << "orviascape refresh: " << session.installer().lastError() << '\n';
        return ExitFailed;
    }
    out << current << '\n';
    return ExitOk;
}
