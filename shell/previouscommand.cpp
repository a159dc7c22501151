/*
 * Runs the previous command: the session parses the arguments and opens the desktop state, then
 * the changer steps back through the history. The result picks the message and the exit status.
 * Every path except success ends in ExitFailed, and a history error from the changer is printed
 * last.
 */
#include "previouscommand.h"

#include "commandline.h"
#include "commandmessage.h"
#include "desktopcommandsession.h"
#include "programtranslations.h"
#include "usermessages.h"

#include <ostream>
#include <string>

namespace {

const char kHelpHead[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "Usage: orviascape previous [--size WxH | --monitors LAYOUT]\n\n"
    "Goes back to the wallpaper shown before the current one, as the \"Previous Wallpaper\" command\n"
    "does: composes it anew with its category's settings and effects, shows it on the desktop and\n"
    "stores it as the last wallpaper; run again, it goes further back. The last 50 wallpapers of each\n"
    "user profile are remembered; those whose files are gone are passed over. Prints the path of\n"
    "the wallpaper shown, escaped as 'orviascape change' prints it.\n\n");
const char kHelpTail[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "When Orviascape is running, the running copy goes back, for its own monitors.\n\n"
    "Exit status: 0 shown, 1 there is no previous wallpaper, it could not be shown, or the settings\n"
    "or the history of the profile could not be written (the message names the file and why),\n"
    "2 wrong usage.\n");

} // namespace

int RunPreviousCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    DesktopCommandSession session;
    std::string unused;
    // A value means Open ended the command itself (for help or wrong usage, for example) and holds
    // its exit status.
    if (const std::optional<int> exit =
            session.Open({"previous", kHelpHead, kHelpTail}, args, unused, out, err))
        return *exit;
    WallpaperChanger& changer = session.changer();
    switch (changer.PreviousWallpaper()) {
    case PreviousResult::NoPrevious:
        // Returns at once, so the changer's error is not printed in this case.
        PrintMessage(err, {"previous", "CMainFrame", kNoPreviousWallpaperMessage, {}});
        return ExitFailed;
    case PreviousResult::NotShown:
        PrintMessage(err, CoreTextMessage("previous", session.installer().lastError()));
        // Leaves the switch so that a history error is also printed below the installer's error.
        break;
    case PreviousResult::Shown:
        // ReportShownWallpaper runs first, so whatever it printed stands even when a history error
        // then makes the exit 1.
        if (session.ReportShownWallpaper(out, err) == ExitOk && changer.LastError().empty())
            return ExitOk;
        break;
    }
    // The profile's history that could not be written, when it could not.
    if (!changer.LastError().empty())
        PrintMessage(err, CoreTextMessage("previous", changer.LastError()));
    return ExitFailed;
}
