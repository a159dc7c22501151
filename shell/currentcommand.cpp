#include "currentcommand.h"

#include "commandarguments.h"
#include "commandline.h"
#include "outputfield.h"
#include "qsettingsbackend.h"
#include "settingshelpers.h"

#include <ostream>

namespace {

const char kHelp[] =
    "Usage: orviascape current\n\n"
    "Prints the wallpaper shown last, as stored: its category, a tab and the image file's path,\n"
    "escaped as 'orviascape candidates' prints them. With a wallpaper of its own on each monitor, it is\n"
    "the first monitor's.\n\n"
    "Exit status: 0 printed, 1 no wallpaper has been shown yet, 2 wrong usage.\n";

} // namespace

int RunCurrentCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string unused;
    if (const std::optional<int> exit =
            ParseCommandArguments({"current", kHelp, nullptr}, args, unused, out, err))
        return *exit;
    QSettingsBackend settings;
    const COVWallpaperPath current = ReadLastWallpaper(settings);
    if (current.Path.empty()) {
        err << "orviascape current: no wallpaper has been shown yet.\n";
        return ExitFailed;
    }
    out << OutputField(current.Category) << '\t' << OutputField(current.Path) << '\n';
    return ExitOk;
}
