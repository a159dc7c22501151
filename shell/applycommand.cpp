/*
 * Runs the apply command: a desktop session parses the file argument and its options, and the
 * session's installer then shows that file on the desktop, composed with the settings that All
 * Categories gets from the profile's categories and effects, on the screen the changer state
 * records. The file is never made the current wallpaper: only the installer is used, and the
 * changer state is only read.
 */
#include "applycommand.h"

#include "commandline.h"
#include "desktopcommandsession.h"
#include "programtranslations.h"
#include "wallpaperchanger.h"

#include <ostream>
#include <string>

namespace {

// The help comes in two halves, head and tail, and the session is given both of them.
const char kHelpHead[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "Usage: orviascape apply FILE [--size WxH | --monitors LAYOUT]\n\n"
    "Composes the image FILE with the All Categories settings and effects of the current profile and\n"
    "shows it on the desktop, without making it the current wallpaper: a way to try the desktop\n"
    "backend. The backend is chosen from the desktop session; set ORVIASCAPE_DESKTOP (gnome,\n"
    "cinnamon, mate, kde, xfce, sway, hyprland, wlroots, lxqt, x11, command, file) to choose it\n"
    "yourself. With the setting \"Show the wallpaper on the lock screen too\" the lock screen shows\n"
    "it as well.\n\n");
const char kHelpTail[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "With several monitors each gets the picture composed at its own size.\n\n"
    "Exit status: 0 shown, 1 the image could not be composed or the desktop refused it (the reason\n"
    "names the backend and what failed), 2 wrong usage.\n");

} // namespace

int RunApplyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    DesktopCommandSession session;
    std::string file;
    // The single operand lands in file; a returned value is the exit status for help or wrong
    // usage.
    if (const std::optional<int> exit =
            session.Open({"apply", kHelpHead, kHelpTail, "FILE"}, args, file, out, err))
        return *exit;
    const ChangerState& state = session.database().Changer();
    // One entry pairs the file with the All Categories settings; state.Screen is the screen size
    // the stored changer state holds.
    if (!session.installer().InstallWallpaper(
            {{file, AllCategoriesSettings(session.database().Categories(), session.database().Effects())}},
            state.Screen)) {
        // The installer's last error goes through the core translation and then to UTF-8, so the
        // message names the backend and what failed.
        err << "orviascape apply: " << Utf8(CoreText(session.installer().lastError())) << '\n';
        return ExitFailed;
    }
    // On success the path of the bitmap the installer wrote is printed, and the status is 0.
    out << session.installer().bitmapPath() << '\n';
    return ExitOk;
}
