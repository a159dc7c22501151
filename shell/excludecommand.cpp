/*
 * Implements the "exclude" command. It opens a desktop session, takes the picture now shown out of
 * the profile's rotation, then changes the wallpaper through the session and reports the next
 * path. The exclusion comes first, so if it fails the command ends with status 1 and no change is
 * made.
 */
#include "excludecommand.h"

#include "commandline.h"
#include "desktopcommandsession.h"
#include "programtranslations.h"
#include "wallpaperremoval.h"

#include <ostream>

namespace {

const char kHelpHead[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "Usage: orviascape exclude [--size WxH | --monitors LAYOUT]\n\n"
    "Takes the wallpaper shown out of the rotation of the current profile, as \"Don't Show This\n"
    "Wallpaper Again\" does, and changes the wallpaper as 'orviascape change' does; prints the path of\n"
    "the wallpaper shown next. A picture added as a file of its own leaves the collection; a picture\n"
    "of a folder joins the profile's list of excluded pictures, which the Wallpapers pane's \"Excluded\n"
    "Pictures…\" shows and empties.\n\n");
const char kHelpTail[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "When Orviascape is running, the running copy takes the wallpaper out and changes it.\n\n"
    "Exit status: 0 taken out and changed, 1 no wallpaper has been shown yet, a file could not be\n"
    "written or the next wallpaper could not be shown, 2 wrong usage.\n");

} // namespace

int RunExcludeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    DesktopCommandSession session;
    std::string unused;
    // exclude takes no operand, so the session's operand output is thrown away.
    if (const std::optional<int> exit =
            session.Open({"exclude", kHelpHead, kHelpTail}, args, unused, out, err))
        return *exit;
    COVDatabase& database = session.database();
    // The path is the one the session's changer record holds after Open. A failure message is
    // given this command's name before it is printed.
    if (std::optional<CommandMessage> failure =
            ExcludeWallpaperPicture(database, database.Changer().CurrentWallpaper.Path)) {
        failure->command = "exclude";
        PrintMessage(err, *failure);
        return ExitFailed;
    }
    return session.ChangeAndReport("exclude", out, err);
}
