/*
 * Runs the refresh command: once the session has parsed the arguments and opened the desktop
 * state, it composes the last installed wallpaper again and prints its path as one escaped output
 * field.
 */
#include "refreshcommand.h"

#include "commandline.h"
#include "commandmessage.h"
#include "desktopcommandsession.h"
#include "outputfield.h"
#include "programtranslations.h"
#include "usermessages.h"

#include <ostream>
#include <string>

namespace {

const char kHelpHead[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "Usage: orviascape refresh [--size WxH | --monitors LAYOUT]\n\n"
    "Composes the wallpaper installed last again with its category's present settings and the\n"
    "screen size, and shows it on the desktop. Prints its path, escaped as 'orviascape change' prints\n"
    "it.\n\n");
const char kHelpTail[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "With several monitors each gets the picture composed at its own size (the setting MonitorMode\n"
    "of section Desktop decides whether they all show the same wallpaper).\n\n"
    "When Orviascape is running, the running copy shows the wallpaper, for its own monitors.\n\n"
    "Exit status: 0 shown, 1 no wallpaper was installed yet or it could not be shown, 2 wrong usage.\n");

} // namespace

int RunRefreshCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    DesktopCommandSession session;
    std::string unused;
    if (const std::optional<int> exit =
            session.Open({"refresh", kHelpHead, kHelpTail}, args, unused, out, err))
        return *exit;
    // An empty path means no wallpaper has been installed yet; checking first keeps
    // RefreshWallpaper from running with nothing to compose.
    const std::string& current = session.database().Changer().CurrentWallpaper.Path;
    if (current.empty()) {
        PrintMessage(err, {"refresh", "CommandLineText", kNothingToRefreshMessage, {}});
        return ExitFailed;
    }
    if (!session.changer().RefreshWallpaper()) {
        // The installer's last error explains why the picture could not be shown.
        PrintMessage(err, CoreTextMessage("refresh", session.installer().lastError()));
        return ExitFailed;
    }
    // Escaped by OutputField, so a path holding a tab or a line break still takes one line.
    out << OutputField(current) << '\n';
    return ExitOk;
}
