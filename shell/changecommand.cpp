/*
 * Runs the change command: a desktop session parses the arguments, and a single call on it then
 * changes the wallpaper and reports the outcome on the two streams. All this file contributes is
 * the help text and the command's name.
 */
#include "changecommand.h"

#include "commandline.h"
#include "commandmessage.h"
#include "desktopcommandsession.h"
#include "programtranslations.h"
#include "usermessages.h"

#include <ostream>
#include <string>

namespace {

// The help is split into a head and a tail, and the session receives both halves.
const char kHelpHead[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "Usage: orviascape change [--size WxH | --monitors LAYOUT]\n\n"
    "Changes the desktop wallpaper once, as the \"Change Desktop Wallpaper\" command does: picks the\n"
    "next of today's wallpapers of the current profile by the stored sequence, composes it for the\n"
    "screen with its category's settings and effects, and shows it on the desktop. Prints the path\n"
    "of the wallpaper installed, a backslash, tab, line feed and carriage return written as \\\\, \\t,\n"
    "\\n and \\r.\n\n");
const char kHelpTail[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "With several monitors each gets the picture composed at its own size (the setting MonitorMode\n"
    "of section Desktop decides whether they all show the same wallpaper).\n\n"
    "When Orviascape is running, the running copy changes the wallpaper, for its own monitors.\n\n"
    "Exit status: 0 changed, 1 the list is empty, the wallpaper could not be shown, or the settings,\n"
    "the shuffle deck or the history of the profile could not be written (the message names the\n"
    "file and why), 2 wrong usage.\n");

} // namespace

int RunChangeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    DesktopCommandSession session;
    // The command takes no operand, so the parsed string goes unused.
    std::string unused;
    if (const std::optional<int> exit =
            session.Open({"change", kHelpHead, kHelpTail}, args, unused, out, err))
        return *exit;
    // The command's name is passed along with both streams, and the value returned is the
    // command's exit status.
    return session.ChangeAndReport("change", out, err);
}
